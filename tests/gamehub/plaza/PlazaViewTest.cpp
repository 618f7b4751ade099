// The plaza view inside the real frame under Wine, fed the login server's
// packets as the login window hands them on: the game tree it fills, what
// its clicks and menus do, the mobile edition's events, the user picture's
// pages, its layout and its user panel.
#include "GameFrame.h"
#include "GamehubIds.h"
#include "GlobalAttemper.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "MobileApi.h"
#include "PortalAddress.h"
#include "ProcessWindow.h"
#include "SchemeHandler.h"
#include "ServerListManager.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinSplitter.h"
#include "SkinUi.h"
#include "TempFolder.h"
#include "ToolItem.h"
#include "TreeChoice.h"
#include "TreeNodes.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <exdispid.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class CPlazaTestFrame : public CGameFrame {
public:
    std::vector<std::string> opened;

protected:
    void OpenPortalPage(const std::string& address) override { opened.push_back(address); }
};

class PlazaView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        CSkinAttribute::SetResourceDirectory(GAMEHUB_TEST_DIST "\\res");
        CWnd::RegisterWndClass(kLobbyWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                               static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), LoadCursor(nullptr, IDC_ARROW),
                               nullptr, HUB_THIS_MODULE, DefWindowProcA);
    }

    void SetUp() override
    {
        std::memset(&User(), 0, sizeof(tagLogonUserData));
        frame = std::make_unique<CPlazaTestFrame>();
        ASSERT_TRUE(frame->CreateFrame());
    }
    void TearDown() override
    {
        if (frame->IsWindow()) frame->DestroyWindow();
        frame.reset();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        std::memset(&User(), 0, sizeof(tagLogonUserData));
    }

    static tagLogonUserData& User() { return g_GlobalUnits.GetLogonUserData(); }
    CPlazaViewItem& Plaza() { return frame->GetPlazaView(); }
    CServerListView& Tree() { return Plaza().GetServerListView(); }
    CServerListManager& List() { return g_GlobalUnits.GetServerListManager(); }

    // The account data as the login server sends it: the fixed part with
    // the user id, then the account and the display name.
    bool SendAccountData(DWORD userId, const char* account, const char* name)
    {
        std::vector<BYTE> packet(kUserDataFixedSize, 0);
        std::memcpy(packet.data() + 6, &userId, sizeof(userId));
        auto item = [&](WORD type, const char* text) {
            WORD size = WORD(std::strlen(text) + 1), head[2] = {size, type};
            const BYTE* bytes = reinterpret_cast<const BYTE*>(head);
            packet.insert(packet.end(), bytes, bytes + sizeof(head));
            packet.insert(packet.end(), text, text + size);
        };
        item(PACK_ITEM_ACCOUNT, account);
        item(PACK_ITEM_DISPLAY_NAME, name);
        packet.insert(packet.end(), 4, 0);
        return Plaza().OnLogonPacket(1, SUB_LS_LOGON_USER_DATA, packet.data(), WORD(packet.size()));
    }
    template <class Record>
    bool SendList(WORD sub, std::vector<Record> records)
    {
        return Plaza().OnLogonPacket(2, sub, records.data(), WORD(records.size() * sizeof(Record)));
    }
    static tagGameKindItem Kind(WORD kindId, WORD sortId, DWORD online, WORD flags = 0)
    {
        tagGameKindItem kind = KindRecord(kindId, 1, online, flags);
        kind.wSortID = sortId;
        return kind;
    }
    static tagGameServerItem Room(WORD kindId, WORD serverId, DWORD online)
    {
        tagGameServerItem room = RoomRecord(kindId, serverId, kindId, 1, online);
        room.wSortID = serverId;
        return room;
    }
    // Logged on with one type, three kinds (the last one empty) and three rooms.
    void LogOnWithList()
    {
        ASSERT_TRUE(SendAccountData(4321, "player1", "小明"));
        ASSERT_TRUE(SendList(SUB_LS_LIST_TYPE, std::vector<tagGameTypeItem>{TypeRecord(1)}));
        ASSERT_TRUE(SendList(SUB_LS_LIST_KIND, std::vector<tagGameKindItem>{Kind(10, 1, 42), Kind(11, 2, 5),
                                                                            Kind(12, 3, 0, KIND_FLAG_SHOW_ONLINE)}));
        ASSERT_TRUE(SendList(SUB_LS_LIST_SERVER,
                             std::vector<tagGameServerItem>{Room(10, 1, 12), Room(10, 2, 30), Room(11, 1, 5)}));
        ASSERT_TRUE(Plaza().OnLogonPacket(2, SUB_LS_LIST_FINISH, nullptr, 0));
    }

    HTREEITEM Next(HTREEITEM node, UINT how) { return TreeNext(Tree().GetSafeHwnd(), node, how); }
    std::string Text(HTREEITEM node) { return TreeNodeText(Tree().GetSafeHwnd(), node); }
    // Every node's text, depth first, each child indented under its parent.
    void Walk(HTREEITEM parent, const std::string& indent, std::vector<std::string>& out)
    {
        for (HTREEITEM node = Next(parent, parent == nullptr ? TVGN_ROOT : TVGN_CHILD); node != nullptr;
             node = Next(node, TVGN_NEXT)) {
            out.push_back(indent + Text(node));
            Walk(node, indent + "  ", out);
        }
    }
    std::vector<std::string> TreeTexts()
    {
        std::vector<std::string> out;
        Walk(nullptr, "", out);
        return out;
    }

    bool Expanded(HTREEITEM node)
    {
        return (Tree().SendMessage(TVM_GETITEMSTATE, WPARAM(node), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
    CListKind* KindItem(WORD kindId) { return List().SearchKindItem(kindId, 1); }
    // A child's place in the plaza's client area.
    RECT ChildRect(HWND child)
    {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, Plaza().m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    static bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
    static bool Shown(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    HWND Child(UINT id) { return GetDlgItem(Plaza().m_hWnd, int(id)); }
    void Size(int cx, int cy)
    {
        SetWindowPos(frame->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
    // The portal browser's address and whether it opens it.
    std::string Banner()
    {
        CHtmlBrower* browser = Plaza().GetHtmlBrower();
        if (browser == nullptr) return "no browser";
        return std::string(browser->IsBrowserEnabled() ? "enabled " : "disabled ") + browser->GetNavigateURL();
    }
    // The picture browser's event as the control raises it.
    void RaiseBrowserEvent(DISPID id, long status = 0)
    {
        VARIANT args[5];
        for (VARIANT& arg : args) VariantInit(&arg);
        VARIANT code;
        VariantInit(&code);
        code.vt = VT_I4;
        code.lVal = status;
        // Last first: the status code is the fourth of five.
        args[1].vt = VT_BYREF | VT_VARIANT;
        args[1].pvarVal = &code;
        DISPPARAMS params{args, nullptr, UINT(id == DISPID_NAVIGATEERROR ? 5 : 2), 0};
        EXPECT_EQ(Plaza().GetBrowserEventSink()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                                        nullptr),
                  S_OK);
    }

    std::unique_ptr<CPlazaTestFrame> frame;
};

// The message box shown while a call runs, answered with OK from a timer:
// its text, or "" when none came.
class CBoxAnswer {
public:
    CBoxAnswer() { m_uTimer = SetTimer(nullptr, 0, 20, &CBoxAnswer::Tick); }
    ~CBoxAnswer() { KillTimer(nullptr, m_uTimer); }
    static inline std::string text;

private:
    static bool IsBox(HWND window) { return IsWindowVisible(window) && GetDlgItem(window, 0xFFFF) != nullptr; }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND box = FindProcessWindow(GetCurrentProcessId(), "#32770", &CBoxAnswer::IsBox);
        if (box == nullptr) return;
        char caption[64] = {}, line[512] = {};
        GetWindowTextA(box, caption, sizeof(caption));
        GetDlgItemTextA(box, 0xFFFF, line, sizeof(line));
        text = std::string(caption) + "|" + line;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    UINT_PTR m_uTimer = 0;
};

TEST_F(PlazaView, TheLoginServersListFillsTheTreeWithOnlineCountsFromTheAccountDataOn)
{
    // Before the account data the list is not the tree's.
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), nullptr);
    HWND tree = GetDlgItem(Plaza().m_hWnd, IDC_PLAZA_SERVER_TREE);
    ASSERT_EQ(tree, Tree().GetSafeHwnd());
    EXPECT_EQ(List().GetListSink(), nullptr);

    LogOnWithList();
    EXPECT_EQ(List().GetListSink(), static_cast<IServerListSink*>(&Tree()));
    EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"在线玩家：47", "  kind10", "    room10-1 (12)",
                                                      "    room10-2 (30)", "  kind11", "    room11-1 (5)", "  kind12"}));

    // The list does not outlive the tree it names nodes of.
    frame->DestroyWindow();
    EXPECT_EQ(List().GetListSink(), nullptr);
    EXPECT_EQ(List().GetKindItemAt(0), nullptr);
    EXPECT_EQ(List().GetInsideItemAt(0), nullptr);
}

// The nodes the game tree deletes, counted from the notices its owner gets
// (the tree's own calls go straight to the control).
WNDPROC g_PlazaProc = nullptr;
int g_nNodesDeleted = 0;

LRESULT CALLBACK CountDeletedNodes(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == UINT(TVN_DELETEITEMA) || code == UINT(TVN_DELETEITEMW)) ++g_nNodesDeleted;
    }
    return CallWindowProcA(g_PlazaProc, window, msg, wParam, lParam);
}

// A room's server that adds rooms of its game and removes them again, as
// the room passes them to the lobby's list: the tree makes (and so deletes)
// no node for them, and after the burst it is as it was.
TEST_F(PlazaView, RoomsAddedAndRemovedWithinABurstCostTheTreeNoNode)
{
    LogOnWithList();
    const std::vector<std::string> before = TreeTexts();
    g_PlazaProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(Plaza().m_hWnd, GWLP_WNDPROC, LONG_PTR(CountDeletedNodes)));
    g_nNodesDeleted = 0;
    for (WORD id = 100; id < 120; ++id) {
        const tagGameServerItem room = Room(10, id, 12);
        ASSERT_TRUE(List().MergeServerItems(&room, 1));
        ASSERT_TRUE(List().DeleteServerItem(10, id));
        List().UpdateKindOnline(10, 1);
        List().UpdateOnlineTotal();
    }
    // Whatever ends the burst makes nothing of them either.
    MSG msg;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 500;)
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        else Sleep(5);
    SetWindowLongPtrA(Plaza().m_hWnd, GWLP_WNDPROC, LONG_PTR(g_PlazaProc));
    EXPECT_EQ(g_nNodesDeleted, 0);
    EXPECT_EQ(TreeTexts(), before);
}

TEST_F(PlazaView, LeftClicksAndMenuCommandsReachThePortalBrowserAndTheTree)
{
    LogOnWithList();
    std::strcpy(User().szToken, "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(SendList(SUB_LS_LIST_KIND,
                         std::vector<tagGameKindItem>{Kind(1001, 4, 0, KIND_FLAG_WEB_GAME), Kind(1002, 5, 0, KIND_FLAG_WEB_GAME),
                                                      Kind(1005, 6, 0, KIND_FLAG_WEB_GAME)}));
    // Created with the portal's start page, enabled.
    const std::string portal = kPortalAddress;
    ASSERT_EQ(Banner(), "enabled " + portal + "/PlazaStart/PlazaStart.aspx");
    const std::string signOn = portal + "/synlogin.aspx?uid=4321&token=0123456789abcdef0123456789abcdef&tourl=";
    const struct {
        CListItem* item;
        std::string banner;  // after a disabled browser
    } clicks[] = {
        {List().GetInsideItemAt(0), "disabled " + portal + "/PlazaStart/PlazaStart.aspx"},
        {KindItem(10), "enabled " + portal + "/plazastart/help.aspx?gameid=10"},
        {KindItem(1001), "enabled " + signOn + portal + "/passport/safe/My_material.aspx"},
        {KindItem(1002), "enabled " + signOn + portal + "/huodong/balloon/index.aspx"},
        {KindItem(1005), "enabled " + signOn + portal},
        {List().SearchServerItem(10, 1), "disabled "},
        {nullptr, "disabled "},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.item != nullptr ? std::to_string(c.item->GetItemGenre()) : "none");
        Plaza().EnableBanner(false);
        Plaza().OnTreeLeftClick(c.item, c.item != nullptr ? c.item->GetTreeItem() : nullptr, &Tree());
        EXPECT_EQ(Banner(), c.banner);
    }

    // The menu's commands: the rules page, and the game's list closed and opened.
    Plaza().EnableBanner(false);
    CListKind* counted = KindItem(12);
    Plaza().OnTreeMenuCommand(IDM_TREE_RULES, counted, counted->GetTreeItem());
    EXPECT_EQ(Banner(), "enabled " + portal + "/gamerule.aspx?kindid=12");
    HTREEITEM game = KindItem(10)->GetTreeItem();
    ASSERT_FALSE(Expanded(game));
    Plaza().OnTreeMenuCommand(IDM_TREE_EXPAND, KindItem(10), game);
    EXPECT_TRUE(Expanded(game));
    Plaza().OnTreeMenuCommand(IDM_TREE_EXPAND, KindItem(10), game);
    EXPECT_FALSE(Expanded(game));
    // A game without rooms opens on its placeholder.
    HTREEITEM empty = counted->GetTreeItem();
    Plaza().OnTreeMenuCommand(IDM_TREE_EXPAND, counted, empty);
    EXPECT_TRUE(Expanded(empty));
    EXPECT_EQ(Text(Next(empty, TVGN_CHILD)), "此游戏暂时未开放");

    // The tool bar's home button.
    Plaza().NavigateBanner("about:blank", false);
    Plaza().SendMessage(WM_COMMAND, 1132);
    EXPECT_EQ(Banner(), "enabled " + portal + "/PlazaStart/PlazaStart.aspx");
}

// The entry of the tracked popup menu that a number of Down presses reach,
// chosen with Enter from a timer.
class CMenuChoice {
public:
    explicit CMenuChoice(int downs)
    {
        m_nDowns = downs;
        m_uTimer = SetTimer(nullptr, 0, 50, &CMenuChoice::Tick);
    }
    ~CMenuChoice() { KillTimer(nullptr, m_uTimer); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND menu = FindProcessWindow(GetCurrentProcessId(), "#32768", [](HWND w) { return IsWindowVisible(w) != FALSE; });
        if (menu == nullptr || m_nDowns < 0) return;
        for (int i = 0; i < m_nDowns; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
        m_nDowns = -1;
    }
    static inline int m_nDowns = 0;
    UINT_PTR m_uTimer = 0;
};

TEST_F(PlazaView, AGamesRightClickMenuCarriesOutTheChosenEntry)
{
    LogOnWithList();
    CListKind* game = KindItem(12);
    HTREEITEM node = game->GetTreeItem();
    Plaza().EnableBanner(false);
    {
        CMenuChoice choice(1);  // the first entry: the rules
        EXPECT_TRUE(Plaza().OnTreeRightClick(game, node, &Tree()));
    }
    EXPECT_EQ(Banner(), "enabled " + std::string(kPortalAddress) + "/gamerule.aspx?kindid=12");
    {
        CMenuChoice choice(2);  // the second: open the list
        EXPECT_TRUE(Plaza().OnTreeRightClick(game, node, &Tree()));
    }
    EXPECT_TRUE(Expanded(node));
    // A game without the flag has no menu.
    EXPECT_FALSE(Plaza().OnTreeRightClick(KindItem(11), KindItem(11)->GetTreeItem(), &Tree()));
}

TEST_F(PlazaView, AGameWithoutRoomsEntersNothingAndQuickJoinSaysSo)
{
    LogOnWithList();
    CListKind* empty = KindItem(12);
    CBoxAnswer::text.clear();
    {
        CBoxAnswer answer;
        EXPECT_TRUE(Plaza().OnTreeDoubleClick(empty, empty->GetTreeItem(), &Tree()));
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        EXPECT_EQ(CBoxAnswer::text, "");
        EXPECT_FALSE(Plaza().OnQuickJoin(empty, empty->GetTreeItem(), &Tree()));
    }
    EXPECT_EQ(CBoxAnswer::text, "游戏大厅|没有找到合适的游戏房间，请手动选择房间！");
    EXPECT_EQ(frame->GetRoomViewSlots().GetRoom(0), nullptr);
}

TEST_F(PlazaView, TheMobileEditionsEventsSetItsCountAndTakeTheNames)
{
    LogOnWithList();
    std::strcpy(User().szRoomName, "房间名");
    ASSERT_TRUE(SendList(SUB_LS_LIST_KIND, std::vector<tagGameKindItem>{Kind(KIND_ID_MOBILE, 7, 0)}));
    // Raised by mobile.dll to the sink the plaza set up.
    DWORD count = 77;
    ASSERT_TRUE(RaiseMobileEvent(MOBILE_EVENT_ONLINE, &count));
    EXPECT_EQ(KindItem(KIND_ID_MOBILE)->GetItemRecord()->dwOnLineCount, 77u);
    EXPECT_STREQ(KindItem(KIND_ID_MOBILE)->GetDisplayText(), "(77)");

    ASSERT_TRUE(RaiseMobileEvent(MOBILE_EVENT_ACCOUNT, nullptr));
    DWORD value = 9;
    WORD mainCode = 0, subCode = 0;
    char sent[64] = {};
    const std::string expected = std::string("player1") + '\0' + "房间名" + '\0';
    ASSERT_EQ(GetSentMobileData(&value, &mainCode, &subCode, sent, sizeof(sent)), int(expected.size()));
    EXPECT_EQ(std::string(sent, expected.size()), expected);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(mainCode, 1);
    EXPECT_EQ(subCode, 2);

    // The plaza's end forgets its sink.
    frame->DestroyWindow();
    EXPECT_FALSE(RaiseMobileEvent(MOBILE_EVENT_ONLINE, &count));
}

TEST_F(PlazaView, TheMobileGameStartsItsEditionFromItsFolderBelowTheProgram)
{
    // The edition is the recorder, which notes its command line beside itself.
    ASSERT_TRUE(g_GlobalUnits.InitDirectories(g_GlobalAttemper));
    const std::string folder = g_GlobalUnits.GetWorkDirectory() + "\\TaloriaMobile";
    const std::string program = folder + "\\TaloriaMobile.exe", record = program + ".args";
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFileA(record.c_str());
    ASSERT_TRUE(CopyFileA(URL_RECORDER, program.c_str(), FALSE));
    LogOnWithList();
    ASSERT_TRUE(SendList(SUB_LS_LIST_KIND, std::vector<tagGameKindItem>{Kind(KIND_ID_MOBILE, 7, 0, KIND_FLAG_WEB_GAME)}));
    Plaza().EnableBanner(false);

    CListKind* mobile = KindItem(KIND_ID_MOBILE);
    EXPECT_TRUE(Plaza().OnTreeLeftClick(mobile, mobile->GetTreeItem(), &Tree()));
    EXPECT_TRUE(PumpUntil([&] { return !TempFolder::Read(record).empty(); }, 20000));
    EXPECT_EQ(TempFolder::Read(record), "\"" + program + "\"\r\n");
    EXPECT_EQ(Banner(), "disabled ");  // not a portal page

    EXPECT_TRUE(PumpUntil([&] { return DeleteFileA(record.c_str()) != FALSE; }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return DeleteFileA(program.c_str()) != FALSE; }, 10000));
    RemoveDirectoryA(folder.c_str());
}

TEST_F(PlazaView, ThePicturePageTakesTheLoadingPagesPlaceUnlessItFailed)
{
    User().dwUserID = 4321;
    User().cbGender = 2;
    HWND picture = Child(IDC_PLAZA_PICTURE), loading = Child(IDC_PLAZA_PICTURE_LOADING);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(loading, nullptr);
    const std::string page = "file:///" + g_GlobalUnits.GetResDirectory() + "\\show\\LoadShow.htm?size=1&gender=2&type=";
    const RECT place{12, 12, 84, 102};

    // The frame shows the picture, and enables the portal browser, with itself.
    frame->ShowMainFrame(true);
    EXPECT_EQ(Banner(), "enabled " + std::string(kPortalAddress) + "/PlazaStart/PlazaStart.aspx");
    EXPECT_EQ(Plaza().GetPictureAddress(IDC_PLAZA_PICTURE_LOADING), page + "0&error=");
    EXPECT_EQ(Plaza().GetPictureAddress(IDC_PLAZA_PICTURE),
              std::string(kPortalAddress) + "/PlazaStart/UserShow.aspx?userid=4321&size=1");
    EXPECT_TRUE(Shown(loading));
    EXPECT_FALSE(Shown(picture));
    EXPECT_TRUE(Same(ChildRect(loading), place));

    RaiseBrowserEvent(DISPID_DOCUMENTCOMPLETE);
    EXPECT_TRUE(Plaza().IsPictureLoaded());
    EXPECT_TRUE(Shown(picture));
    EXPECT_FALSE(Shown(loading));
    EXPECT_TRUE(Same(ChildRect(picture), place));

    // Hidden with the frame, then shown again: loading first.
    frame->ShowMainFrame(false);
    EXPECT_FALSE(Shown(picture) || Shown(loading));
    EXPECT_EQ(Banner(), "disabled ");
    frame->ShowMainFrame(true);
    EXPECT_FALSE(Plaza().IsPictureLoaded());
    EXPECT_TRUE(Shown(loading));
    EXPECT_FALSE(Shown(picture));

    // An error shows it on the loading page, and a late completion is ignored.
    RaiseBrowserEvent(DISPID_NAVIGATEERROR, 404);
    EXPECT_EQ(Plaza().GetPictureAddress(IDC_PLAZA_PICTURE_LOADING), page + "1&error=194");
    RaiseBrowserEvent(DISPID_DOCUMENTCOMPLETE);
    EXPECT_FALSE(Plaza().IsPictureLoaded());
    EXPECT_TRUE(Shown(loading));
    EXPECT_FALSE(Shown(picture));
    // The refresh button starts over.
    SendMessageA(Child(1168), BM_CLICK, 0, 0);
    EXPECT_EQ(Plaza().GetPictureAddress(IDC_PLAZA_PICTURE_LOADING), page + "0&error=");
    RaiseBrowserEvent(DISPID_DOCUMENTCOMPLETE);
    EXPECT_TRUE(Shown(picture));
}

TEST_F(PlazaView, TheSplitterKeepsItsPlaceForAWidthAndCollapsesTheList)
{
    // The plaza's own size (the frame's is bound to the screen).
    auto size = [&](int cx, int cy) {
        SetWindowPos(Plaza().m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    };
    size(1200, 700);
    HWND splitter = Child(IDC_PLAZA_SPLITTER);
    ASSERT_EQ(splitter, Plaza().GetSplitter().GetSafeHwnd());
    const int cx = int(Plaza().GetClientRect().right), cy = int(Plaza().GetClientRect().bottom);
    EXPECT_TRUE(Same(ChildRect(splitter), RECT{300, 0, 309, cy}));
    // The tree below the panel up to the splitter; the tool bar and the
    // browser right of it; the buttons right-aligned against it.
    const RECT tree = ChildRect(Tree().GetSafeHwnd());
    EXPECT_EQ(tree.left, 1);
    EXPECT_GT(tree.top, 100);
    EXPECT_EQ(tree.right, 300);
    EXPECT_TRUE(Same(ChildRect(Plaza().GetWebToolBar().GetSafeHwnd()), RECT{310, 1, cx - 2, 23}));
    EXPECT_TRUE(Same(ChildRect(Child(IDC_PLAZA_PORTAL_BROWSER)), RECT{310, 23, cx - 2, cy - 1}));
    EXPECT_EQ(ChildRect(Child(1170)).right, 290);
    EXPECT_EQ(ChildRect(Child(1170)).top, 90);
    EXPECT_EQ(ChildRect(Child(1169)).right, ChildRect(Child(1170)).left - 5);
    EXPECT_EQ(frame->GetPlazaTab().GetControlRect().left, 314);

    // Dragged and laid out again at the same width, it stays; another width
    // puts it back.
    SetWindowPos(splitter, nullptr, 420, 0, 9, cy, SWP_NOZORDER);
    Plaza().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAZA_SPLITTER, SPLIT_NOTIFY_MOVED), LPARAM(splitter));
    EXPECT_EQ(ChildRect(splitter).left, 420);
    EXPECT_EQ(ChildRect(Tree().GetSafeHwnd()).right, 420);
    EXPECT_EQ(frame->GetPlazaTab().GetControlRect().left, 434);
    size(1000, 700);
    EXPECT_EQ(ChildRect(splitter).left, 300);
    // Dragged past half the width, it comes back to it.
    SetWindowPos(splitter, nullptr, 600, 0, 9, cy, SWP_NOZORDER);
    Plaza().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAZA_SPLITTER, SPLIT_NOTIFY_MOVED), LPARAM(splitter));
    EXPECT_EQ(ChildRect(splitter).left, 491);

    // Its button collapses the list and opens it again.
    Plaza().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAZA_SPLITTER, SPLIT_NOTIFY_CLICK), LPARAM(splitter));
    EXPECT_TRUE(Plaza().IsListHidden());
    EXPECT_EQ(ChildRect(splitter).left, 0);
    EXPECT_EQ(Plaza().GetSplitter().GetSplitStyle() & SPLIT_STATE, SPLIT_COLLAPSED);
    EXPECT_FALSE(Shown(Child(1168)) || Shown(Child(1169)) || Shown(Child(1170)));
    EXPECT_EQ(ChildRect(Child(IDC_PLAZA_PORTAL_BROWSER)).left, 10);
    EXPECT_EQ(frame->GetPlazaTab().GetControlRect().left, 14);
    Plaza().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAZA_SPLITTER, SPLIT_NOTIFY_CLICK), LPARAM(splitter));
    EXPECT_FALSE(Plaza().IsListHidden());
    EXPECT_EQ(ChildRect(splitter).left, 300);
    EXPECT_EQ(Plaza().GetSplitter().GetSplitStyle() & SPLIT_STATE, SPLIT_EXPANDED);
    EXPECT_TRUE(Shown(Child(1168)) && Shown(Child(1169)) && Shown(Child(1170)));
}

TEST_F(PlazaView, TheWebToolBarCarriesItsFiveButtons)
{
    const CSkinToolBar& bar = Plaza().GetWebToolBar();
    ASSERT_EQ(bar.GetItemCount(), 5);
    const struct {
        int id, frames;
        const char* tip;
    } items[] = {{1130, 4, "后退"}, {1133, 4, "前进"}, {1134, 3, "停止"}, {1131, 3, "刷新"}, {1132, 3, "主页"}};
    for (int i = 0; i < 5; ++i) {
        const CToolItem* item = bar.GetToolItem(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemID(), items[i].id);
        EXPECT_EQ(item->GetFrameCount(), items[i].frames);
        EXPECT_EQ(item->GetToolTip(), items[i].tip);
        EXPECT_EQ(item->GetItemStyle(), TOOL_STYLE_BACKGROUND);
    }
}

TEST_F(PlazaView, ThePanelShowsTheLoggedOnUsersLinesAndPlace)
{
    Size(1280, 800);
    auto printed = [&](auto&& look) {
        RECT client = Plaza().GetClientRect();
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        RECT all{0, 0, client.right, client.bottom};
        FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        Plaza().SendMessage(WM_PRINTCLIENT, WPARAM(memory), PRF_CLIENT);
        look(memory);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    };
    // Text pixels: dark on the light panel (the font may smooth its edges).
    auto blackIn = [](HDC dc, RECT r) {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                count += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
            }
        return count;
    };
    const RECT lines[] = {{100, 10, 300, 25}, {100, 30, 300, 45}, {100, 50, 300, 65}, {182, 71, 300, 86}};
    const RECT tree = ChildRect(Tree().GetSafeHwnd());
    printed([&](HDC dc) {
        EXPECT_EQ(GetPixel(dc, 10, 10), RGB(107, 82, 154));  // the picture's frame
        EXPECT_EQ(GetPixel(dc, 85, 103), RGB(107, 82, 154));
        EXPECT_EQ(GetPixel(dc, tree.left - 1, tree.top + 5), RGB(80, 80, 80));  // the tree's frame
        EXPECT_EQ(GetPixel(dc, 320, 0), RGB(80, 80, 80));  // the portal's frame, over the tool bar
        for (const RECT& line : lines) EXPECT_EQ(blackIn(dc, line), 0);  // nobody logged on
    });
    User().dwUserID = 4321;
    std::strcpy(User().szAccount, "player1");
    std::strcpy(User().szDisplayName, "小明");
    User().dwMemberDays = 30;
    User().dwCoins = 1200;
    printed([&](HDC dc) {
        for (int i = 0; i < 3; ++i) EXPECT_GT(blackIn(dc, lines[i]), 20) << i;
        EXPECT_EQ(blackIn(dc, lines[3]), 0);  // no place
    });
    std::strcpy(User().szPlace, "江苏无锡");
    printed([&](HDC dc) { EXPECT_GT(blackIn(dc, lines[3]), 8); });
    // Collapsed: no panel.
    Plaza().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAZA_SPLITTER, SPLIT_NOTIFY_CLICK));
    printed([&](HDC dc) {
        EXPECT_NE(GetPixel(dc, 10, 10), RGB(107, 82, 154));
        EXPECT_EQ(blackIn(dc, lines[0]), 0);
    });
}


// The user panel's show and visualize buttons open portal pages in the
// system's browser: the prefix's http handler is a recorder in the test's
// folder (the signed-on link carries the token, so the folder goes with
// the test).
class PlazaPortalPages : public PlazaView {
protected:
    void SetUp() override
    {
        recorder = folder.File("portal.exe");
        ASSERT_TRUE(CopyFileA(URL_RECORDER, recorder.c_str(), FALSE));
        const std::string command = "\"" + recorder + "\" \"%1\"";
        ASSERT_TRUE(http.Replace(command));
        PlazaView::SetUp();
    }
    void TearDown() override
    {
        PlazaView::TearDown();
        http.Restore();
        const std::string record = recorder + ".args";
        EXPECT_TRUE(PumpUntil(
            [&] { return DeleteFileA(record.c_str()) || GetFileAttributesA(record.c_str()) == INVALID_FILE_ATTRIBUTES; },
            10000));
    }

    TempFolder folder;
    std::string recorder;
    CSchemeHandler http{"http"};
};

TEST_F(PlazaPortalPages, ShowAndVisualizeOpenTheirPagesThroughTheSignOnLinkOnceLoggedOn)
{
    const std::string portal = kPortalAddress;
    const std::string signOn = portal + "/synlogin.aspx?uid=4321&token=0123456789abcdef0123456789abcdef&tourl=";
    std::string expected;
    for (bool loggedOn : {false, true}) {
        if (loggedOn) {
            User().dwUserID = 4321;
            std::strcpy(User().szToken, "0123456789abcdef0123456789abcdef");
        }
        for (const auto& [id, page] : {std::pair<UINT, const char*>{1169, "/show"}, {1170, "/shop/gamerole.aspx"}}) {
            SCOPED_TRACE(std::to_string(id) + (loggedOn ? " logged on" : ""));
            expected += "\"" + recorder + "\" \"" + (loggedOn ? signOn : "") + portal + page + "\"\r\n";
            SendMessageA(Child(id), BM_CLICK, 0, 0);
            EXPECT_TRUE(PumpUntil([&] { return TempFolder::Read(recorder + ".args").size() >= expected.size(); }, 20000));
            ASSERT_EQ(TempFolder::Read(recorder + ".args"), expected);
        }
    }
}

}  // namespace

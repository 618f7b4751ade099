// The main frame under Wine with the staged pictures, the real plaza (and
// login window) and recording room views: its layout at several sizes, the
// room tabs, the messages that name rooms, the relation sent to every room,
// the shading message, the tray, Escape, the border after a tint, and the
// close flow's answers as the frame carries them out.
#include "ClientUserManager.h"
#include "GameFrame.h"
#include "GamehubIds.h"
#include "ShellHelpers.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TestRoomView.h"
#include "TransitDlg.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kLoginClass = "7025LoginWnd";

// The frame with the exit window and the system's browser answered by the test.
class CTestFrame : public CGameFrame {
public:
    int exitAnswer = EXIT_RESULT_CANCEL;
    int exitWindowRuns = 0;
    std::vector<std::string> opened;
    int aboutBoxes = 0;

protected:
    int RunExitWindow() override
    {
        ++exitWindowRuns;
        return exitAnswer;
    }
    void OpenPortalPage(const std::string& address) override { opened.push_back(address); }
    void RunAboutBox() override { ++aboutBoxes; }
};

void DrainQuit()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

RECT ChildRect(HWND parent, HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Shown by its own style, whether or not the frame around it is.
bool Shown(HWND window)
{
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class GameFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        CSkinAttribute::SetResourceDirectory(GAMEHUB_TEST_DIST "\\res");
        ASSERT_TRUE(CWnd::RegisterWndClass(kLobbyWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                           static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                                           LoadCursor(nullptr, IDC_ARROW), nullptr, HUB_THIS_MODULE, DefWindowProcA));
    }

    void SetUp() override
    {
        std::memset(&User(), 0, sizeof(tagLogonUserData));
        g_GlobalOption.m_nTexture = 0;
        frame = std::make_unique<CTestFrame>();
        ASSERT_TRUE(frame->CreateFrame());
    }
    void TearDown() override
    {
        if (frame->IsWindow()) frame->DestroyWindow();
        frame.reset();
        for (HWND window : roomWindows)
            if (IsWindow(window)) DestroyWindow(window);
        DrainQuit();
        std::memset(&User(), 0, sizeof(tagLogonUserData));
    }

    static tagLogonUserData& User() { return g_GlobalUnits.GetLogonUserData(); }

    void LogOn()
    {
        User().dwUserID = 4321;
        std::strcpy(User().szAccount, "player1");
        std::strcpy(User().szDisplayName, "小明");
        std::strcpy(User().szToken, "0123456789abcdef0123456789abcdef");
    }

    void Size(int cx, int cy)
    {
        SetWindowPos(frame->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }

    // A room that connected and asked for its tab (1034), with a window of its own.
    CTestRoomView* EnterRoom(const std::string& name, WORD kindId, const char* kindName)
    {
        auto* room = new CTestRoomView(journal, name, 1, kindId, WORD(kindId + 100), kindName);
        room->hWindow = CreateWindowExA(0, "STATIC", name.c_str(), WS_CHILD, 0, 0, 10, 10, frame->m_hWnd, nullptr,
                                        nullptr, nullptr);
        roomWindows.push_back(room->hWindow);
        frame->GetRoomViewSlots().SetRoomViewItemCreate(room);
        EXPECT_TRUE(frame->SendMessage(WM_ROOM_VIEW_ACTIVE, WPARAM(room->ObjectAddress())));
        return room;
    }

    std::vector<std::string> TabTexts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < FRAME_ROOM_TABS; ++i)
            if (frame->GetRoomTab(i).IsVisible()) texts.push_back(frame->GetRoomTab(i).GetText());
        return texts;
    }

    COLORREF PrintedPixel(int x, int y)
    {
        RECT client = frame->GetClientRect();
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        frame->SendMessage(WM_PRINT, WPARAM(memory), PRF_CLIENT);
        COLORREF pixel = GetPixel(memory, x, y);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        return pixel;
    }

    // The frame's posted messages (a removed room's release among them).
    void PumpFrame()
    {
        MSG msg;
        while (frame->IsWindow() && PeekMessageA(&msg, frame->m_hWnd, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }

    RoomJournal journal;
    std::vector<HWND> roomWindows;
    std::unique_ptr<CTestFrame> frame;
};

TEST_F(GameFrameTest, CreationGivesTheFrameItsTitleNoCaptionThePlazaAndItsControls)
{
    EXPECT_EQ(frame->GetWindowText(), "游戏大厅");
    EXPECT_EQ(GetWindowLongA(frame->m_hWnd, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
    EXPECT_TRUE(Shown(frame->GetPlazaView().m_hWnd));
    EXPECT_NE(frame->GetBannerWindow(), nullptr);
    EXPECT_TRUE(frame->GetPlazaTab().IsSelected());
    EXPECT_EQ(frame->GetPlazaTab().GetText(), "游戏大厅");
    for (int i = 0; i < FRAME_ROOM_TABS; ++i) {
        EXPECT_FALSE(frame->GetRoomTab(i).IsVisible());
        EXPECT_TRUE(frame->GetRoomTab(i).IsCloseButtonShown());
    }
    EXPECT_TRUE(frame->GetButton(IDC_FRAME_MAXIMIZE).IsCheckBox());
    // The pictures were found: each button took its picture's size.
    for (UINT id : {1000u, 1001u, 1002u, 1003u, 1008u, 1010u})
        EXPECT_GT(RectWidth(frame->GetButton(id).GetControlRect()), 0) << id;
}

TEST_F(GameFrameTest, TheFramesEndDeletesThePoolOfFreeUserItems)
{
    // Users that left a room: their items wait in the pool for the next arrival.
    {
        CClientUserManager room(g_UserItemPool);
        tagRoomUserRecord user{};
        for (DWORD id = 1; id <= 3; ++id) {
            user.dwUserID = id;
            room.AddUserItem(&user);
        }
    }
    ASSERT_EQ(g_UserItemPool.GetCount(), 3);
    frame->DestroyWindow();
    frame.reset();
    EXPECT_EQ(g_UserItemPool.GetCount(), 0);
    frame = std::make_unique<CTestFrame>();
    ASSERT_TRUE(frame->CreateFrame());
}

TEST_F(GameFrameTest, TheLayoutPlacesBannerViewButtonsAndTabsForEachSize)
{
    const SIZE sizes[] = {{1024, 720}, {1280, 800}, {1920, 1080}};
    for (SIZE size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        frame->RectifyControl(size.cx, size.cy);
        tagFrameLayout layout;
        ASSERT_TRUE(LayoutFrame(size.cx, size.cy, layout));
        EXPECT_TRUE(SameRect(ChildRect(frame->m_hWnd, frame->GetBannerWindow()), layout.rcBanner))
            << Text(ChildRect(frame->m_hWnd, frame->GetBannerWindow()));
        EXPECT_TRUE(SameRect(ChildRect(frame->m_hWnd, frame->GetPlazaView().m_hWnd), layout.rcView));
        EXPECT_EQ(frame->GetButton(IDC_FRAME_CLOSE).GetControlRect().left, size.cx - 50);
        EXPECT_EQ(frame->GetButton(IDC_FRAME_MINIMIZE).GetControlRect().left, size.cx - 102);
        EXPECT_EQ(frame->GetButton(IDC_FRAME_MAXIMIZE).GetControlRect().left, size.cx - 76);
        EXPECT_EQ(frame->GetButton(IDC_FRAME_SKIN_COLOR).GetControlRect().left, size.cx - 129);
        EXPECT_EQ(frame->GetButton(1005).GetControlRect().left, 458);
        // The plaza hands the tab bar its place: the splitter's right edge + 5.
        EXPECT_TRUE(SameRect(frame->GetPlazaTab().GetControlRect(), LayoutFrameTabs(314)[0]));
        EXPECT_TRUE(SameRect(frame->GetRoomTab(2).GetControlRect(), LayoutFrameTabs(314)[3]));
    }
    // A size of 0 lays out nothing.
    frame->RectifyControl(0, 500);
    EXPECT_EQ(frame->GetButton(IDC_FRAME_CLOSE).GetControlRect().left, 1920 - 50);
}

TEST_F(GameFrameTest, TheWholeWindowIsClientAreaAndItsBufferOnlyGrows)
{
    // Between the least size and the (small) test screen's.
    const int high = std::max(GetSystemMetrics(SM_CYSCREEN), FRAME_MIN_HEIGHT);
    const SIZE sizes[] = {{FRAME_MIN_WIDTH, FRAME_MIN_HEIGHT}, {FRAME_MIN_WIDTH, high}, {FRAME_MIN_WIDTH, high - 20}};
    int widest = 0, highest = 0;
    for (SIZE size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        Size(size.cx, size.cy);
        RECT client = frame->GetClientRect();
        EXPECT_EQ(client.right, size.cx);
        EXPECT_EQ(client.bottom, size.cy);
        EXPECT_EQ(frame->GetButton(IDC_FRAME_CLOSE).GetControlRect().left, size.cx - 50);
        PrintedPixel(0, 0);  // a paint composes the buffer for this size
        widest = std::max<int>(widest, size.cx), highest = std::max<int>(highest, size.cy);
        EXPECT_EQ(frame->GetBackground().GetBuffer().GetWidth(), widest);
        EXPECT_EQ(frame->GetBackground().GetBuffer().GetHeight(), highest);
    }
}

TEST_F(GameFrameTest, RoomTabsFollowTheSlotsAndOnlyHeldRoomsAreActedOn)
{
    Size(1280, 800);
    LogOn();
    CTestRoomView* first = EnterRoom("r1", 10, "斗地主");
    CTestRoomView* second = EnterRoom("r2", 11, "象棋");
    CTestRoomView* third = EnterRoom("r3", 12, "麻将");
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"斗地主", "象棋", "麻将"}));
    EXPECT_TRUE(frame->GetRoomTab(2).IsSelected());
    EXPECT_FALSE(frame->GetRoomTab(0).IsSelected());
    EXPECT_FALSE(frame->GetPlazaTab().IsSelected());
    // With a room active the plaza and every other room are hidden.
    EXPECT_TRUE(Shown(third->hWindow));
    EXPECT_FALSE(Shown(first->hWindow));
    EXPECT_FALSE(Shown(frame->GetPlazaView().m_hWnd));
    EXPECT_EQ(frame->GetCaptionText(), "麻将>r3");

    // A click on the first room's tab shows it.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_ROOM_TAB, BN_CLICKED));
    EXPECT_TRUE(Shown(first->hWindow));
    EXPECT_FALSE(Shown(third->hWindow));
    EXPECT_TRUE(frame->GetRoomTab(0).IsSelected());

    // The second tab's close box: later tabs move one place left.
    journal.clear();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_ROOM_TAB + 1, TAB_NOTIFY_CLOSE));
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"斗地主", "麻将"}));
    EXPECT_EQ(journal, (RoomJournal{"r2 CloseRoomView"}));
    // Released once what was posted before its close has been handled.
    PumpFrame();
    EXPECT_EQ(journal, (RoomJournal{"r2 CloseRoomView", "r2 Release"}));

    // A late or repeated message for the released room, and one for a room
    // never held, change nothing.
    journal.clear();
    EXPECT_EQ(frame->SendMessage(WM_ROOM_VIEW_CLOSE, WPARAM(static_cast<IRoomViewItem*>(second))), 0);
    EXPECT_EQ(frame->SendMessage(WM_ROOM_VIEW_ACTIVE, WPARAM(second)), 0);
    int notARoom = 0;
    EXPECT_EQ(frame->SendMessage(WM_ROOM_VIEW_CLOSE, WPARAM(&notARoom)), 0);
    // A tab of an empty slot does nothing.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_ROOM_TAB + 4, TAB_NOTIFY_CLOSE));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(TabTexts().size(), 2u);

    // A room without its records gets an empty tab and no caption.
    CTestRoomView* bare = EnterRoom("r4", 13, "五子棋");
    bare->bNoKindRecord = true;
    frame->UpdateTabButtons();
    EXPECT_TRUE(frame->GetRoomTab(2).IsVisible());
    EXPECT_EQ(frame->GetRoomTab(2).GetText(), "");
    EXPECT_EQ(frame->GetCaptionText(), "");

    // The plaza tab shows the plaza and hides every room; its caption names the user.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_PLAZA_TAB, BN_CLICKED));
    EXPECT_TRUE(Shown(frame->GetPlazaView().m_hWnd));
    for (CTestRoomView* room : {first, third, bare}) EXPECT_FALSE(Shown(room->hWindow));
    EXPECT_EQ(frame->GetCaptionText(), "小明[player1],数字ID[4321]");
}

TEST_F(GameFrameTest, ARelationReachesEveryOpenRoom)
{
    EnterRoom("r1", 10, "斗地主");
    EnterRoom("r2", 11, "象棋");
    EnterRoom("r3", 12, "麻将");
    journal.clear();
    frame->SendMessage(WM_USER_RELATION, 77, 2);
    EXPECT_EQ(journal, (RoomJournal{"r1 UpdateUserRelation 2 77", "r2 UpdateUserRelation 2 77",
                                    "r3 UpdateUserRelation 2 77"}));
}

TEST_F(GameFrameTest, ShadingChangeKeepsTheTextureAndRepaintsOnlyWhenAsked)
{
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    Size(1024, 720);
    UpdateWindow(frame->m_hWnd);
    for (int repaint : {0, 1}) {
        SCOPED_TRACE(repaint);
        ValidateRect(frame->m_hWnd, nullptr);
        frame->SendMessage(WM_SHADING_CHANGED, 3 + repaint, repaint);
        EXPECT_EQ(g_GlobalOption.m_nTexture, 3 + repaint);
        EXPECT_TRUE(frame->GetBackground().GetBuffer().IsDirty());
        EXPECT_EQ(GetUpdateRect(frame->m_hWnd, nullptr, FALSE) != FALSE, repaint == 1);
        // Without the repaint the shading waits for the tint's repaint.
        UpdateWindow(frame->m_hWnd);
        EXPECT_EQ(frame->GetBackground().GetBuffer().IsDirty(), repaint == 0);
    }
}

TEST_F(GameFrameTest, ATintRecoloursTheBorder)
{
    Size(1024, 720);
    SetSkinColorHSL(0, 0, 0);
    frame->MarkBackgroundDirty();
    const POINT border{1, 400};  // on the left border, below the title band
    COLORREF before = PrintedPixel(border.x, border.y);
    SetSkinColorHSL(120, 40, 0);
    // The application hands the skin library's thread message to the frame.
    frame->MarkBackgroundDirty();
    COLORREF after = PrintedPixel(border.x, border.y);
    EXPECT_NE(before, after);
    SetSkinColorHSL(0, 0, 0);
    frame->MarkBackgroundDirty();
    EXPECT_EQ(PrintedPixel(border.x, border.y), before);
}

TEST_F(GameFrameTest, TheTrayIconFollowsTheFrameAndItsMessages)
{
    LogOn();
    frame->ShowMainFrame(true);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    EXPECT_TRUE(IsZoomed(frame->m_hWnd));
    EXPECT_TRUE(frame->GetButton(IDC_FRAME_MAXIMIZE).GetCheck());
    EXPECT_TRUE(frame->GetTrayIcon().m_shown);
    EXPECT_EQ(frame->GetTrayIcon().m_notifyData.uCallbackMessage, WM_TRAY_NOTIFY);

    // Double clicks: visible → hidden → shown; minimised → restored.
    frame->SendMessage(WM_TRAY_NOTIFY, 0, WM_LBUTTONDBLCLK);
    EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
    frame->SendMessage(WM_TRAY_NOTIFY, 0, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    frame->ShowWindow(SW_MINIMIZE);
    frame->SendMessage(WM_TRAY_NOTIFY, 0, WM_LBUTTONDBLCLK);
    EXPECT_FALSE(IsIconic(frame->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    // Other mouse messages do nothing.
    frame->SendMessage(WM_TRAY_NOTIFY, 0, WM_MOUSEMOVE);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));

    // The menu and its commands.
    HMENU menu = CGameFrame::CreateTrayMenu();
    const struct {
        UINT id;
        const char* text;
    } entries[] = {{IDM_TRAY_ABOUT, "关于澄岚世界"}, {IDM_TRAY_SHOW_HIDE, "显示/隐藏"}, {0, ""}, {0, ""},
                   {IDM_TRAY_EXIT, "退出"}};
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    for (int i = 0; i < 5; ++i) {
        char text[64] = "";
        GetMenuStringA(menu, UINT(i), text, sizeof(text), MF_BYPOSITION);
        EXPECT_EQ(GetMenuItemID(menu, i), entries[i].id == 0 ? 0u : entries[i].id);
        EXPECT_STREQ(text, entries[i].text);
    }
    DestroyMenu(menu);
    frame->SendMessage(WM_COMMAND, IDM_TRAY_SHOW_HIDE);
    EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
    frame->SendMessage(WM_COMMAND, IDM_TRAY_SHOW_HIDE);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    frame->SendMessage(WM_COMMAND, IDM_TRAY_ABOUT);
    EXPECT_EQ(frame->aboutBoxes, 1);

    // "退出" posts the close: the exit window is asked.
    frame->SendMessage(WM_COMMAND, IDM_TRAY_EXIT);
    PumpFrame();
    EXPECT_EQ(frame->exitWindowRuns, 1);

    frame->ShowMainFrame(false);
    EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
    EXPECT_FALSE(frame->GetTrayIcon().m_shown);
}

TEST_F(GameFrameTest, TheExitWindowsAnswersAsTheFrameCarriesThemOut)
{
    const struct {
        int answer;
        bool frameAlive, frameVisible, loginShown, loggedOn;
        RoomJournal rooms;
    } cases[] = {
        {EXIT_RESULT_CANCEL, true, true, false, true, {}},
        {EXIT_RESULT_SWITCH_ACCOUNT, true, false, true, false, {"r1 CloseRoomView", "r2 CloseRoomView", "r1 Release", "r2 Release"}},
        {EXIT_RESULT_EXIT, false, false, false, true, {"r1 CloseRoomView", "r2 CloseRoomView", "r1 Release", "r2 Release"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        LogOn();
        frame->ShowMainFrame(true);
        EnterRoom("r1", 10, "斗地主");
        EnterRoom("r2", 11, "象棋");
        journal.clear();
        frame->exitAnswer = c.answer;
        frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(frame->exitWindowRuns, 1);
        EXPECT_EQ(frame->IsWindow(), c.frameAlive);
        if (c.frameAlive) {
            EXPECT_EQ(IsWindowVisible(frame->m_hWnd) != FALSE, c.frameVisible);
            EXPECT_EQ(frame->GetTrayIcon().m_shown, c.frameVisible);
            EXPECT_EQ(frame->GetRoomViewSlots().GetRoomCount(), c.rooms.empty() ? 2 : 0);
        }
        HWND login = FindWindowA(kLoginClass, nullptr);
        EXPECT_EQ(login != nullptr && IsWindowVisible(login), c.loginShown);
        EXPECT_EQ(User().dwUserID != 0, c.loggedOn);
        PumpFrame();
        EXPECT_EQ(journal, c.rooms);
        if (login != nullptr) ShowWindow(login, SW_HIDE);
    }
}

TEST_F(GameFrameTest, NobodyLoggedOnEndsWithoutTheExitWindow)
{
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(frame->exitWindowRuns, 0);
    EXPECT_FALSE(frame->IsWindow());
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(GameFrameTest, PortalButtonsOpenPlainPagesUntilLogonThenTheSignOnLink)
{
    for (bool loggedOn : {false, true}) {
        SCOPED_TRACE(loggedOn);
        if (loggedOn) LogOn();
        frame->opened.clear();
        for (UINT id = IDC_FRAME_HOMEPAGE; id <= IDC_FRAME_REFILL; ++id) frame->SendMessage(WM_COMMAND, id);
        ASSERT_EQ(frame->opened.size(), 6u);
        for (UINT id = IDC_FRAME_HOMEPAGE; id <= IDC_FRAME_REFILL; ++id) {
            const std::string& address = frame->opened[id - IDC_FRAME_HOMEPAGE];
            EXPECT_EQ(address, PortalButtonAddress(id, User().dwUserID, User().szToken));
            bool signOn = address.find("/synlogin.aspx?uid=4321&token=0123456789abcdef") != std::string::npos;
            EXPECT_EQ(signOn, loggedOn && id != IDC_FRAME_REFILL) << address;
        }
    }
}

TEST_F(GameFrameTest, EscapeInsideTheFrameCancelsWhatTheStatusWindowShows)
{
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    g_GlobalAttemper.ShowTransitStatus(owner, "正在连接房间请稍候...");
    for (HWND target : {frame->m_hWnd, frame->GetPlazaView().m_hWnd}) {
        MSG key{target, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        CWinApp::PreTranslate(&key);
        MSG posted;
        EXPECT_TRUE(PeekMessageA(&posted, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(LOWORD(posted.wParam), IDM_TRANSIT_CANCEL);
    }
    // Another key, or Escape outside the frame, cancels nothing.
    MSG other{frame->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG outside{owner, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    CWinApp::PreTranslate(&other);
    CWinApp::PreTranslate(&outside);
    MSG posted;
    EXPECT_FALSE(PeekMessageA(&posted, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    g_GlobalAttemper.HideTransitStatus(nullptr);
    DestroyWindow(owner);
}

TEST_F(GameFrameTest, EdgesSizeTheRestoredFrameAndTheBandToggles)
{
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(frame->m_hWnd, nullptr, 10, 10, 1024, 720, SWP_NOZORDER | SWP_NOACTIVATE);
    auto hit = [&](int x, int y) { return frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(10 + x, 10 + y)); };
    EXPECT_EQ(hit(1, 1), HTTOPLEFT);
    EXPECT_EQ(hit(1023, 719), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(1, 300), HTLEFT);
    EXPECT_EQ(hit(500, 1), HTTOP);
    EXPECT_EQ(hit(500, 40), HTCLIENT);
    EXPECT_EQ(hit(500, 400), HTCLIENT);

    // A double click in the band (left of the portal buttons) maximises;
    // there are no sizing edges then.
    frame->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 40));
    EXPECT_TRUE(IsZoomed(frame->m_hWnd));
    EXPECT_TRUE(frame->GetButton(IDC_FRAME_MAXIMIZE).GetCheck());
    RECT window = frame->GetWindowRect();
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 1, window.top + 300)), HTCLIENT);
    frame->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 40));
    EXPECT_FALSE(IsZoomed(frame->m_hWnd));
    EXPECT_FALSE(frame->GetButton(IDC_FRAME_MAXIMIZE).GetCheck());
    // Below the band a double click is the view's business.
    frame->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 200));
    EXPECT_FALSE(IsZoomed(frame->m_hWnd));

    MINMAXINFO limits{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&limits));
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(limits.ptMaxSize.x, RectWidth(work));
    EXPECT_EQ(limits.ptMinTrackSize.x, std::min<LONG>(1024, RectWidth(work)));
    EXPECT_EQ(limits.ptMinTrackSize.y, std::min<LONG>(720, RectHeight(work)));
}

}  // namespace

// The portal buttons through the frame's own way to the system's browser.
#include "PortalAddress.h"
#include "SchemeHandler.h"
#include "TempFolder.h"
#include "WaitFor.h"

namespace {

// The real frame, no page opener of the test's: the prefix's http and https
// handlers are a recorder in the test's temporary folder, which appends its
// command line to "portal.exe.args" beside itself. A signed-on address
// carries the account's token, so the folder goes with the test.
class PortalHandlerTest : public GameFrameTest {
protected:
    void SetUp() override
    {
        std::memset(&User(), 0, sizeof(tagLogonUserData));
        recorder = folder.File("portal.exe");
        ASSERT_TRUE(CopyFileA(URL_RECORDER, recorder.c_str(), FALSE));
        const std::string command = "\"" + recorder + "\" \"%1\"";
        ASSERT_TRUE(http.Replace(command));
        ASSERT_TRUE(https.Replace(command));
        real = std::make_unique<CGameFrame>();
        ASSERT_TRUE(real->CreateFrame());
    }
    void TearDown() override
    {
        if (real != nullptr && real->IsWindow()) real->DestroyWindow();
        real.reset();
        DrainQuit();
        http.Restore();
        https.Restore();
        std::memset(&User(), 0, sizeof(tagLogonUserData));
        // The recorder may hold its file a moment after writing it.
        const std::string record = Record();
        EXPECT_TRUE(PumpUntil(
            [&] { return DeleteFileA(record.c_str()) || GetFileAttributesA(record.c_str()) == INVALID_FILE_ATTRIBUTES; },
            10000));
    }

    std::string Record() const { return recorder + ".args"; }

    // A press and release over the button, as the pointer gives them.
    void Click(UINT id)
    {
        const CCTLButton& button = real->GetButton(id);
        RECT at = button.GetControlRect();
        ASSERT_TRUE(button.IsVisible() && !IsRectEmpty(&at)) << id;
        LPARAM centre = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
        real->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, centre);
        real->SendMessage(WM_LBUTTONUP, 0, centre);
    }

    TempFolder folder;
    std::string recorder;
    CSchemeHandler http{"http"}, https{"https"};
    std::unique_ptr<CGameFrame> real;
};

TEST_F(PortalHandlerTest, ButtonsOpenPlainPagesUntilLogonThenTheSignOnLinkAndTheRefillPageAlwaysPlain)
{
    const std::string portal = kPortalAddress;
    const struct {
        UINT id;
        std::string page;
    } buttons[] = {{1003, portal + "/"},    {1004, portal + "/jianghu"}, {1005, kForumAddress},
                   {1006, portal + "/shop"}, {1007, portal + "/show"},
                   {1008, portal + "/passport/payment/payindex.aspx"}};
    const std::string signOn = portal + "/synlogin.aspx?uid=4321&token=0123456789abcdef0123456789abcdef&tourl=";
    std::string expected;
    for (bool loggedOn : {false, true}) {
        if (loggedOn) LogOn();
        for (const auto& b : buttons) {
            SCOPED_TRACE(std::to_string(b.id) + (loggedOn ? " logged on" : " logged off"));
            const bool wrapped = loggedOn && b.id != IDC_FRAME_REFILL;
            expected += "\"" + recorder + "\" \"" + (wrapped ? signOn : "") + b.page + "\"\r\n";
            Click(b.id);
            // One handler at a time: each line is whole before the next press.
            EXPECT_TRUE(PumpUntil([&] { return TempFolder::Read(Record()).size() >= expected.size(); }, 20000));
            ASSERT_EQ(TempFolder::Read(Record()), expected);
        }
    }
}

}  // namespace

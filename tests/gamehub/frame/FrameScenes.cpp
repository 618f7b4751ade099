// Scenes of the real main frame for scripts/screenshot.sh, on a 1280 × 800
// screen (HUB_SCREEN=1280x800x24 scripts/screenshot.sh frame_scenes [scene
// ...]), logged on, with three recording room views of which the second is
// shown:
//   frame_scenes <scene> <ready file> <done file>
// frame: the frame alone; traymenu: the tray icon's menu over it; exit: the
// exit window over it; status: the status window over it; room: a fourth
// room entered through the frame, a minimal room view, shown in its tab;
// version: the question that an older installed game client asks. The last
// two need the demo clients DemoCards.exe and DemoMahjong.exe beside the
// program.
// The plaza's scenes show the plaza tab after the login server's packets:
// plaza: the game tree filled (logos, tags, a red name, counts, an opened
// game, a selected room, the row under the mouse with its enter button, an
// empty game opened on its placeholder), the user panel with its lines and
// place, the web tool bar; plazamenu: a game's right-click menu;
// plazacollapsed: the list collapsed by the splitter's button.
#include "GameFrame.h"
#include "GamehubIds.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "MinimalRoomView.h"
#include "SceneGames.h"
#include "SceneWatch.h"
#include "ServerListManager.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TestRoomView.h"
#include "WinApp.h"

#include <commctrl.h>
#include <ole2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

RoomJournal g_Journal;

CServerListManager g_List;

// The frame whose rooms are minimal room views, entered from the scenes' list.
class CScenesFrame : public CGameFrame {
public:
    CServerListManager& GetServerList() override { return g_List; }

protected:
    IRoomViewShell* CreateRoomView() override
    {
        auto* room = new CMinimalRoomView(g_Journal, "entered", *this);
        if (room->CreateRoomWindow()) return room;
        delete room;
        return nullptr;
    }
};

CScenesFrame* g_pFrame = nullptr;

// Two games listed at 1.2.3.4: the installed DemoCards matches, DemoMahjong
// (1.5.3.4) is older in its second part.
void ListGames()
{
    g_List.SetListSink(nullptr);
    tagGameTypeItem type = TypeRecord(1);
    g_List.InsertTypeItems(&type, 1);
    const struct {
        WORD kind;
        const char* name;
        const char* program;
        const char* room;
    } games[] = {{20, "五子棋", "DemoCards.exe", "初级场"}, {21, "二人麻将", "DemoMahjong.exe", "欢乐场"}};
    for (const auto& game : games) {
        tagGameKindItem kind = KindRecord(game.kind, 1);
        std::snprintf(kind.szKindName, sizeof(kind.szKindName), "%s", game.name);
        g_List.InsertKindItems(&kind, 1);
        tagGameServerItem room = RoomRecord(game.kind, 1, game.kind, 1);
        room.dwClientVersion = 0x04030201;
        std::snprintf(room.szProcessName, sizeof(room.szProcessName), "%s", game.program);
        std::snprintf(room.szServerName, sizeof(room.szServerName), "%s", game.room);
        g_List.InsertServerItems(&room, 1);
    }
}

// From the running loop, as a click in the game tree would.
void CALLBACK EnterOlderGame(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_pFrame->EnterRoom(g_List.SearchServerItem(21, 1));
}

// A room's window: its title on white, where the room's own controls will be.
HWND MakeRoomWindow(HWND frame, const char* title)
{
    return CreateWindowExA(0, "STATIC", title, WS_CHILD | SS_CENTER | SS_CENTERIMAGE, 0, 0, 10, 10, frame, nullptr,
                           nullptr, nullptr);
}

void EnterRooms(CGameFrame& frame)
{
    const struct {
        const char* name;
        WORD kind;
        const char* kindName;
    } rooms[] = {{"欢乐一区", 10, "斗地主"}, {"新手房", 11, "中国象棋"}, {"高手房", 12, "麻将"}};
    for (const auto& r : rooms) {
        auto* room = new CTestRoomView(g_Journal, r.name, 1, r.kind, WORD(r.kind + 100), r.kindName);
        room->hWindow = MakeRoomWindow(frame.m_hWnd, (std::string(r.kindName) + " > " + r.name).c_str());
        frame.GetRoomViewSlots().SetRoomViewItemCreate(room);
        frame.SendMessage(WM_ROOM_VIEW_ACTIVE, WPARAM(room->ObjectAddress()));
    }
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_ROOM_TAB + 1, BN_CLICKED));
}

// The login server's packets as the login window hands them on: the
// account data, then the list.
void LogOnPlaza(CPlazaViewItem& plaza)
{
    std::vector<BYTE> account(kUserDataFixedSize, 0);
    const DWORD userId = 10001, days = 365, coins = 88888;
    account[2] = 1;  // gender
    std::memcpy(&account[6], &userId, 4);
    std::memcpy(&account[26], &days, 4);
    std::memcpy(&account[34], &coins, 4);
    auto item = [&](WORD type, const char* text) {
        WORD size = WORD(std::strlen(text) + 1), head[2] = {size, type};
        account.insert(account.end(), reinterpret_cast<BYTE*>(head), reinterpret_cast<BYTE*>(head) + 4);
        account.insert(account.end(), text, text + size);
    };
    item(PACK_ITEM_ACCOUNT, "player1");
    item(PACK_ITEM_DISPLAY_NAME, "小明");
    account.insert(account.end(), 4, 0);
    plaza.OnLogonPacket(1, SUB_LS_LOGON_USER_DATA, account.data(), WORD(account.size()));
    std::strcpy(g_GlobalUnits.GetLogonUserData().szPlace, "江苏无锡");

    tagGameTypeItem type = TypeRecord(1);
    plaza.OnLogonPacket(2, SUB_LS_LIST_TYPE, &type, sizeof(type));
    std::vector<tagGameKindItem> kinds = SceneKinds();
    plaza.OnLogonPacket(2, SUB_LS_LIST_KIND, kinds.data(), WORD(kinds.size() * sizeof(tagGameKindItem)));
    std::vector<tagGameServerItem> rooms = SceneRooms();
    plaza.OnLogonPacket(2, SUB_LS_LIST_SERVER, rooms.data(), WORD(rooms.size() * sizeof(tagGameServerItem)));
    CServerListManager& list = g_GlobalUnits.GetServerListManager();
    list.UpdateKindOnline(10, 1);
    list.UpdateKindOnline(12, 1);
    plaza.OnLogonPacket(2, SUB_LS_LIST_FINISH, nullptr, 0);
    list.ExpandListItem(list.GetInsideItemAt(0), true);
    list.ExpandListItem(list.SearchKindItem(10, 1), true);
    list.ExpandListItem(list.SearchKindItem(13, 1), true);
}

// The tree node's row centre on the screen.
POINT RowOnScreen(CServerListView& tree, HTREEITEM node)
{
    RECT row{};
    std::memcpy(&row, &node, sizeof(node));
    tree.SendMessage(TVM_GETITEMRECT, FALSE, LPARAM(&row));
    POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(tree.m_hWnd, &at);
    return at;
}

// From the running loop, once the frame is laid out: a room selected, the
// pointer over another one.
void CALLBACK PointAtRoom(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    CServerListView& tree = g_pFrame->GetPlazaView().GetServerListView();
    CServerListManager& list = g_GlobalUnits.GetServerListManager();
    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(list.SearchServerItem(10, 2)->GetTreeItem()));
    POINT at = RowOnScreen(tree, list.SearchServerItem(10, 1)->GetTreeItem());
    SetCursorPos(at.x, at.y);
    ScreenToClient(tree.m_hWnd, &at);
    tree.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

// A right click on a game, as the tree reports it.
void CALLBACK RightClickGame(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    CPlazaViewItem& plaza = g_pFrame->GetPlazaView();
    CServerListView& tree = plaza.GetServerListView();
    CListKind* game = g_GlobalUnits.GetServerListManager().SearchKindItem(10, 1);
    POINT at = RowOnScreen(tree, game->GetTreeItem());
    SetCursorPos(at.x, at.y);
    plaza.OnTreeRightClick(game, game->GetTreeItem(), &tree);
}

void EndMenus()
{
    EndMenu();
    // The version question, answered no.
    if (HWND box = FindWindowA("#32770", "游戏大厅")) PostMessageA(box, WM_COMMAND, IDNO, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> scenes{"frame",   "traymenu", "exit",      "status",        "room",
                                          "version", "plaza",    "plazamenu", "plazacollapsed"};
    if (int end = CheckSceneCall(argc, argv, scenes); end >= 0) return end;
    const std::string scene = argv[1];
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    OleInitialize(nullptr);
    LoadLibraryA("riched20.dll");
    CSkinAttribute::SetResourceDirectory((SceneProgramFolder() + "\\..\\dist\\res").c_str());
    WatchSceneFiles(argv[2], argv[3], EndMenus);
    CWinApp app("FrameScenes");
    if (!CWnd::RegisterWndClass(kLobbyWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), LoadCursor(nullptr, IDC_ARROW)))
        return 1;

    tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
    user.dwUserID = 10001;
    std::strcpy(user.szAccount, "player1");
    std::strcpy(user.szDisplayName, "小明");

    auto frame = std::make_unique<CScenesFrame>();
    if (!frame->CreateFrame()) return 1;
    g_pFrame = frame.get();
    ListGames();
    CWinApp::SetMainWnd(frame.get());
    frame->ShowMainFrame(true);
    EnterRooms(*frame);
    UpdateWindow(frame->m_hWnd);

    if (scene == "traymenu") {
        SetCursorPos(900, 600);
        frame->PostMessage(WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
    } else if (scene == "exit") {
        frame->PostMessage(WM_CLOSE);
    } else if (scene == "status") {
        g_GlobalAttemper.ShowTransitStatus(frame->m_hWnd, "正在连接房间请稍候...");
    } else if (scene == "room") {
        auto* room = dynamic_cast<CMinimalRoomView*>(frame->EnterRoom(g_List.SearchServerItem(20, 1)));
        if (room == nullptr) return 3;
        room->Complete();
    } else if (scene == "version") {
        SetTimer(nullptr, 0, 200, EnterOlderGame);
    } else if (scene == "plaza" || scene == "plazamenu" || scene == "plazacollapsed") {
        CPlazaViewItem& plaza = frame->GetPlazaView();
        LogOnPlaza(plaza);
        frame->ActivatePlazaView();
        if (scene == "plaza") SetTimer(nullptr, 0, 200, PointAtRoom);
        if (scene == "plazamenu") SetTimer(nullptr, 0, 200, RightClickGame);
        if (scene == "plazacollapsed")
            plaza.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAZA_SPLITTER, 1), LPARAM(plaza.GetSplitter().m_hWnd));
    } else if (scene != "frame") {
        return 2;
    }
    app.Run();
    g_GlobalAttemper.HideTransitStatus(nullptr);
    user = tagLogonUserData{};  // the frame then ends without asking
    if (frame->IsWindow()) {
        frame->CloseAllRoomViewItems();
        frame->DestroyWindow();
    }
    CWinApp::SetMainWnd(nullptr);
    frame.reset();
    OleUninitialize();
    UninitSkinUi();
    return 0;
}

// Scenes of the real main frame for scripts/screenshot.sh (see
// tests/gamehub/frame-screenshots.sh), logged on, with three recording room
// views of which the second is shown:
//   frame_scenes <scene> <ready file> <done file>
// frame: the frame alone; traymenu: the tray icon's menu over it; exit: the
// exit window over it; status: the status window over it; room: a fourth
// room entered through the frame, a minimal room view, shown in its tab;
// version: the question that an older installed game client asks. The last
// two need the demo clients DemoCards.exe and DemoMahjong.exe beside the
// program.
#include "GameFrame.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "MinimalRoomView.h"
#include "SceneWatch.h"
#include "ServerListManager.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TestRoomView.h"
#include "WinApp.h"

#include <ole2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

RoomJournal g_Journal;

// The frame whose rooms are minimal room views.
class CScenesFrame : public CGameFrame {
protected:
    IRoomViewShell* CreateRoomView() override
    {
        auto* room = new CMinimalRoomView(g_Journal, "entered", m_hWnd);
        if (room->CreateRoomWindow()) return room;
        delete room;
        return nullptr;
    }
};

CScenesFrame* g_pFrame = nullptr;
CServerListManager g_List;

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

void EndMenus()
{
    EndMenu();
    // The version question, answered no.
    if (HWND box = FindWindowA("#32770", "游戏大厅")) PostMessageA(box, WM_COMMAND, IDNO, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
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

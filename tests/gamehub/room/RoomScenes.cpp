// Scenes of the room's components, each on the host as the room shows them:
//   room         the whole room: grid, compact tree and user list, a row selected
//   userlist     the user list wide: every row colour, status, sign, face and member
//                level, a selected row, the tip of a row under the pointer
//   matchlist    a match room's list
//   grid         idle, playing and locked tables, ready hands, watchers, names,
//                the logged-on user's table framed
//   gridhot      the scroll bar's thumb under the pointer
//   gridpressed  the scroll bar's thumb held
//   flash        a table's flash caught mid-way
//   display0 ... display5   the names under the players by TableDisplay
//   dezi2, dezi3, dezi4     the "Dezi" layouts for two, three and four chairs
//   tree         the compact tree with its kinds open
//   chat...      the room's chat (RoomChatScenes.cpp)
// The host window is 1280 x 800, as the room's frame: HUB_SCREEN=1280x800x24
// scripts/screenshot.sh room_host shows it whole.
#include "RoomScenes.h"

#include "ListKind.h"
#include "RoomChatScenes.h"
#include "RoomHost.h"
#include "SceneWatch.h"
#include "SkinScrollBar.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

bool OpenFull(CRoomHost& host, const tagDemoRoom& room, int width = 1280, int height = 800)
{
    if (!host.Create(width, height, true) || !host.OpenRoom(room)) {
        std::fprintf(stderr, "room_host: %s\n", host.m_strFailure.c_str());
        return false;
    }
    host.AddUsers();
    host.FinishLogon();
    return true;
}

int RowOf(CRoomHost& host, DWORD userId)
{
    for (int row = 0; row < host.m_UserList.GetItemCount(); ++row) {
        auto* user = reinterpret_cast<IUserItem*>(host.m_UserList.GetItemData(row));
        if (user != nullptr && user->GetUserID() == userId) return row;
    }
    return -1;
}

int SceneRoom()
{
    CRoomHost host;
    if (!OpenFull(host, MakeDemoRoom())) return 1;
    host.m_UserList.SelectItem(4);
    RunSceneLoop();
    return 0;
}

// The list alone, across the screen's left part.
void ListAcross(CRoomHost& host)
{
    host.m_TableFrame.ShowWindow(SW_HIDE);
    host.m_ServerTree.ShowWindow(SW_HIDE);
    host.m_UserList.MoveWindow(10, 10, 1020, 760);
}

// The list across the screen, a row selected and the pointer resting on
// another so that its tip shows.
int SceneUserList()
{
    CRoomHost host;
    if (!OpenFull(host, MakeDemoRoom())) return 1;
    ListAcross(host);
    host.m_UserList.SelectItem(RowOf(host, 10005));
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    host.m_UserList.SendMessage(LVM_GETITEMRECT, 8, LPARAM(&row));
    POINT at{row.left + 150, (row.top + row.bottom) / 2};
    ClientToScreen(host.m_UserList.m_hWnd, &at);
    SetCursorPos(at.x, at.y);
    // The tip the list answers for that row (LVN_GETINFOTIP, as its tool tip
    // asks), shown where the pointer rests.
    static char s_Tip[kTipTextSize];
    NMLVGETINFOTIPA ask{};
    ask.hdr = {host.m_UserList.m_hWnd, CRoomHost::kUserListId, UINT(LVN_GETINFOTIPA)};
    ask.pszText = s_Tip;
    ask.cchTextMax = sizeof(s_Tip);
    ask.iItem = 8;
    host.SendMessage(WM_NOTIFY, ask.hdr.idFrom, LPARAM(&ask));
    HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX, 0, 0, 0, 0,
                               host.m_hWnd, nullptr, nullptr, nullptr);
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = host.m_hWnd;
    tool.lpszText = s_Tip;
    SendMessageA(tip, TTM_ADDTOOLA, 0, LPARAM(&tool));
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 400);
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x + 12, at.y + 16));
    SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, LPARAM(&tool));
    RunSceneLoop();
    return 0;
}

int SceneMatchList()
{
    tagDemoRoom room = MakeDemoRoom();
    room.wServerType = 4;
    room.Columns = {room.Columns[0], room.Columns[1], room.Columns[10]};
    room.Columns[0].wDataDescribe = 2;
    std::snprintf(room.Columns[0].szColumnName, 16, "成绩");
    room.Columns[1].wDataDescribe = 3;
    std::snprintf(room.Columns[1].szColumnName, 16, "积分");
    room.Columns[2].wDataDescribe = 1;
    std::snprintf(room.Columns[2].szColumnName, 16, "身份");
    CRoomHost host;
    if (!OpenFull(host, room)) return 1;
    ListAcross(host);
    RunSceneLoop();
    return 0;
}

int SceneGrid(int display, const std::function<void(CRoomHost&)>& then)
{
    CRoomHost host;
    host.m_Option.nTableDisplay = display;
    if (!OpenFull(host, MakeDemoRoom())) return 1;
    if (then) then(host);
    RunSceneLoop();
    return 0;
}

// The bar's thumb under the pointer, or held.
void BarThumb(CRoomHost& host, bool pressed)
{
    CTableFrame& grid = host.m_TableFrame;
    grid.EnsureVisibleTable(8);
    RECT client = grid.GetClientRect();
    POINT origin{0, 0};
    ClientToScreen(grid.m_hWnd, &origin);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    SkinScrollBarGetInfo(grid.m_hWnd, SB_VERT, &info);
    using Wide = long long;
    int track = client.bottom - 32, length = std::max<int>(20, int(Wide(track) * info.nPage / (info.nMax + 1)));
    int start = 16 + int(Wide(track - length) * info.nPos / std::max(1, int(info.nMax - info.nPage + 1)));
    POINT thumb{origin.x + client.right + 8, origin.y + start + length / 2};
    grid.SendMessage(WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(thumb.x, thumb.y));
    if (pressed) grid.SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(thumb.x, thumb.y));
}

void FlashMidway(CRoomHost& host)
{
    // Drawn after the first paint, the way the animation draws each step.
    static CRoomHost* s_Host;
    s_Host = &host;
    struct tagTick {
        static void CALLBACK Draw(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            tagTableRect cell = s_Host->m_TableFrame.GetLayout().CellRect(4);
            tagFlashStep steps[19];
            FlashSteps(cell, steps);
            s_Host->m_TableFrame.DrawFlashRect(steps[9].rect);
        }
    };
    SetTimer(nullptr, 0, 600, &tagTick::Draw);
}

int SceneDezi(WORD chairs)
{
    tagDemoRoom room = MakeGeneratedRoom(40, 12, 5);
    std::snprintf(room.Server.szProcessName, sizeof(room.Server.szProcessName), "Dezi.exe");
    room.wChairCount = chairs;
    // Seats again for this many chairs.
    int seat = 0;
    for (tagRoomUserRecord& user : room.Users) {
        if (user.wTableID == 0xFFFF) continue;
        user.wTableID = WORD(seat / chairs);
        user.wChairID = WORD(seat % chairs);
        user.cbUserStatus = seat % 5 == 0 ? 3 : 2;
        ++seat;
    }
    CRoomHost host;
    if (!OpenFull(host, room)) return 1;
    RunSceneLoop();
    return 0;
}

int SceneTree()
{
    CRoomHost host;
    if (!OpenFull(host, MakeDemoRoom())) return 1;
    host.m_TableFrame.ShowWindow(SW_HIDE);
    host.m_UserList.ShowWindow(SW_HIDE);
    host.m_ServerTree.MoveWindow(20, 20, 300, 300);
    RunSceneLoop();
    return 0;
}

const std::map<std::string, std::function<int()>>& Scenes()
{
    static const std::map<std::string, std::function<int()>> scenes = {
        {"room", SceneRoom},
        {"userlist", SceneUserList},
        {"matchlist", SceneMatchList},
        {"grid", [] { return SceneGrid(0, nullptr); }},
        {"gridhot", [] { return SceneGrid(0, [](CRoomHost& host) { BarThumb(host, false); }); }},
        {"gridpressed", [] { return SceneGrid(0, [](CRoomHost& host) { BarThumb(host, true); }); }},
        {"flash", [] { return SceneGrid(0, FlashMidway); }},
        {"display0", [] { return SceneGrid(0, nullptr); }},
        {"display1", [] { return SceneGrid(1, nullptr); }},
        {"display2", [] { return SceneGrid(2, nullptr); }},
        {"display3", [] { return SceneGrid(3, nullptr); }},
        {"display4", [] { return SceneGrid(4, nullptr); }},
        {"display5", [] { return SceneGrid(5, nullptr); }},
        {"dezi2", [] { return SceneDezi(2); }},
        {"dezi3", [] { return SceneDezi(3); }},
        {"dezi4", [] { return SceneDezi(4); }},
        {"tree", SceneTree},
    };
    return scenes;
}

}  // namespace

std::vector<std::string> RoomSceneNames()
{
    std::vector<std::string> names;
    for (const auto& scene : Scenes()) names.push_back(scene.first);
    for (const auto& scene : ChatScenes()) names.push_back(scene.first);
    return names;
}

int RunRoomScene(const std::string& scene, const char* readyFile, const char* doneFile)
{
    if (auto chat = ChatScenes().find(scene); chat != ChatScenes().end()) return chat->second(readyFile, doneFile);
    auto found = Scenes().find(scene);
    if (found == Scenes().end()) return 2;
    WatchSceneFiles(readyFile, doneFile);
    return found->second();
}

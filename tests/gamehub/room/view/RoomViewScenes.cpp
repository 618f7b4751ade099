// Scenes of the room view, made by the frame's factory in a window standing
// for the main frame and fed the demo room's packets as its connection
// delivers them (scripts/screenshot.sh; --list names them):
//   room          tables, compact tree, captions, frames, chat with a system
//                 line and a notice line
//   collapsed     the right column collapsed by the vertical splitter
//   chatlayout    the chat under the tables
//   swapped       the second chat view in front (与我有关), after a resize
//   match         a match room: its panel in place of the tables
//   status        the status window over the room while it logs on
//   reconnect     the question after a lost connection
//   download      the offer after the table files failed
//   warning, rights, message, roomoption
//                 the manager dialogs over the room, on one of its users
//   whisper, seatfinder, userfinder (a search done), tablerule (with the
//                 members' tip shown)
//   usermenu      the user menu on another player, the manager's sub-level
//                 open (the local user holds every manager right)
//   usermenuself  the user menu on oneself
//   portalmenu    the tool bar's portal menu under its button
//   signpicker    the sign picker, a row selected and another hovered, its bar
//   invite        the question of an invitation from another table
//   password      the password of a locked table asked over the room
// Run from its folder of the win32 build (bin/gamehub-roomview).
#include "ClientUserManager.h"
#include "DemoRoom.h"
#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "ListServer.h"
#include "RoomDialogCommands.h"
#include "RoomDialogIds.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomTemplateIds.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"
#include "SceneWatch.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinRecordFile.h"
#include "SkinUi.h"
#include "SymbolDlg.h"
#include "UserListImages.h"
#include "UserMenuEntries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1000, kHeight = 580;

// The main frame as the room sees it, its status window the shell's own.
class CSceneFrame : public CProcessRoomFrame {
public:
    CSceneFrame()
    {
        hFrame = CreateWindowExA(0, "STATIC", "游戏大厅", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0, kWidth, kHeight,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    void ShowTransitStatus(HWND owner, const char* text) override { g_GlobalAttemper.ShowTransitStatus(owner, text); }
    void HideTransitStatus(HWND owner) override { g_GlobalAttemper.HideTransitStatus(owner); }
};

CSceneFrame* g_pFrame = nullptr;
IRoomViewShell* g_pRoom = nullptr;
// The dialogs of a dialog scene, over the demo room's users.
CClientUserManager* g_pSceneUsers = nullptr;
std::unique_ptr<CRoomDialogCommands> g_pDialogs;

void Quit()
{
    // A scene may end inside a menu's own loop (the portal menu): the menu
    // goes first, the room it was tracked for after.
    EndMenu();
    g_pDialogs.reset();
    if (g_pRoom != nullptr) {
        g_pRoom->CloseRoomView();
        g_pRoom->Release();
        g_pRoom = nullptr;
    }
}

bool Read(WORD main, WORD sub, RoomBytes payload)
{
    IClientSocketSink* sink = &dynamic_cast<CRoomViewItem*>(g_pRoom)->GetConnection();
    return sink->OnSocketRead(tagCommand{main, sub}, payload.data(), WORD(payload.size()), nullptr);
}

// The demo room's list in the frame and the room bound to its own server.
bool OpenRoom(const char* program = "DemoCards.exe")
{
    static CSceneFrame frame;
    g_pFrame = &frame;
    tagDemoRoom demo = MakeDemoRoom();
    tagGameTypeItem type{};
    type.wTypeID = demo.Server.wListTypeID;
    std::snprintf(type.szTypeName, sizeof(type.szTypeName), "棋牌游戏");
    frame.serverList.InsertTypeItems(&type, 1);
    for (tagGameKindItem& kind : demo.Kinds) kind.wTypeID = type.wTypeID;
    frame.serverList.InsertKindItems(demo.Kinds.data(), int(demo.Kinds.size()));
    tagGameServerItem own = demo.Server;
    std::snprintf(own.szProcessName, sizeof(own.szProcessName), "%s", program);
    frame.serverList.InsertServerItems(&own, 1);
    g_pRoom = CreateRoomViewItem(frame);
    CListServer* server = frame.serverList.SearchServerItem(own.wKindID, own.wServerID);
    if (g_pRoom == nullptr || !g_pRoom->InitRoomViewItem(server)) {
        std::fprintf(stderr, "room_view_scenes: the room did not open\n");
        return false;
    }
    HWND window = g_pRoom->GetWindowHandle();
    SetWindowPos(window, nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    return true;
}

bool LogOn(WORD serverType = 1)
{
    tagDemoRoom demo = MakeDemoRoom();
    Read(1, 100, {});
    tagRoomConfig config{};
    config.wServerType = serverType;
    config.wTableCount = demo.wTableCount;
    config.wChairCount = demo.wChairCount;
    if (!Read(3, 100, RoomRecordBytes(config))) return false;
    Read(3, 103, EncodeColumnBlock(demo.Columns));
    Read(3, 104, {});
    Read(12, 100, RoomRecordArrayBytes(demo.Kinds.data(), demo.Kinds.size()));
    Read(12, 101, RoomRecordArrayBytes(demo.Servers.data(), demo.Servers.size()));
    RoomBytes tables(2 * demo.Tables.size());
    for (std::size_t i = 0; i < demo.Tables.size(); ++i) {
        tables[2 * i] = demo.Tables[i].bLocked;
        tables[2 * i + 1] = demo.Tables[i].bPlaying;
    }
    Read(4, 100, RoomCountedBytes(WORD(demo.Tables.size()), tables.data(), tables.size()));
    Read(1, 103, {});
    Read(10, 100, BuildSystemMessage(SMT_INFO, "欢迎来到演示斗地主新手房，祝您游戏愉快！"));
    Read(10, 100, BuildSystemMessage(SMT_NOTICE, "<c=#C80000>公告：</c>今晚八点举行新手比赛，欢迎报名参加"));
    return true;
}

// The demo's users, the first one (the local user) standing.
void EnterUsers()
{
    tagDemoRoom demo = MakeDemoRoom();
    tagRoomUserRecord me = demo.Users[0];
    me.wTableID = me.wChairID = 0xFFFF;
    me.cbUserStatus = 1;
    g_GlobalUnits.GetLogonUserData().dwUserID = me.dwUserID;
    RoomBytes payload = EncodeUserEnter(me, 0);
    for (std::size_t i = 1; i < demo.Users.size(); ++i) {
        RoomBytes record = EncodeUserEnter(demo.Users[i], 0);
        payload.insert(payload.end(), record.begin(), record.end());
    }
    Read(2, 100, payload);
}

void RunLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (g_pRoom != nullptr && dynamic_cast<CRoomViewItem*>(g_pRoom)->PreTranslateMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

CRoomViewItem* View() { return dynamic_cast<CRoomViewItem*>(g_pRoom); }

// The demo room's users in the room, the local user first, holding every
// manager right, seated as the demo has them (added to the user manager as the
// enter handler would).
bool EnterManagedUsers()
{
    tagDemoRoom demo = MakeDemoRoom();
    g_GlobalUnits.GetLogonUserData().dwUserID = demo.dwLocalUserID;
    std::stable_partition(demo.Users.begin(), demo.Users.end(),
                          [&](const tagRoomUserRecord& user) { return user.dwUserID == demo.dwLocalUserID; });
    for (tagRoomUserRecord& user : demo.Users) {
        if (user.dwUserID == demo.dwLocalUserID) user.dwManagerRight = 0xFFFFFFFF;
        IUserItem* item = View()->GetUserManager().AddUserItem(&user);
        if (item != nullptr && user.wTableID < demo.wTableCount)
            View()->GetTableFrame().SetChairUser(user.wTableID, user.wChairID, item, (user.cbUserStatus & 0x0F) == 4);
    }
    return View()->GetUserManager().GetUserCount() > 1;
}

// Another user seated at a table (one not playing, when asked).
IUserItem* OtherSeatedUser(bool idleTable = false)
{
    const DWORD local = g_GlobalUnits.GetLogonUserData().dwUserID;
    for (WORD i = 0; IUserItem* user = View()->GetUserManager().GetUserItemAt(i); ++i) {
        const WORD table = user->GetUserRecord()->wTableID;
        if (user->GetUserID() == local || table == 0xFFFF) continue;
        if (!idleTable || !View()->GetTableFrame().IsTablePlaying(table)) return user;
    }
    return nullptr;
}

// The menu opened at the middle of the user list.
bool ShowMenuOn(IUserItem* user)
{
    RECT list{};
    GetWindowRect(GetDlgItem(g_pRoom->GetWindowHandle(), IDC_ROOM_USER_LIST), &list);
    return user != nullptr && View()->ShowUserMenu(user, list.left + 20, list.top + 40);
}

// Opens the sub-level headed by the text as a press on its entry does.
void OpenSubLevel(const char* text)
{
    HWND panel = FindWindowA("UserMenu_Class", nullptr);
    tagUserMenuContext context;
    const DWORD menuUser = View()->GetCommands().GetMenuUserID();
    context.pLocalUser = View()->GetUserManager().GetUserItemAt(0)->GetUserRecord();
    context.pMenuUser = View()->GetUserManager().FindUserItemByID(menuUser)->GetUserRecord();
    context.wServerType = View()->GetServerType();
    context.Place = enMenuPlace::UserList;
    int y = 3;
    for (const tagUserMenuEntry& entry : BuildUserMenuEntries(context)) {
        if (entry.nDepth != 0) continue;
        if (entry.strText == text) break;
        y += (entry.dwFlags & USERMENU_SEPARATOR) != 0 ? 2 : 23;
    }
    SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(260, y + 11));
}

void Command(UINT id, UINT code = BN_CLICKED)
{
    HWND window = g_pRoom->GetWindowHandle();
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(GetDlgItem(window, int(id))));
}

// The room, logged on, and the dialogs its commands open over the demo
// room's users, the second of them the menu's; with every manager right.
bool OpenDialog(UINT command, const std::function<void(CRoomDialogCommands&)>& then = {})
{
    if (!OpenRoom() || !LogOn()) return false;
    static CClientUserManager users{GetGlobalRoomLobby().GetUserItemPool()};
    g_pSceneUsers = &users;
    const tagDemoRoom demo = MakeDemoRoom();
    for (const tagRoomUserRecord& user : demo.Users) users.AddUserItem(&user);
    auto* room = dynamic_cast<CRoomViewItem*>(g_pRoom);
    tagRoomDialogLinks links;
    links.hRoomView = room->GetWindowHandle();
    links.pUserManager = &users;
    links.pGlobalOption = &g_GlobalOption;
    links.pLobby = &GetGlobalRoomLobby();
    links.MenuUserID = [id = demo.Users.at(1).dwUserID] { return id; };
    links.ManagerRight = [] { return DWORD(0xFFFFFFFF); };
    links.ServerType = [] { return WORD(1); };
    links.GameOption = [room] { return room->GetGameOption(); };
    links.ServerOption = [room] { return room->GetServerOption(); };
    links.IsMember = [] { return false; };
    g_pDialogs = std::make_unique<CRoomDialogCommands>(std::move(links));
    g_pDialogs->SetColumnData(demo.Columns.data(), WORD(demo.Columns.size()));
    if (!g_pDialogs->OnCommand(command)) return false;
    if (then) then(*g_pDialogs);
    return true;
}

std::map<std::string, std::function<bool()>>& Scenes()
{
    static std::map<std::string, std::function<bool()>> scenes = {
        {"room", [] { return OpenRoom() && LogOn(); }},
        {"collapsed",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             Command(IDC_ROOM_VERTICAL_SPLITTER, SPLIT_NOTIFY_CLICK);
             return true;
         }},
        {"chatlayout",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             Command(IDC_ROOM_CHAT_LAYOUT);
             return true;
         }},
        {"chatlayoutsaved",
         [] {
             // The account saved the chat under the tables: the room opens so.
             g_GlobalOption.m_UserProfile.m_nLayoutMode = 0;
             return OpenRoom() && LogOn() && View()->IsChatLayout();
         }},
        {"swapped",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             View()->GetChat().InsertSystemLine(kChatViewSecond, "与我有关：好友小张进入了房间");
             Command(IDC_ROOM_RELATED);
             // A later layout keeps the second view in front.
             HWND window = g_pRoom->GetWindowHandle();
             SetWindowPos(window, nullptr, 0, 0, kWidth - 40, kHeight - 40, SWP_NOZORDER);
             SetWindowPos(window, nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
             return View()->GetChat().IsChatSwapped();
         }},
        {"match", [] { return OpenRoom() && LogOn(kServerTypeMatchRoom); }},
        {"status",
         [] {
             if (!OpenRoom()) return false;
             dynamic_cast<CRoomViewItem*>(g_pRoom)->GetConnection().OnSocketConnect(0, "", nullptr);
             return true;
         }},
        {"reconnect",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             dynamic_cast<CRoomViewItem*>(g_pRoom)->GetConnection().OnSocketClose(nullptr, true);
             return true;
         }},
        {"warning",
         [] {
             return OpenDialog(1177, [](CRoomDialogCommands& dialogs) {
                 SetDlgItemTextA(dialogs.GetWarningDialog()->GetSafeHwnd(), IDC_MANAGER_WARNING_TEXT,
                                 "请注意您的言行，多次违规将被禁止游戏。");
             });
         }},
        {"rights", [] { return OpenDialog(1174); }},
        {"message",
         [] {
             return OpenDialog(1175, [](CRoomDialogCommands& dialogs) {
                 SetDlgItemTextA(dialogs.GetMessageDialog()->GetSafeHwnd(), IDC_MANAGER_MESSAGE_TEXT,
                                 "服务器将于十分钟后维护，请尽快结束游戏。");
             });
         }},
        {"roomoption", [] { return OpenDialog(1176); }},
        {"whisper", [] { return OpenDialog(1136); }},
        {"seatfinder", [] { return OpenDialog(1235); }},
        {"userfinder",
         [] {
             return OpenDialog(1047, [](CRoomDialogCommands& dialogs) {
                 const tagDemoRoom demo = MakeDemoRoom();
                 const std::string name(FieldText(demo.Users.at(1).szName));
                 SetDlgItemTextA(dialogs.GetUserWicket()->GetSafeHwnd(), IDC_FINDER_NAME, name.c_str());
                 dialogs.GetUserWicket()->FindUsers(name);
             });
         }},
        {"tablerule",
         [] {
             return OpenDialog(1053, [](CRoomDialogCommands& dialogs) {
                 CDlgTableRule* rule = dialogs.GetTableRuleDialog();
                 CWnd* member = CWnd::FromHandle(GetDlgItem(rule->GetSafeHwnd(), IDC_RULE_WITH_MEMBER));
                 rule->GetToolTip().ShowToolTip(member, 600000, nullptr);
             });
         }},
        {"password",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             EnterUsers();
             // A free chair of a locked table: the password comes first.
             // The demo's locked tables are full, so the server locks the
             // first table with a free chair, as when its player sets one.
             CTableFrame& tables = dynamic_cast<CRoomViewItem*>(g_pRoom)->GetTableFrame();
             for (WORD table = 0; table < tables.GetTableCount(); ++table) {
                 for (WORD chair = 0; chair < tables.GetChairCount(); ++chair) {
                     if (tables.GetChairUser(table, chair) != nullptr) continue;
                     if (!tables.IsTableLocked(table)) {
                         const BYTE playing = tables.IsTablePlaying(table) ? 1 : 0;
                         if (!Read(4, 101, RoomRecordBytes(tagTableStatusNotice{table, 0, playing, 1}))) return false;
                     }
                     PostMessageA(g_pRoom->GetWindowHandle(), WM_ROOM_CHAIR_CLICK, table, chair);
                     return true;
                 }
             }
             return false;
         }},
        {"seatrefused",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             EnterUsers();
             const char text[] = "抱歉，此位置已经有人了，请选择其他位置！";
             return Read(2, 103, RoomBytes(text, text + sizeof(text)));
         }},
        {"usermenu",
         [] {
             if (!OpenRoom() || !LogOn() || !EnterManagedUsers() || !ShowMenuOn(OtherSeatedUser())) return false;
             OpenSubLevel("用户管理");
             return true;
         }},
        {"usermenuself",
         [] {
             return OpenRoom() && LogOn() && EnterManagedUsers() &&
                    ShowMenuOn(View()->GetUserManager().GetUserItemAt(0));
         }},
        {"portalmenu",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             // Tracked once the scene has started: the menu runs its own loop.
             PostMessageA(g_pRoom->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(IDC_ROOM_TOOL_GREEN_CHANNEL, BN_CLICKED), 0);
             return true;
         }},
        {"signpicker",
         [] {
             if (!OpenRoom() || !LogOn()) return false;
             // Twelve signs, more than the list shows: the bar appears.
             static tagRoomUserRecord user{};
             static tagSignItem signs[12]{};
             user.wSignID = 2;
             for (WORD n = 1; n <= 12; ++n) {
                 signs[n - 1].wSignID = n;
                 signs[n - 1].wKind = 1;
                 std::snprintf(signs[n - 1].szName, sizeof(signs[n - 1].szName), "标志%d", n);
                 const DWORD id = DWORD(n) | 0x10000;
                 std::memcpy(user.cbDataBlock + 4 * (n - 1), &id, 4);
             }
             static CSymbolDlg dialog(user, CUserListImages::GetSignImageList(), g_pRoom->GetWindowHandle());
             for (const tagSignItem& sign : signs) dialog.AddSignItem(&sign);
             if (!dialog.Create(g_pRoom->GetWindowHandle())) return false;
             ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
             HWND list = dialog.GetSymbolCtrl().GetSafeHwnd();
             SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(60, 3 * 22 + 11));
             return true;
         }},
        {"invite",
         [] {
             if (!OpenRoom() || !LogOn() || !EnterManagedUsers()) return false;
             IUserItem* other = OtherSeatedUser(true);
             if (other == nullptr) return false;
             const tagRoomUserRecord* record = other->GetUserRecord();
             RoomBytes invite = RoomRecordBytes(tagUserInvite{record->wTableID, record->dwUserID});
             return Read(2, 300, invite);
         }},
        {"download",
         [] {
             if (!OpenRoom("NoTables.exe")) return false;
             Read(1, 100, {});
             tagRoomConfig config{};
             config.wTableCount = 4;
             config.wChairCount = 4;
             Read(3, 100, RoomRecordBytes(config));
             return true;
         }},
    };
    return scenes;
}

}  // namespace

// A scene, its loop and the room's close.
static int RunScene(const std::string& scene, const char* readyFile, const char* doneFile)
{
    WatchSceneFiles(readyFile, doneFile, Quit);
    int result = Scenes().at(scene)() ? 0 : 1;
    if (result == 0) RunLoop();
    Quit();
    return result;
}

int main(int argc, char** argv)
{
    std::vector<std::string> names;
    for (const auto& scene : Scenes()) names.push_back(scene.first);
    const char* every = EveryScenesFolder(argc, argv);
    if (every == nullptr) {
        if (int end = CheckSceneCall(argc, argv, names); end >= 0) {
            if (end != 0)
                std::fprintf(stderr, "usage: room_view_scenes --list | --all <folder> | <scene> <ready file> <done file>\n");
            return end;
        }
    }
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    CSkinRecordFile record;
    CSkinAttribute::LoadSkinAttribute(&record, false);
    int result = every != nullptr ? RunEveryScene(names, every, RunScene) : RunScene(argv[1], argv[2], argv[3]);
    UninitSkinUi();
    return result;
}

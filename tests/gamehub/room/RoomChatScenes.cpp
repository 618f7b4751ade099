// Scenes of the room's chat on the room host (the views, the bar and the
// input under the user list):
//   chat          a conversation: a member's line with a prefix, a regular
//                 player's, a newcomer's grey line, a whisper, an action, the
//                 enter and leave notices, the rate limit's line
//   chathistory   the command button's history menu open
//   chatprefix    the prefix menu open, the selected prefix marked
//   chatsettings  the settings menu open
//   chatviewmenu  the first view's menu open with its special actions
//   chatcolour    the colour picker open
//   chatemoticon  the emoticon picker open
#include "RoomChatScenes.h"

#include "ChatHost.h"
#include "ChatLines.h"
#include "RoomSession.h"
#include "RoomTemplateIds.h"
#include "SceneWatch.h"
#include "ShellObjects.h"
#include "UserProfile.h"
#include "WindowMessages.h"

namespace {

constexpr DWORD kMe = 1, kBob = 2, kNewbie = 3, kPal = 4, kStar = 5, kLeaver = 6;

void SetUpProfile()
{
    CUserProfile& profile = g_GlobalOption.m_UserProfile;
    profile.CreateChatComponents();
    IChatElementContainer* commands = profile.GetChatCommandContainer();
    IChatElementContainer* prefixes = profile.GetChatPrefixContainer();
    commands->RemoveAllElements();
    prefixes->RemoveAllElements();
    const tagChatElement actions[] = {{1, "hug", "%1热情地拥抱了%2", "%1抱了抱自己"},
                                      {1, "wave", "%1向%2挥手", "%1挥了挥手"},
                                      {1, "bow", "%1向%2鞠躬", "%1鞠了一躬"}};
    for (const tagChatElement& action : actions) commands->AddElement(&action);
    const tagChatElement marks[] = {{1, "喊", "<c=#FF0000>【喊】", ""}, {1, "笑", "<c=#008000>(^_^)", ""}};
    for (const tagChatElement& mark : marks) prefixes->AddElement(&mark);
    profile.m_CommandHistory = {"hug", "wave", "bow"};
    profile.m_nPrefixIndex = 0;
}

// Another player's line as the room server passes it on.
void Receive(CChatHost& host, const tagRoomUserRecord& from, DWORD target, bool whisper, const std::string& line)
{
    const RoomBytes message = BuildUserChat(from.dwUserID, target, whisper, line);
    host.m_Chat->OnUserChat(message.data(), WORD(message.size()));
}

bool OpenChat(CChatHost& host)
{
    SetUpProfile();
    tagDemoRoom room = MakeDemoRoom();
    room.Users.clear();
    room.dwLocalUserID = kMe;
    if (!host.Create(1280, 800, true) || !host.OpenRoom(room) || !host.CreateChat()) return false;
    host.m_Site.dwLocalUserID = kMe;
    host.m_Site.dwNow = 100000;
    const tagRoomUserRecord users[] = {ChatUser(kMe, "me", 1, 0),          ChatUser(kBob, "bob", 0, 300),
                                       ChatUser(kNewbie, "newbie", 0, 12), ChatUser(kPal, "pal", 0, 150, 1),
                                       ChatUser(kStar, "star", 1, 900),    ChatUser(kLeaver, "leaver", 0, 40)};
    for (const tagRoomUserRecord& user : users) host.AddUser(user);
    host.FinishLogon();
    return true;
}

const tagRoomUserRecord& Record(CChatHost& host, DWORD userId)
{
    return *host.m_UserManager.FindUserItemByID(userId)->GetUserRecord();
}

// A notice in the views the room's session writes it to (a serving room).
void ShowNotice(CChatHost& host, DWORD userId, bool enter)
{
    const tagRoomUserRecord& user = Record(host, userId);
    const BYTE views = NoticeViews(user, &Record(host, kMe), false, false, RoomStatusServing, false);
    const std::string markup = enter ? EnterNotice(user) : LeaveNotice(user);
    for (int i = 0; i < 2; ++i)
        if (views & (i == 0 ? kChatViewFirst : kChatViewSecond)) host.m_Proxies[i]->InsertMarkup(markup.c_str(), "");
}

void Converse(CChatHost& host)
{
    CRoomChat& chat = *host.m_Chat;
    const std::string font = g_GlobalOption.m_UserProfile.GetChatFontTag();
    ShowNotice(host, kPal, true);
    chat.SendUserChat(0, "大家好，很高兴见到各位！", false);
    const auto say = [&](DWORD from, DWORD to, const char* prefix, const char* text) {
        const tagRoomUserRecord& user = Record(host, from);
        const tagRoomUserRecord* whisper = to != 0 ? &Record(host, to) : nullptr;
        Receive(host, user, to, whisper != nullptr, ComposeUserChat(user, whisper, prefix, font, text).strSend);
    };
    say(kStar, 0, "<c=#008000>(^_^)", "欢迎欢迎！");
    say(kBob, 0, "", "快点吧我等的花儿也谢了");
    say(kNewbie, 0, "", "我是新来的，请多指教");
    say(kPal, kMe, "", "晚上一起打一局？");
    const tagRoomUserRecord& star = Record(host, kStar);
    Receive(host, star, kMe, false,
            ComposeChatAction(star, font, "star的昵称[star]热情地拥抱了me的昵称[me]").strSend);
    ShowNotice(host, kLeaver, false);
    for (int i = 0; i < 6; ++i) {
        host.m_Site.dwNow += 500;
        host.m_Input.SetWindowText("再来一局");
        host.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOM_SEND, BN_CLICKED), 0);
    }
}

void CloseMenu()
{
    EndMenu();
}

// The conversation, then what the command posts to the host.
int SceneWith(UINT id, UINT code, const char* ready, const char* done)
{
    CChatHost host;
    if (!OpenChat(host)) return 1;
    WatchSceneFiles(ready, done, CloseMenu);
    Converse(host);
    if (id != 0) host.PostMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    RunSceneLoop();
    return 0;
}

int SceneViewMenu(const char* ready, const char* done)
{
    CChatHost host;
    if (!OpenChat(host)) return 1;
    WatchSceneFiles(ready, done, CloseMenu);
    Converse(host);
    RECT view{};
    GetWindowRect(host.m_Views[0].GetSafeHwnd(), &view);
    SetCursorPos(view.left + 40, view.top + 60);
    host.PostMessage(WM_ROOM_CHAT_MENU, 0, 0);
    // The special actions' pop-up opened (the third entry, past the grey copy).
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT}) host.PostMessage(WM_KEYDOWN, key, 0);
    RunSceneLoop();
    return 0;
}

}  // namespace

const std::map<std::string, ChatScene>& ChatScenes()
{
    static std::map<std::string, ChatScene> scenes;
    if (!scenes.empty()) return scenes;
    scenes["chat"] = [](const char* r, const char* d) { return SceneWith(0, 0, r, d); };
    scenes["chathistory"] = [](const char* r, const char* d) {
        return SceneWith(IDC_ROOM_COMMAND, DROP_NOTIFY_DROP, r, d);
    };
    scenes["chatprefix"] = [](const char* r, const char* d) {
        return SceneWith(IDC_ROOM_PREFIX, DROP_NOTIFY_DROP, r, d);
    };
    scenes["chatsettings"] = [](const char* r, const char* d) { return SceneWith(IDC_ROOM_OPTION, 0, r, d); };
    scenes["chatviewmenu"] = SceneViewMenu;
    scenes["chatcolour"] = [](const char* r, const char* d) {
        return SceneWith(IDC_ROOM_CHAT_TOOL_COLOR, 0, r, d);
    };
    scenes["chatemoticon"] = [](const char* r, const char* d) { return SceneWith(IDC_ROOM_EXPRESSION, 0, r, d); };
    return scenes;
}

// The room's chat under Wine on the room host: the send button and its
// limit, the lines sent (recorded) and shown (EM_GETTEXTEX), chat actions,
// received chat routed to the views, the chat target, and the
// chat bar's and the view's menus answered by keys.
#include "ChatHost.h"
#include "ChatLines.h"
#include "ColourPopup.h"
#include "PortalAddress.h"
#include "RoomTemplateIds.h"
#include "RoomWindowsFixture.h"
#include "ShellObjects.h"
#include "UserProfile.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kMe = 1, kBob = 2, kNewbie = 3, kPal = 4, kFoe = 5, kGone = 9;

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class RoomChat : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartStagedSkin();
        g_GlobalOption.m_UserProfile.CreateChatComponents();
    }
    static void TearDownTestSuite() { UninitSkinUi(); }

    void SetUp() override
    {
        CUserProfile& profile = g_GlobalOption.m_UserProfile;
        profile.GetChatCommandContainer()->RemoveAllElements();
        profile.GetChatPrefixContainer()->RemoveAllElements();
        tagChatElement hug{0, "hug", "%1抱了抱%2", "%1抱了抱自己"};
        profile.GetChatCommandContainer()->AddElement(&hug);
        tagChatElement shout{0, "喊", "<c=#FF0000>【喊】", ""};
        profile.GetChatPrefixContainer()->AddElement(&shout);
        profile.m_CommandHistory = {"hug"};
        profile.m_nPrefixIndex = -1;
        profile.m_dwChatFilter = 0;

        m_Host = std::make_unique<CChatHost>();
        ASSERT_TRUE(m_Host->Create(1000, 700, true));
        tagDemoRoom room = MakeDemoRoom();
        room.Users.clear();
        room.dwLocalUserID = kMe;
        ASSERT_TRUE(m_Host->OpenRoom(room));
        ASSERT_TRUE(m_Host->CreateChat());
        m_Host->m_Site.dwLocalUserID = kMe;
        m_Host->m_Site.dwNow = 100000;
        Add(ChatUser(kMe, "me", 1, 0));
        Add(ChatUser(kBob, "bob", 0, 100));
        Add(ChatUser(kNewbie, "newbie", 0, 99));
        Add(ChatUser(kPal, "pal", 0, 5, USER_RELATION_FRIEND));
        Add(ChatUser(kFoe, "foe", 0, 5, USER_RELATION_DETEST));
        Pump();
    }
    void TearDown() override
    {
        m_Host->DestroyWindow();
        m_Host.reset();
    }

    void Add(const tagRoomUserRecord& user) { m_Host->AddUser(user); }
    const tagRoomUserRecord* Record(DWORD userId)
    {
        IUserItem* user = m_Host->m_UserManager.FindUserItemByID(userId);
        return user != nullptr ? user->GetUserRecord() : nullptr;
    }
    CRoomChat& Chat() { return *m_Host->m_Chat; }
    CRecordingChatSite& Site() { return m_Host->m_Site; }
    HWND Window() { return m_Host->GetSafeHwnd(); }
    void Command(UINT id, UINT code = BN_CLICKED)
    {
        SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(id, code), 0);
        Pump();
    }
    void Type(const char* text) { SetWindowTextA(m_Host->m_Input.GetSafeHwnd(), text); }
    // Keys for the menu that the next command pops up.
    void Keys(std::initializer_list<WPARAM> keys)
    {
        for (WPARAM key : keys) PostMessageA(Window(), WM_KEYDOWN, key, 0);
    }
    std::string View(int view) { return m_Host->ViewText(view); }
    RoomBytes Sent(std::size_t at) { return RoomBytes(Site().sent.at(at).begin(), Site().sent.at(at).end()); }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    std::unique_ptr<CChatHost> m_Host;
};

TEST_F(RoomChat, SixQuickSendsSendFiveThenRestSixtySecondsAndTheCountStartsAgain)
{
    const std::string pause60 = CChatRateLimiter::PauseText(60), pause30 = CChatRateLimiter::PauseText(30);
    for (int i = 0; i < 6; ++i) {
        Site().dwNow = 100000 + DWORD(i) * 1000;
        Type(("line " + std::to_string(i)).c_str());
        Command(IDC_ROOM_SEND);
    }
    ASSERT_EQ(Site().sent.size(), 5u);
    EXPECT_EQ(m_Host->InputText(), "line 5") << "the refused line stays in the input";
    Site().dwNow = 105000 + 30000;
    Command(IDC_ROOM_SEND);
    EXPECT_EQ(Site().sent.size(), 5u);
    for (int view = 0; view < 2; ++view) {
        EXPECT_EQ(Count(View(view), pause60), 1u) << view;
        EXPECT_EQ(Count(View(view), pause30), 1u) << view;
        EXPECT_EQ(Count(View(view), "说道："), 5u) << view;
    }
    Site().dwNow = 105000 + 60000;
    Command(IDC_ROOM_SEND);
    ASSERT_EQ(Site().sent.size(), 6u);
    tagReceivedChat last;
    ASSERT_TRUE(ReadUserChat(Sent(5).data(), Sent(5).size(), last));
    EXPECT_NE(last.strText.find("line 5"), std::string::npos);
    EXPECT_TRUE(m_Host->InputText().empty());
    // The count began again: four more quick sends go out.
    for (int i = 1; i <= 4; ++i) {
        Site().dwNow = 165000 + DWORD(i) * 1000;
        Type("again");
        Command(IDC_ROOM_SEND);
    }
    EXPECT_EQ(Site().sent.size(), 10u);
}

TEST_F(RoomChat, TheLineSentAndShownForEachTargetAndWhisper)
{
    const tagRoomUserRecord me = ChatUser(kMe, "me", 1, 0), bob = ChatUser(kBob, "bob", 0, 100);
    const std::string font = g_GlobalOption.m_UserProfile.GetChatFontTag();
    struct {
        const char* name;
        DWORD target;
        DWORD selected;  // the list's selected row overrides the target
        bool whisper;
        const char* text;
        DWORD sentTarget;
        const tagRoomUserRecord* whisperTo;
        const char* shown;
    } cases[] = {
        {"to the room", 0, 0, false, "大家好", 0, nullptr, "me的昵称[me]说道：大家好"},
        {"whispered to bob", kBob, 0, true, "hi", kBob, &bob, "你悄悄对bob的昵称[bob]说道：hi"},
        {"the selected row wins", kPal, kBob, true, "hi", kBob, &bob, "你悄悄对bob的昵称[bob]说道：hi"},
        {"whisper to a user who left", kGone, 0, true, "hi", kGone, nullptr, "me的昵称[me]说道：hi"},
        {"two backquotes alone", 0, 0, false, "``", 0, nullptr, "me的昵称[me]说道：``"},
    };
    for (const auto& c : cases) {
        Site().sent.clear();
        Chat().SetChatTarget(nullptr);
        if (c.target != 0 && c.target != kGone) Chat().SetChatTarget(Record(c.target));
        if (c.target == kGone) {
            Chat().SendUserChat(kGone, c.text, c.whisper);
        } else {
            m_Host->SelectUser(c.selected);
            if (Chat().IsWhisper() != c.whisper) Command(IDC_ROOM_PRIVATE);
            Type(c.text);
            Site().dwNow += 5000;
            Command(IDC_ROOM_SEND);
        }
        ASSERT_EQ(Site().sent.size(), 1u) << c.name;
        const tagChatLines lines = ComposeUserChat(me, c.whisperTo, "", font, c.text);
        EXPECT_EQ(Sent(0), BuildUserChat(kMe, c.sentTarget, c.whisper, lines.strSend)) << c.name;
        for (int view = 0; view < 2; ++view) EXPECT_NE(View(view).find(c.shown), std::string::npos) << c.name << view;
    }
}

TEST_F(RoomChat, ActionsAreSentByNameAndRefusedToNewcomers)
{
    Type("``hug");
    m_Host->SelectUser(kBob);
    Command(IDC_ROOM_SEND);
    ASSERT_EQ(Site().sent.size(), 1u);
    tagReceivedChat sent;
    ASSERT_TRUE(ReadUserChat(Sent(0).data(), Sent(0).size(), sent));
    EXPECT_EQ(sent.dwTargetUserID, kBob);
    EXPECT_FALSE(sent.bWhisper);
    EXPECT_NE(sent.strText.find("me的昵称[me]抱了抱bob的昵称[bob]"), std::string::npos) << sent.strText;
    EXPECT_NE(View(1).find("me的昵称[me]:"), std::string::npos);
    // A history entry as the user menu sends it (its name alone), to oneself.
    EXPECT_TRUE(Chat().SendChatAction("hug", kMe));
    ASSERT_EQ(Site().sent.size(), 2u);
    ASSERT_TRUE(ReadUserChat(Sent(1).data(), Sent(1).size(), sent));
    EXPECT_NE(sent.strText.find("me的昵称[me]抱了抱自己"), std::string::npos) << sent.strText;
    // An unknown action sends nothing.
    EXPECT_FALSE(Chat().SendChatAction("``wave", kBob));
    EXPECT_EQ(Site().sent.size(), 2u);

    Site().dwLocalUserID = kNewbie;
    EXPECT_TRUE(Chat().SendChatAction("``hug", kBob));
    EXPECT_EQ(Site().sent.size(), 2u);
    EXPECT_NE(View(0).find(ChatActionRefusedText(kPortalAddress)), std::string::npos);
    EXPECT_NE(View(1).find(ChatActionRefusedText(kPortalAddress)), std::string::npos);
    // He may still talk, in grey.
    EXPECT_TRUE(Chat().SendUserChat(0, "hello", false));
    ASSERT_EQ(Site().sent.size(), 3u);
    ASSERT_TRUE(ReadUserChat(Sent(2).data(), Sent(2).size(), sent));
    EXPECT_NE(sent.strText.find(std::string(kChatHeadOther) + "hello"), std::string::npos) << sent.strText;
}

TEST_F(RoomChat, ReceivedChatGoesToItsViews)
{
    struct {
        DWORD sender, target;
        const char* text;
        bool first, second;
    } cases[] = {
        {kBob, 0, "from bob to all", true, false},
        {kBob, kMe, "bob whispers to me", true, true},
        {kPal, 0, "from my friend", true, true},
        {kFoe, kMe, "from the disliked", false, false},
        {kGone, 0, "from nobody here", false, false},
        {kBob, kGone, "to nobody here", false, false},
        {kMe, 0, "my own echo", false, false},
    };
    for (const auto& c : cases) {
        const RoomBytes message = BuildUserChat(c.sender, c.target, c.target != 0, c.text);
        EXPECT_TRUE(Chat().OnUserChat(message.data(), WORD(message.size())));
    }
    RoomBytes bad = BuildUserChat(kBob, 0, false, "bad size");
    bad.push_back(0);
    EXPECT_FALSE(Chat().OnUserChat(bad.data(), WORD(bad.size())));
    const std::string first = View(0), second = View(1);
    for (const auto& c : cases) {
        EXPECT_EQ(first.find(c.text) != std::string::npos, c.first) << c.text;
        EXPECT_EQ(second.find(c.text) != std::string::npos, c.second) << c.text;
    }
    EXPECT_EQ(first.find("bad size"), std::string::npos);
}

TEST_F(RoomChat, TheChatTargetSetAndClearedFromTheListAndALink)
{
    EXPECT_TRUE(Chat().SetChatTarget(Record(kBob)));
    EXPECT_EQ(Chat().GetChatTargetID(), kBob);
    EXPECT_EQ(Chat().GetChatTargetName(), "bob");
    EXPECT_EQ(m_Host->InputText(), "bob的昵称[bob],");
    EXPECT_TRUE(Chat().SetChatTarget(nullptr));
    EXPECT_EQ(Chat().GetChatTargetID(), 0u);
    EXPECT_TRUE(Chat().GetChatTargetName().empty());

    // A double click on another user's row.
    m_Host->SelectUser(kPal);
    NMHDR click{m_Host->m_UserList.GetSafeHwnd(), UINT_PTR(CRoomHost::kUserListId), UINT(NM_DBLCLK)};
    SendMessageA(Window(), WM_NOTIFY, click.idFrom, LPARAM(&click));
    EXPECT_EQ(Chat().GetChatTargetID(), kPal);

    // A link in the first view: the name between its brackets.
    const RoomBytes line = BuildUserChat(kBob, 0, false, "<c=#0000FF>bob的昵称[<a>bob</a>]说道：hi\n");
    ASSERT_TRUE(Chat().OnUserChat(line.data(), WORD(line.size())));
    FINDTEXTEXA find{{0, -1}, "bob]", {0, 0}};
    const LRESULT found = SendMessageA(m_Host->m_Views[0].GetSafeHwnd(), EM_FINDTEXTEX, FR_DOWN, LPARAM(&find));
    ASSERT_GE(found, 0);
    ENLINK link{};
    link.nmhdr = {m_Host->m_Views[0].GetSafeHwnd(), IDC_ROOM_CHAT_MESSAGE, UINT(EN_LINK)};
    link.chrg = {LONG(found), LONG(found) + 3};
    std::vector<std::string> menus;
    Chat().SetUserMenuCall([&](IUserItem* user, int, int) {
        menus.push_back(user != nullptr ? user->GetUserName() : "gone");
    });
    link.msg = WM_LBUTTONDBLCLK;
    SendMessageA(Window(), WM_NOTIFY, link.nmhdr.idFrom, LPARAM(&link));
    EXPECT_EQ(Chat().GetChatTargetID(), kBob);
    link.msg = WM_LBUTTONDOWN;
    m_Host->SelectUser(0);
    SendMessageA(Window(), WM_NOTIFY, link.nmhdr.idFrom, LPARAM(&link));
    EXPECT_EQ(m_Host->m_UserList.FindUserRow(m_Host->m_UserManager.FindUserItemByID(kBob)),
              m_Host->m_UserList.GetSelectedItem());
    link.msg = WM_RBUTTONDOWN;
    SendMessageA(Window(), WM_NOTIFY, link.nmhdr.idFrom, LPARAM(&link));
    EXPECT_TRUE(menus.empty()) << "the menu waits for the notification to return";
    Pump();
    EXPECT_EQ(menus, (std::vector<std::string>{"bob"}));
}

TEST_F(RoomChat, ThePrefixMenuSelectsForAllowedUsersOnly)
{
    CUserProfile& profile = g_GlobalOption.m_UserProfile;
    Keys({VK_DOWN, VK_RETURN});
    Command(IDC_ROOM_PREFIX, DROP_NOTIFY_DROP);
    EXPECT_EQ(profile.m_nPrefixIndex, 0);
    EXPECT_EQ(profile.GetCurrentPrefix(), "<c=#FF0000>【喊】");
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    Command(IDC_ROOM_PREFIX, DROP_NOTIFY_DROP);
    EXPECT_EQ(profile.m_nPrefixIndex, -1) << "无前缀";

    Site().dwLocalUserID = kNewbie;
    Keys({VK_DOWN, VK_RETURN});
    Command(IDC_ROOM_PREFIX, DROP_NOTIFY_DROP);
    EXPECT_EQ(profile.m_nPrefixIndex, -1);
    EXPECT_NE(View(0).find(ChatPrefixRefusedText(kPortalAddress)), std::string::npos);
    Keys({VK_ESCAPE});
    Command(IDC_ROOM_PREFIX, DROP_NOTIFY_DROP);
    EXPECT_EQ(Count(View(0), ChatPrefixRefusedText(kPortalAddress)), 1u) << "escape chooses nothing";
}

TEST_F(RoomChat, TheHistoryMenuActsToTheTargetAndTheViewMenuClears)
{
    Chat().SetChatTarget(Record(kBob));
    Keys({VK_DOWN, VK_RETURN});
    Command(IDC_ROOM_COMMAND, DROP_NOTIFY_DROP);
    ASSERT_EQ(Site().sent.size(), 1u);
    tagReceivedChat sent;
    ASSERT_TRUE(ReadUserChat(Sent(0).data(), Sent(0).size(), sent));
    EXPECT_EQ(sent.dwTargetUserID, kBob);
    EXPECT_FALSE(View(0).empty());

    // The view's right click; its menu: copy (grey), special actions > clear.
    NMHDR right{m_Host->m_Views[0].GetSafeHwnd(), IDC_ROOM_CHAT_MESSAGE, CSkinRichEdit::kRightClickCode};
    SendMessageA(Window(), WM_NOTIFY, right.idFrom, LPARAM(&right));
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    Pump();
    EXPECT_TRUE(View(0).empty());
    EXPECT_TRUE(View(1).empty());

    // Not in match rooms.
    Chat().SendUserChat(0, "still here", false);
    Site().bMatchRoom = true;
    SendMessageA(Window(), WM_NOTIFY, right.idFrom, LPARAM(&right));
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    Pump();
    EXPECT_NE(View(0).find("still here"), std::string::npos);
}

// The menus' loops dispatch every message, the frame's release of the room
// among them: a room let go inside one takes no choice.
CRecordingChatSite* g_pLetGoSite = nullptr;
HWND g_hLetGoKeys = nullptr;
std::vector<WPARAM> g_LetGoKeys;

// Fires inside the menu's loop: the room goes, then the keys choose.
void CALLBACK LetGoInsideTheMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    g_pLetGoSite->LetGoRoom();
    for (WPARAM key : g_LetGoKeys) PostMessageA(g_hLetGoKeys, WM_KEYDOWN, key, 0);
}

TEST_F(RoomChat, ARoomLetGoInsideAMenuTakesNoChoice)
{
    Chat().SetChatTarget(Record(kBob));
    g_pLetGoSite = &Site();
    g_hLetGoKeys = Window();
    g_LetGoKeys = {VK_DOWN, VK_RETURN};
    SetTimer(nullptr, 0, 50, LetGoInsideTheMenu);
    Command(IDC_ROOM_COMMAND, DROP_NOTIFY_DROP);
    EXPECT_TRUE(Site().sent.empty()) << "the history's action";
    EXPECT_TRUE(View(0).empty());

    Chat().SendUserChat(0, "still here", false);
    ASSERT_FALSE(View(0).empty());
    NMHDR right{m_Host->m_Views[0].GetSafeHwnd(), IDC_ROOM_CHAT_MESSAGE, CSkinRichEdit::kRightClickCode};
    SendMessageA(Window(), WM_NOTIFY, right.idFrom, LPARAM(&right));
    g_LetGoKeys = {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN};  // special actions > clear
    SetTimer(nullptr, 0, 50, LetGoInsideTheMenu);
    Pump();
    EXPECT_NE(View(0).find("still here"), std::string::npos) << "the view menu's clear";
}

TEST_F(RoomChat, WhisperSwapEmoticonAndColour)
{
    Command(IDC_ROOM_PRIVATE);
    EXPECT_TRUE(Chat().IsWhisper());
    Command(IDC_ROOM_PRIVATE);
    EXPECT_FALSE(Chat().IsWhisper());

    RECT before{};
    GetWindowRect(m_Host->m_Views[0].GetSafeHwnd(), &before);
    Command(IDC_ROOM_RELATED);
    EXPECT_TRUE(Chat().IsChatSwapped());
    EXPECT_TRUE(IsWindowVisible(m_Host->m_Views[1].GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(m_Host->m_Views[0].GetSafeHwnd()));
    RECT after{};
    GetWindowRect(m_Host->m_Views[1].GetSafeHwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    Command(IDC_ROOM_RELATED);
    EXPECT_TRUE(IsWindowVisible(m_Host->m_Views[0].GetSafeHwnd()));

    Type("看");
    Command(IDC_ROOM_EXPRESSION);
    ASSERT_NE(Chat().GetExpression(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Chat().GetExpression()->GetExpressionHwnd()));
    SendMessageA(Window(), WM_EXPRESSION_CHOSEN, 2, 2);
    EXPECT_EQ(m_Host->InputText(), "看/:03");

    g_GlobalOption.m_crChatTX = CColourPopup::GetColour(0);
    const int pickers = CColourPopup::LiveCount();
    Command(IDC_ROOM_CHAT_TOOL_COLOR);
    EXPECT_EQ(CColourPopup::LiveCount(), pickers + 1);
    HWND picker = GetCapture();
    ASSERT_NE(picker, nullptr);
    // From no hot cell: the default cell, the first box, the second.
    for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}) SendMessageA(picker, WM_KEYDOWN, key, 0);
    Pump();
    EXPECT_EQ(g_GlobalOption.m_crChatTX, CColourPopup::GetColour(1));
    EXPECT_EQ(CColourPopup::LiveCount(), pickers);
}

}  // namespace

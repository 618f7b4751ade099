// The room's chat under Wine on the room host: the send button and its
// limit, the lines sent (recorded) and shown (EM_GETTEXTEX), chat actions,
// received chat routed to the views, the chat target, the chat bar's, the
// view's and a link's menus read while open and answered by keys, and the
// command and prefix dialogs answered by a script.
#include "ChatHost.h"
#include "ChatLines.h"
#include "ColourPopup.h"
#include "FileDialog.h"
#include "FramekitIds.h"
#include "../../../framekit/DialogScript.h"
#include "PortalAddress.h"
#include "RoomTemplateIds.h"
#include "RoomWindowsFixture.h"
#include "ShellObjects.h"
#include "UserProfile.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <richedit.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// User ids for the fixture's users. SetUp adds every one of them except kGone, so kGone stands for
// a user who is not in the room, whether as sender, target or whisper partner.
constexpr DWORD kMe = 1, kBob = 2, kNewbie = 3, kPal = 4, kFoe = 5, kGone = 9;

// Counts the places where part occurs in text. Overlapping ones are counted, since each search
// resumes one character past the last match: "aaa" holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

using S = CDialogScript;
// The captions that CDialogScript::On waits for. They must equal the dialogs' window titles, or a
// script step stays waiting and the timeout report fails the test.
constexpr const char* kCommandDialog = "聊天命令管理";
constexpr const char* kPrefixDialog = "前缀管理";

// The pop-up menu that opens next, read while it is open ("id text", "-" for
// a separator, "> text" for a pop-up with its entries indented below it);
// then, optionally, the room is let go (as a frame's release inside the
// menu's loop would), and the keys choose.
struct tagMenuSight {
    // Filled by DescribeMenu in menu order, with two spaces of indent per pop-up level, so a test
    // can compare the whole list at once.
    std::vector<std::string> Entries;
    // Posted to hKeysTo only after the menu has been read, so they arrive while the menu's modal
    // loop is already running and it is the loop that acts on them.
    std::vector<WPARAM> Keys;
    HWND hKeysTo = nullptr;
    // When set, the room is let go after the menu is read and before the keys are posted, so the
    // choice is handled by a room that has already been let go.
    CRecordingChatSite* pLetGo = nullptr;
    // The polling timer's id, or zero when none is pending. OnMenu and TearDown kill a leftover
    // one, for example after a right click that opened no menu, so it cannot fire in a later test.
    UINT_PTR uTimer = 0;
};
// A single global, because a timer callback set with no window receives no user data of its own.
tagMenuSight g_Menu;

// Walks the menu by position and appends one line per item. A pop-up adds its own line and then
// recurses with a deeper indent, so its entries follow it directly.
void DescribeMenu(HMENU menu, const std::string& indent, std::vector<std::string>& entries)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Longer item texts are cut to fit this buffer by GetMenuItemInfoA.
        char text[128] = "";
        MENUITEMINFOA item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = sizeof(text);
        // TRUE means i is a position, not a command id, which matches the loop over
        // GetMenuItemCount.
        GetMenuItemInfoA(menu, UINT(i), TRUE, &item);
        // Separators are tested first, since they carry no text. A pop-up is listed by its text
        // alone, because its id would not identify a choice.
        if (item.fType & MFT_SEPARATOR) {
            entries.push_back(indent + "-");
        } else if (item.hSubMenu != nullptr) {
            entries.push_back(indent + "> " + text);
            DescribeMenu(item.hSubMenu, indent + "  ", entries);
        } else {
            entries.push_back(indent + std::to_string(item.wID) + " " + text);
        }
    }
}

// An EnumThreadWindows callback. "#32768" is the system class of pop-up menu windows. Returning
// FALSE stops the enumeration at the first visible one and hands it back through found.
BOOL CALLBACK FindOpenMenu(HWND window, LPARAM found)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof(name));
    // A menu window that is not showing is passed over, so only the menu that is actually open
    // gets read.
    if (lstrcmpA(name, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Runs every 30 ms from the message loop that is dispatching while the menu is up. It finds the
// open menu, records its entries, optionally lets the room go, and then queues the keys.
void CALLBACK ReadTheMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND open = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOpenMenu, LPARAM(&open));
    // The menu has not opened yet, so the timer keeps running and this callback tries again on the
    // next tick.
    if (open == nullptr) return;  // not open yet
    // The timer is killed before reading, so the menu is described only once even if reading takes
    // longer than a tick.
    KillTimer(nullptr, g_Menu.uTimer);
    g_Menu.uTimer = 0;
    // MN_GETHMENU turns the menu window into its HMENU, which DescribeMenu needs to read the
    // items.
    DescribeMenu(HMENU(SendMessageA(open, MN_GETHMENU, 0, 0)), "", g_Menu.Entries);
    if (g_Menu.pLetGo != nullptr) g_Menu.pLetGo->LetGoRoom();
    // The keys are posted rather than sent, so they wait in the thread's queue for the menu's loop
    // after this callback returns.
    for (WPARAM key : g_Menu.Keys) PostMessageA(g_Menu.hKeysTo, WM_KEYDOWN, key, 0);
}

class RoomChat : public ::testing::Test {
protected:
    // Runs once for the suite. It starts the skin, creates the chat components of the global
    // profile, and makes any script step still waiting at its timeout an added failure rather than
    // a hang.
    static void SetUpTestSuite()
    {
        StartStagedSkin();
        g_GlobalOption.m_UserProfile.CreateChatComponents();
        CDialogScript::SetTimeoutReport([](size_t step) { ADD_FAILURE() << "script step " << step << " still waiting"; });
    }
    static void TearDownTestSuite() { UninitSkinUi(); }

    // Resets the global profile before each test, so every test sees one command and one prefix, a
    // history that holds only hug, no prefix chosen (-1) and no chat filter. The menus' and
    // dialogs' rows are then known.
    void SetUp() override
    {
        CUserProfile& profile = g_GlobalOption.m_UserProfile;
        profile.GetChatCommandContainer()->RemoveAllElements();
        profile.GetChatPrefixContainer()->RemoveAllElements();
        // The third field is used when there is a target, with %1 the sender and %2 the target.
        // The fourth is used when one acts on oneself, as the actions test shows.
        tagChatElement hug{0, "hug", "%1抱了抱%2", "%1抱了抱自己"};
        profile.GetChatCommandContainer()->AddElement(&hug);
        tagChatElement shout{0, "喊", "<c=#FF0000>【喊】", ""};
        profile.GetChatPrefixContainer()->AddElement(&shout);
        profile.m_CommandHistory = {"hug"};
        profile.m_nPrefixIndex = -1;
        profile.m_dwChatFilter = 0;

        // The host is opened as kMe. Pump then lets the work posted by the added users run before
        // the test begins.
        m_Host = std::make_unique<CChatHost>();
        ASSERT_TRUE(m_Host->OpenChat(kMe));
        Add(ChatUser(kMe, "me", 1, 0));
        Add(ChatUser(kBob, "bob", 0, 100));
        Add(ChatUser(kNewbie, "newbie", 0, 99));
        Add(ChatUser(kPal, "pal", 0, 5, USER_RELATION_FRIEND));
        Add(ChatUser(kFoe, "foe", 0, 5, USER_RELATION_DETEST));
        Pump();
    }
    void TearDown() override
    {
        // A menu that never opened, such as a right click on a name nobody has, leaves its timer
        // running. It is killed here so it cannot read a menu in the next test.
        if (g_Menu.uTimer != 0) KillTimer(nullptr, g_Menu.uTimer);
        g_Menu = tagMenuSight{};
        // The window is destroyed while m_Host still owns the object, and only then is the object
        // released.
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
    // Acts as the control with this id sending this notification, for example DROP_NOTIFY_DROP for
    // a drop button's arrow. Pump then runs whatever the handler posted.
    void Command(UINT id, UINT code = BN_CLICKED)
    {
        SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(id, code), 0);
        Pump();
    }
    // Sets the input's text directly and sends no key messages.
    void Type(const char* text) { SetWindowTextA(m_Host->m_Input.GetSafeHwnd(), text); }
    // Keys for the menu that the next command pops up.
    void Keys(std::initializer_list<WPARAM> keys)
    {
        for (WPARAM key : keys) PostMessageA(Window(), WM_KEYDOWN, key, 0);
    }
    // The next menu is read while open (g_Menu.Entries), then answered by
    // the keys, after its room was let go when asked.
    void OnMenu(std::initializer_list<WPARAM> keys, bool letGo = false)
    {
        // Any earlier sight is dropped, so Entries holds only the next menu.
        if (g_Menu.uTimer != 0) KillTimer(nullptr, g_Menu.uTimer);
        g_Menu = tagMenuSight{};
        g_Menu.Keys = keys;
        g_Menu.hKeysTo = Window();
        g_Menu.pLetGo = letGo ? &Site() : nullptr;
        // A thread timer with no window. The id returned is kept so the timer can be killed.
        g_Menu.uTimer = SetTimer(nullptr, 0, 30, ReadTheMenu);
    }
    // A right click on the user's name in a line of the first view; its
    // menu opens once the notification has returned (Pump).
    void RightClickLink(const char* name)
    {
        // The markup goes straight into the first view's proxy, without OnUserChat, so the link
        // exists whatever the routing rules would do with a received line.
        const std::string markup = std::string("<c=#0000FF>[<a>") + name + "</a>]说道：hi\n";
        m_Host->m_Proxies[0]->InsertMarkup(markup.c_str(), nullptr);
        const std::string bracketed = std::string("[") + name + "]";
        // The range {0, -1} searches the whole text, and FR_DOWN searches forward.
        FINDTEXTEXA find{{0, -1}, bracketed.c_str(), {0, 0}};
        const LRESULT found = SendMessageA(m_Host->m_Views[0].GetSafeHwnd(), EM_FINDTEXTEX, FR_DOWN, LPARAM(&find));
        ASSERT_GE(found, 0) << name;
        ENLINK link{};
        link.nmhdr = {m_Host->m_Views[0].GetSafeHwnd(), IDC_ROOM_CHAT_MESSAGE, UINT(EN_LINK)};
        link.msg = WM_RBUTTONDOWN;
        // The range leaves out both brackets: "[bob]" found at 10 gives 11..14, which covers
        // "bob".
        link.chrg = {LONG(found) + 1, LONG(found + bracketed.size()) - 1};
        SendMessageA(Window(), WM_NOTIFY, link.nmhdr.idFrom, LPARAM(&link));
        // The link's menu opens only after the notification has returned, so Pump has to run for
        // the timer and the keys to work.
        Pump();
    }
    std::string View(int view) { return m_Host->ViewText(view); }
    // at() throws when fewer messages were sent. Callers check the count first with ASSERT_EQ.
    RoomBytes Sent(std::size_t at) { return RoomBytes(Site().sent.at(at).begin(), Site().sent.at(at).end()); }
    // Drains the thread's queue without waiting and returns as soon as it is empty.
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

// Sends are one second apart from 100000. Five go out, and the sixth, at 105000, is refused. A
// retry at 135000 is refused with 30 seconds left, where the first refusal said 60. At 165000 the
// line goes out.
TEST_F(RoomChat, SixQuickSendsSendFiveThenRestSixtySecondsAndTheCountStartsAgain)
{
    // PauseText(n) is the notice for n seconds left to wait. Both texts are counted in the views.
    const std::string pause60 = CChatRateLimiter::PauseText(60), pause30 = CChatRateLimiter::PauseText(30);
    for (int i = 0; i < 6; ++i) {
        Site().dwNow = 100000 + DWORD(i) * 1000;
        Type(("line " + std::to_string(i)).c_str());
        Command(IDC_ROOM_SEND);
    }
    ASSERT_EQ(Site().sent.size(), 5u);
    EXPECT_EQ(m_Host->InputText(), "line 5") << "the refused line stays in the input";
    // Thirty seconds after the refusal, the wait still runs, so this retry shows the 30-second
    // notice and sends nothing.
    Site().dwNow = 105000 + 30000;
    Command(IDC_ROOM_SEND);
    EXPECT_EQ(Site().sent.size(), 5u);
    // Each view holds both notices once and the five lines that went out.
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
    // Each case gives the target and list row set before sending, and the bytes and shown text
    // expected after it.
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
        // The target is cleared first, so no case inherits the previous case's target.
        Chat().SetChatTarget(nullptr);
        if (c.target != 0 && c.target != kGone) Chat().SetChatTarget(Record(c.target));
        if (c.target == kGone) {
            // A user who left has no record to target, so the line is sent by id. The shown form
            // then falls back to the plain room line.
            Chat().SendUserChat(kGone, c.text, c.whisper);
        } else {
            m_Host->SelectUser(c.selected);
            // The whisper button toggles, so it is pressed only when the current state differs
            // from the case's.
            if (Chat().IsWhisper() != c.whisper) Command(IDC_ROOM_PRIVATE);
            Type(c.text);
            Site().dwNow += 5000;
            Command(IDC_ROOM_SEND);
        }
        ASSERT_EQ(Site().sent.size(), 1u) << c.name;
        // The expected bytes come from the same compose and build helpers, with an empty prefix
        // and the profile's font tag. The comparison therefore checks the target id and the
        // whisper flag that were sent.
        const tagChatLines lines = ComposeUserChat(me, c.whisperTo, "", font, c.text);
        EXPECT_EQ(Sent(0), BuildUserChat(kMe, c.sentTarget, c.whisper, lines.strSend)) << c.name;
        for (int view = 0; view < 2; ++view) EXPECT_NE(View(view).find(c.shown), std::string::npos) << c.name << view;
    }
}

TEST_F(RoomChat, ActionsAreSentByNameAndRefusedToNewcomers)
{
    // A line that starts with two backquotes names an action. Bob, the selected row, becomes its
    // target.
    Type("``hug");
    m_Host->SelectUser(kBob);
    Command(IDC_ROOM_SEND);
    ASSERT_EQ(Site().sent.size(), 1u);
    tagReceivedChat sent;
    ASSERT_TRUE(ReadUserChat(Sent(0).data(), Sent(0).size(), sent));
    EXPECT_EQ(sent.dwTargetUserID, kBob);
    EXPECT_FALSE(sent.bWhisper);
    EXPECT_NE(sent.strText.find("me的昵称[me]抱了抱bob的昵称[bob]"), std::string::npos) << sent.strText;
    // The second view shows one's own action in a shorter "name:" form.
    EXPECT_NE(View(1).find("me的昵称[me]:"), std::string::npos);
    // A history entry as the user menu sends it (its name alone), to oneself.
    EXPECT_TRUE(Chat().SendChatAction("hug", kMe));
    ASSERT_EQ(Site().sent.size(), 2u);
    ASSERT_TRUE(ReadUserChat(Sent(1).data(), Sent(1).size(), sent));
    EXPECT_NE(sent.strText.find("me的昵称[me]抱了抱自己"), std::string::npos) << sent.strText;
    // An unknown action sends nothing.
    EXPECT_FALSE(Chat().SendChatAction("``wave", kBob));
    EXPECT_EQ(Site().sent.size(), 2u);

    // The local user becomes the newcomer. The action is refused yet returns true, nothing is
    // sent, and the refusal text shows in both views.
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
    // For each sender and target, the table gives whether the line reaches each view. The whisper
    // flag is set whenever there is a target.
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
    // One extra byte breaks the size check. OnUserChat returns false and the text shows in no
    // view.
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
    // Setting a target fills the input with the target's decorated name and a comma.
    EXPECT_TRUE(Chat().SetChatTarget(Record(kBob)));
    EXPECT_EQ(Chat().GetChatTargetID(), kBob);
    EXPECT_EQ(Chat().GetChatTargetName(), "bob");
    EXPECT_EQ(m_Host->InputText(), "bob的昵称[bob],");
    EXPECT_TRUE(Chat().SetChatTarget(nullptr));
    EXPECT_EQ(Chat().GetChatTargetID(), 0u);
    EXPECT_TRUE(Chat().GetChatTargetName().empty());

    // A double click on another user's row.
    m_Host->SelectUser(kPal);
    // A double click on the user list's row targets the selected user.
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
    // "bob]" is found at the b, so found..found+3 covers "bob" without the bracket.
    link.chrg = {LONG(found), LONG(found) + 3};
    link.msg = WM_LBUTTONDBLCLK;
    SendMessageA(Window(), WM_NOTIFY, link.nmhdr.idFrom, LPARAM(&link));
    EXPECT_EQ(Chat().GetChatTargetID(), kBob);
    // A single click selects the link's user in the list rather than targeting him. The selection
    // is cleared first so that the check proves the click did it.
    link.msg = WM_LBUTTONDOWN;
    m_Host->SelectUser(0);
    SendMessageA(Window(), WM_NOTIFY, link.nmhdr.idFrom, LPARAM(&link));
    EXPECT_EQ(m_Host->m_UserList.FindUserRow(m_Host->m_UserManager.FindUserItemByID(kBob)),
              m_Host->m_UserList.GetSelectedItem());
}

// The first entry, id 0, names the link's user. A local special rank of 1 adds the privileged
// pop-up. This happens here on one's own link.
TEST_F(RoomChat, ALinksMenuNamesItsUserAndShowsPrivilegedCommandsToASpecialRank)
{
    struct {
        const char* link;
        BYTE localRank;
        std::vector<std::string> entries;
    } const cases[] = {
        {"bob", 0,
         {"0 bob的昵称[bob]", "-", "> 做动作", "  32803 编辑常用动作", "  32804 选择命令", "  -", "  32811 hug",
          "10000 对话"}},
        {"me", 1,
         {"0 me的昵称[me],澄岚会员", "-", "> 做动作", "  32803 编辑常用动作", "  32804 选择命令", "  -", "  32811 hug",
          "> 特权命令", "  33311 封IP聊天", "  33312 踢出用户", "  33313 关闭房间", "  33314 最后100条聊天记录",
          "10000 对话"}},
    };
    for (const auto& c : cases) {
        // The rank is written into the local user's record directly before each case.
        m_Host->m_UserManager.FindUserItemByID(kMe)->GetUserRecord()->cbSpecialRank = c.localRank;
        // Escape closes the menu without a choice, so nothing is sent and the target stays
        // cleared.
        OnMenu({VK_ESCAPE});
        RightClickLink(c.link);
        EXPECT_EQ(g_Menu.Entries, c.entries) << c.link;
    }
    EXPECT_TRUE(Site().sent.empty());
    EXPECT_EQ(Chat().GetChatTargetID(), 0u);
}

TEST_F(RoomChat, ALinksMenuTalksActsAndChoosesACommandForItsUser)
{
    m_Host->SelectUser(kPal);  // the link's user wins over the list's
    // From no lit entry, the first down lights the name, the second the pop-up past the separator,
    // and the third the 10000 entry.
    OnMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // 对话
    RightClickLink("bob");
    EXPECT_EQ(Chat().GetChatTargetID(), kBob);
    EXPECT_EQ(m_Host->InputText(), "bob的昵称[bob],");

    Chat().SetChatTarget(nullptr);
    // The right arrow opens the pop-up with its first entry lit. One down lights 32804, and the
    // next skips the separator to hug.
    OnMenu({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});  // 做动作 > hug
    RightClickLink("bob");
    ASSERT_EQ(Site().sent.size(), 1u);
    tagReceivedChat sent;
    ASSERT_TRUE(ReadUserChat(Sent(0).data(), Sent(0).size(), sent));
    EXPECT_EQ(sent.dwTargetUserID, kBob);
    EXPECT_NE(sent.strText.find("抱了抱bob的昵称[bob]"), std::string::npos) << sent.strText;

    CDialogScript script;
    // The command dialog's OK takes its first row, hug, and writes it with the link user's
    // decorated name into the input.
    script.Then(S::On(kCommandDialog, [](HWND dialog) { S::Press(dialog, IDOK); }));  // its first row, hug
    OnMenu({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});  // 做动作 > 选择命令
    RightClickLink("bob");
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(m_Host->InputText(), "``hug bob的昵称[bob]");
    EXPECT_EQ(Chat().GetChatTargetID(), kBob);

    // A name that is nobody's in the room opens no menu.
    Chat().SetChatTarget(nullptr);
    // No menu opens for a name that is nobody's, so the timer finds none and Entries stays empty.
    // TearDown kills the timer.
    OnMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    RightClickLink("nobody");
    EXPECT_TRUE(g_Menu.Entries.empty());
    EXPECT_EQ(Chat().GetChatTargetID(), 0u);
}

TEST_F(RoomChat, ThePrefixMenuSelectsForAllowedUsersOnly)
{
    CUserProfile& profile = g_GlobalOption.m_UserProfile;
    // A single down lights the first entry, the only prefix, so index 0. Two downs light the
    // second entry, so index -1.
    Keys({VK_DOWN, VK_RETURN});
    Command(IDC_ROOM_PREFIX, DROP_NOTIFY_DROP);
    EXPECT_EQ(profile.m_nPrefixIndex, 0);
    EXPECT_EQ(profile.GetCurrentPrefix(), "<c=#FF0000>【喊】");
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    Command(IDC_ROOM_PREFIX, DROP_NOTIFY_DROP);
    EXPECT_EQ(profile.m_nPrefixIndex, -1) << "无前缀";

    Site().dwLocalUserID = kNewbie;
    Keys({VK_DOWN, VK_RETURN});
    // The newcomer's choice is refused: the index stays -1 and the refusal shows. Escape chooses
    // nothing, so the refusal is not repeated.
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
    // The first history entry is hug, sent to the target bob.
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
    // In a match room, the clear is not taken, so the line stays.
    Site().bMatchRoom = true;
    SendMessageA(Window(), WM_NOTIFY, right.idFrom, LPARAM(&right));
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    Pump();
    EXPECT_NE(View(0).find("still here"), std::string::npos);
}

TEST_F(RoomChat, TheViewMenusChosenCommandNamesTheSelectedUserAndMakesHimTheTarget)
{
    m_Host->SelectUser(kBob);
    CDialogScript script;
    script.Then(S::On(kCommandDialog, [](HWND dialog) { S::Press(dialog, IDOK); }));
    // Four downs go past copy, the special pop-up and the used-actions pop-up to the
    // choose-command entry.
    OnMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // copy, special, used, choose
    NMHDR right{m_Host->m_Views[0].GetSafeHwnd(), IDC_ROOM_CHAT_MESSAGE, CSkinRichEdit::kRightClickCode};
    SendMessageA(Window(), WM_NOTIFY, right.idFrom, LPARAM(&right));
    Pump();
    EXPECT_TRUE(script.Finished());
    // From the view menu, the plain selected name follows the command, and that user becomes the
    // target.
    EXPECT_EQ(m_Host->InputText(), "``hug bob");
    EXPECT_EQ(Chat().GetChatTargetID(), kBob);
}

TEST_F(RoomChat, TheCommandAndPrefixButtonsOpenTheirDialogsFromTheirMainPartOnly)
{
    m_Host->SelectUser(kBob);
    struct {
        UINT button, code;
        const char* dialog;
        bool opens;
    } const cases[] = {
        {IDC_ROOM_COMMAND, DROP_NOTIFY_CLICK, kCommandDialog, true},
        {IDC_ROOM_COMMAND, BN_CLICKED, kCommandDialog, false},
        {IDC_ROOM_PREFIX, DROP_NOTIFY_CLICK, kPrefixDialog, true},
        {IDC_ROOM_PREFIX, BN_CLICKED, kPrefixDialog, false},
    };
    // Only DROP_NOTIFY_CLICK opens a dialog. For BN_CLICKED the script never sees its window, so
    // it is not finished.
    for (const auto& c : cases) {
        CDialogScript script;
        script.Then(S::On(c.dialog, [](HWND dialog) { S::Press(dialog, IDCANCEL); }));
        Command(c.button, c.code);
        EXPECT_EQ(script.Finished(), c.opens) << c.dialog << " " << c.code;
    }
    // The command dialog's choice: the selected user's name after it; the
    // chat target stays.
    CDialogScript script;
    script.Then(S::On(kCommandDialog, [](HWND dialog) { S::Press(dialog, IDOK); }));
    Command(IDC_ROOM_COMMAND, DROP_NOTIFY_CLICK);
    EXPECT_EQ(m_Host->InputText(), "``hug bob");
    // Unlike the view menu's choice, the button's dialog leaves the chat target unset.
    EXPECT_EQ(Chat().GetChatTargetID(), 0u);
}

TEST_F(RoomChat, NoPrefixChosenInTheDialogIsRefusedToAUserWhoMayNotUsePrefixes)
{
    CUserProfile& profile = g_GlobalOption.m_UserProfile;
    for (DWORD local : {kMe, kNewbie}) {
        Site().dwLocalUserID = local;
        profile.m_nPrefixIndex = local == kMe ? 0 : -1;
        CDialogScript script;
        script.Then(S::On(kPrefixDialog, [](HWND dialog) {
            // Index -1 clears the selection of every row, so OK is pressed with none chosen.
            ListView_SetItemState(GetDlgItem(dialog, IDC_PREFIX_LIST), -1, 0, LVIS_SELECTED);
            S::Press(dialog, IDOK);  // with no row selected: none
        }));
        Command(IDC_ROOM_PREFIX, DROP_NOTIFY_CLICK);
        EXPECT_TRUE(script.Finished());
        // No row chosen always gives -1, but only the newcomer, who may not use prefixes, gets the
        // refusal.
        EXPECT_EQ(profile.m_nPrefixIndex, -1) << local;
    }
    for (int view = 0; view < 2; ++view)
        EXPECT_EQ(Count(View(view), ChatPrefixRefusedText(kPortalAddress)), 1u) << "the newcomer's alone, view " << view;
}

// A dialog's loop may begin another session of the room (a reconnect, a
// switch): the account's settings chosen in it are still taken, a chat
// command, which names a user of the session before, is not.
TEST_F(RoomChat, AnotherSessionInsideADialogKeepsTheSettingsAndDropsTheCommand)
{
    CUserProfile& profile = g_GlobalOption.m_UserProfile;
    profile.m_dwChatFilter = 0;
    // A bumped session number marks another session of the room, begun while the dialog's loop
    // runs.
    const auto reconnect = [this] { Site().session = tagRoomSessionMark{Site().session.dwNumber + 1, true}; };
    CDialogScript script;
    script.Then(S::On("信息过滤设置", [&](HWND dialog) {
        // Every box ticked (a push button takes no check).
        for (HWND box = GetWindow(dialog, GW_CHILD); box != nullptr; box = GetWindow(box, GW_HWNDNEXT))
            SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
        reconnect();
        S::Press(dialog, IDOK);
    }));
    // The third down lights the filter settings entry of the option menu.
    OnMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // 信息过滤设置
    Command(IDC_ROOM_OPTION);
    EXPECT_TRUE(script.Finished());
    EXPECT_NE(profile.m_dwChatFilter, 0u) << "the filter chosen is the account's";

    m_Host->SelectUser(kBob);
    Type("");
    CDialogScript command;
    command.Then(S::On(kCommandDialog, [&](HWND dialog) {
        reconnect();
        S::Press(dialog, IDOK);
    }));
    Command(IDC_ROOM_COMMAND, DROP_NOTIFY_CLICK);
    EXPECT_TRUE(command.Finished());
    // The command dialog's choice names a user of the earlier session, so it is dropped and the
    // input stays empty.
    EXPECT_EQ(m_Host->InputText(), "") << "bob was a user of the session before";
}

// The menus' loops dispatch every message, the frame's release of the room
// among them: a room let go inside one takes no choice.
TEST_F(RoomChat, ARoomLetGoInsideAMenuTakesNoChoice)
{
    Chat().SetChatTarget(Record(kBob));
    // The room is let go before the history's choice arrives, so nothing is sent and nothing
    // shows.
    OnMenu({VK_DOWN, VK_RETURN}, true);
    Command(IDC_ROOM_COMMAND, DROP_NOTIFY_DROP);
    EXPECT_TRUE(Site().sent.empty()) << "the history's action";
    EXPECT_TRUE(View(0).empty());

    Chat().SendUserChat(0, "still here", false);
    ASSERT_FALSE(View(0).empty());
    NMHDR right{m_Host->m_Views[0].GetSafeHwnd(), IDC_ROOM_CHAT_MESSAGE, CSkinRichEdit::kRightClickCode};
    SendMessageA(Window(), WM_NOTIFY, right.idFrom, LPARAM(&right));
    // Special actions > clear, with the room let go, leaves the line in place.
    OnMenu({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, true);  // special actions > clear
    Pump();
    EXPECT_NE(View(0).find("still here"), std::string::npos) << "the view menu's clear";

    Chat().SetChatTarget(nullptr);
    OnMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, true);  // 对话
    RightClickLink("bob");
    // The menu was read, so it opened, but its talk entry set no target.
    EXPECT_FALSE(g_Menu.Entries.empty());
    EXPECT_EQ(Chat().GetChatTargetID(), 0u) << "the link menu's talk";
}

// The save dialog's stand-in: it answers the file, after letting the room go
// when asked to (as the frame's release inside the dialog's loop would).
struct tagSaveAnswer {
    // The path to answer, the site to let go first if any, and the number of calls.
    std::string path;
    CRecordingChatSite* pLetGo = nullptr;
    int asked = 0;
};
tagSaveAnswer g_Save;

// Installed in place of the system file dialog. It refuses open dialogs and paths that leave no
// room for the terminator. Otherwise it writes the path into the request's buffer and reports
// success.
BOOL AnswerSave(bool open, OPENFILENAMEA* request)
{
    ++g_Save.asked;
    // nMaxFile counts the terminator, so a path of nMaxFile characters or more cannot fit.
    if (open || request->nMaxFile <= g_Save.path.size()) return FALSE;
    if (g_Save.pLetGo != nullptr) g_Save.pLetGo->LetGoRoom();
    // std::string::copy writes no terminator, so the next line adds it.
    g_Save.path.copy(request->lpstrFile, g_Save.path.size());
    request->lpstrFile[g_Save.path.size()] = '\0';
    return TRUE;
}

// The view menu's save asks for the path before it touches a view: the view
// in front is saved only while the room is held after the dialog; a room let
// go inside it writes nothing and says nothing, a save that writes nothing
// says so in the room's box.
TEST_F(RoomChat, TheViewMenusSaveWritesTheViewInFrontAndWhatWaitsWhileTheRoomIsKept)
{
    char base[MAX_PATH];
    GetTempPathA(sizeof(base), base);
    // The process id keeps parallel test runs from sharing the file.
    const std::string file = std::string(base) + "roomchat" + std::to_string(GetCurrentProcessId()) + ".rtf";
    const std::string older = "older chat";
    Chat().SendUserChat(0, "saved line", false);
    // The dialog procedure in use is kept so it can be restored once all cases have run.
    const HubFileDialogProc system = HubSetFileDialogProc(AnswerSave);
    const struct {
        const char* name;
        bool unwritable;  // a folder stands where the file is written first
        bool letGo;       // last: the room stays let go
        bool saved;
        std::vector<std::string> notices;
        bool flood = false;  // a flood's lines wait to be written when the dialog opens
    } cases[] = {
        {"held", false, false, true, {}},
        {"a flood's waiting lines", false, false, true, {}, true},
        {"the file cannot be written", true, false, false, {"抱歉，聊天内容没有保存成功，请检查保存位置后重新保存！"}},
        {"the room let go inside the dialog", false, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the file holding older. A case that writes nothing leaves exactly
        // those bytes.
        std::ofstream(file, std::ios::binary) << older;
        if (c.flood) {
            // The refresh request is silenced. Of the 200 lines, those past the burst wait, and
            // the save must still hold the newest, flood-199.
            Chat().ViewsStale = [] {};
            for (int i = 0; i < 200; ++i) Chat().InsertSystemLine(kChatViewBoth, ("flood-" + std::to_string(i)).c_str());
        }
        if (c.unwritable) {
            // A folder with the partial file's name stops the write, so the save fails, the file
            // stays unchanged, and the failure notice is given.
            ASSERT_TRUE(CreateDirectoryA((file + ".partial").c_str(), nullptr));
        }
        // Reset for each case, so asked counts only this case's call.
        g_Save = tagSaveAnswer{file, c.letGo ? &Site() : nullptr};
        Site().notices.clear();
        // After the right arrow, three downs light the fourth entry of special actions, the save.
        OnMenu({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // special actions > save
        NMHDR right{m_Host->m_Views[0].GetSafeHwnd(), IDC_ROOM_CHAT_MESSAGE, CSkinRichEdit::kRightClickCode};
        SendMessageA(Window(), WM_NOTIFY, right.idFrom, LPARAM(&right));
        Pump();
        // The path is asked for once in every case, including the cases that end up writing
        // nothing.
        EXPECT_EQ(g_Save.asked, 1);
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.saved) {
            // rfind with position 0 is a prefix test: the file begins with "{\rtf".
            EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u);
            EXPECT_NE(bytes.find("saved line"), std::string::npos);
            if (c.flood) EXPECT_NE(bytes.find("flood-199"), std::string::npos);
        } else {
            EXPECT_EQ(bytes, older);
        }
        EXPECT_EQ(Site().notices, c.notices);
        // The folder is removed, if any, so the next case can write the file.
        RemoveDirectoryA((file + ".partial").c_str());
    }
    HubSetFileDialogProc(system);
    DeleteFileA(file.c_str());
}

TEST_F(RoomChat, WhisperSwapEmoticonAndColour)
{
    Command(IDC_ROOM_PRIVATE);
    EXPECT_TRUE(Chat().IsWhisper());
    Command(IDC_ROOM_PRIVATE);
    EXPECT_FALSE(Chat().IsWhisper());

    RECT before{};
    GetWindowRect(m_Host->m_Views[0].GetSafeHwnd(), &before);
    // The swap shows the second view in the first view's place, at the same screen rectangle.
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
    // The chosen emoticon's code is appended after the typed text, here "/:03".
    SendMessageA(Window(), WM_EXPRESSION_CHOSEN, 2, 2);
    EXPECT_EQ(m_Host->InputText(), "看/:03");

    g_GlobalOption.m_crChatTX = CColourPopup::GetColour(0);
    const int pickers = CColourPopup::LiveCount();
    Command(IDC_ROOM_CHAT_TOOL_COLOR);
    EXPECT_EQ(CColourPopup::LiveCount(), pickers + 1);
    // The open picker holds the mouse capture, which is how it is found here.
    HWND picker = GetCapture();
    ASSERT_NE(picker, nullptr);
    // From no hot cell: the default cell, the first box, the second.
    for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}) SendMessageA(picker, WM_KEYDOWN, key, 0);
    Pump();
    EXPECT_EQ(g_GlobalOption.m_crChatTX, CColourPopup::GetColour(1));
    // The choice closes the picker, so the live count falls back to the count from before it
    // opened.
    EXPECT_EQ(CColourPopup::LiveCount(), pickers);
}

}  // namespace

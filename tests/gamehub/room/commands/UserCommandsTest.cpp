// The room's user commands, invitations and signs over a recording room:
// what each command sends (byte-exact), copies, marks and asks, who an
// invitation reaches and what its answer does once the room has moved on,
// and which signs are taken and announced.
#include "ChatViews.h"
#include "GlobalOption.h"
#include "RoomCommandRequests.h"
#include "RoomFrameDouble.h"
#include "RoomInvitation.h"
#include "RoomTemplateIds.h"
#include "RoomTestUsers.h"
#include "SentRoomPacket.h"
#include "UserCommands.h"
#include "UserMenuEntries.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// The grid has 4 tables of 4 chairs. A table id of 0xFFFF lies outside it and stands for a user at
// no table.
constexpr WORD kTables = 4, kChairs = 4;

// What the commands reach of their room: the room's facts, users and chairs
// as a test sets them, and what the commands did to it.
class CRecordingCommandRoom : public IUserCommandSide {
public:
    tagRoomFacts facts;
    std::map<DWORD, tagRoomUserRecord> users;
    DWORD localUserId = 0;
    // Holds the user id in each seat, with 0 meaning the chair is free. GetChairUserID returns 0
    // for seats outside the grid as well.
    DWORD chairs[kTables][kChairs] = {};
    bool playing[kTables] = {};
    bool gameClientRunning = false;
    bool invitationWaiting = false;  // another invitation's box is up or waits

    std::vector<std::string> journal;  // closes, stops and system lines
    std::vector<tagRoomBox> boxes;
    std::vector<tagSentRoomPacket> sent;
    std::vector<std::string> copied, shown;
    std::vector<tagRelationRecord> relations;
    std::vector<std::pair<DWORD, WORD>> signs;

    // Replaces any user already stored under the id. The seat is taken only when table and chair
    // lie inside the grid, so a user at table 0xFFFF never fills a chair.
    tagRoomUserRecord& AddUser(DWORD id, const char* name, const char* nickname, WORD table, WORD chair, BYTE status)
    {
        tagRoomUserRecord& user = users[id] = SeatedTestUser(id, name, nickname, table, chair, status);
        if (table < kTables && chair < kChairs) chairs[table][chair] = id;
        return user;
    }

    tagRoomFacts GetRoomFacts() override { return facts; }
    const tagRoomUserRecord* FindUser(DWORD userId) override
    {
        auto found = users.find(userId);
        return found != users.end() ? &found->second : nullptr;
    }
    const tagRoomUserRecord* GetLocalUser() override { return FindUser(localUserId); }
    WORD GetTableCount() override { return kTables; }
    WORD GetChairCount() override { return kChairs; }
    DWORD GetChairUserID(WORD table, WORD chair) override
    {
        return table < kTables && chair < kChairs ? chairs[table][chair] : 0;
    }
    bool IsTablePlaying(WORD table) override { return table < kTables && playing[table]; }
    bool IsInvitationWaiting() override { return invitationWaiting; }
    bool IsGameClientRunning() override { return gameClientRunning; }

    void PostBox(const tagRoomBox& box) override { boxes.push_back(box); }
    void AskToClose() override { journal.push_back("AskToClose"); }
    // Copies exactly size bytes and always reports success, so every command under test sees its
    // send go through.
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
        return true;
    }
    void InsertSystemLine(BYTE views, const char* text) override
    {
        // The journal line carries the view mask in decimal, so "3" in the expectations is the
        // mask passed for the line.
        journal.push_back("InsertSystemLine " + std::to_string(views) + " " + text);
    }
    void StopGameClient() override { journal.push_back("StopGameClient"); }
    void CopyText(const std::string& text) override { copied.push_back(text); }
    void ShowInGrid(WORD table, WORD chair, bool flashTable) override
    {
        shown.push_back("grid " + std::to_string(table) + " " + std::to_string(chair) + (flashTable ? " table" : " chair"));
    }
    void ShowInList(DWORD userId) override { shown.push_back("list " + std::to_string(userId)); }
    void StoreRelation(const tagRelationRecord& record) override { relations.push_back(record); }
    void SetUserSign(DWORD userId, WORD sign) override { signs.emplace_back(userId, sign); }
};

// SetUp seats kMe at table 1, chair 0 with status 2, and kOther at table 2, chair 1 with status 3.
constexpr DWORD kMe = 7, kOther = 8;

class UserCommandsTest : public ::testing::Test {
protected:
    // The type, kind and server names set here are the ones quoted in the invitation text. The
    // serving status is what lets Yes sit down. Each hook records a readable line in hooks, and
    // SitDown and LookOn report success.
    void SetUp() override
    {
        tagGameTypeItem type{};
        type.wTypeID = 1;
        std::snprintf(type.szTypeName, sizeof(type.szTypeName), "棋牌");
        frame.serverList.InsertTypeItems(&type, 1);
        kind.wTypeID = 1, kind.wKindID = 10;
        std::snprintf(kind.szKindName, sizeof(kind.szKindName), "斗地主");
        server.wListTypeID = 1, server.wKindID = server.wListKindID = 10, server.wServerID = 1;
        std::snprintf(server.szServerName, sizeof(server.szServerName), "新手房");
        room.facts.nServiceStatus = RoomStatusServing;
        room.facts.wServerType = 1;
        room.facts.pKind = &kind;
        room.facts.pServer = &server;
        room.AddUser(kMe, "me", "Me", 1, 0, 2);
        room.localUserId = kMe;
        room.AddUser(kOther, "other", "Other", 2, 1, 3);
        commands.Hooks.SitDown = [this](WORD table, WORD chair) {
            hooks.push_back("SitDown " + std::to_string(table) + " " + std::to_string(chair));
            return true;
        };
        commands.Hooks.LookOn = [this](WORD table, WORD chair) {
            hooks.push_back("LookOn " + std::to_string(table) + " " + std::to_string(chair));
            return true;
        };
        commands.Hooks.SetChatTarget = [this](DWORD userId) { hooks.push_back("Target " + std::to_string(userId)); };
        commands.Hooks.SendChatAction = [this](const std::string& text, DWORD userId) {
            hooks.push_back("Action " + text + " " + std::to_string(userId));
        };
    }

    tagRoomUserRecord& Me() { return room.users[kMe]; }
    tagRoomUserRecord& Other() { return room.users[kOther]; }

    CRoomFrameDouble frame;
    CGlobalOption options;
    tagGameKindItem kind{};
    tagGameServerItem server{};
    CRecordingCommandRoom room;
    // commands keeps references to room, frame and options, so it must be declared after them to
    // be built once they exist.
    CUserCommands commands{room, frame, options};
    std::vector<std::string> hooks;
};

TEST_F(UserCommandsTest, ManagerAndInviteCommandsSendTheirRecordsOnlyWhenAllowed)
{
    // Rights 0x100 allow the IP look-up and 0x20 allows kick and dismiss. Invite is refused while
    // the local user has status 5 or sits at no table. The invite payload is the local table as a
    // word, then the menu user's id.
    const struct {
        const char* name;
        UINT command;
        DWORD rights;
        BYTE localStatus;
        WORD localTable;
        int sent;  // -1 nothing
        WORD main, sub;
        RoomBytes payload;
    } cases[] = {
        {"invite", IDM_INVITE, 0, 2, 1, 1, 2, 301, {1, 0, kOther, 0, 0, 0}},
        {"invite while playing", IDM_INVITE, 0, 5, 1, -1, 0, 0, {}},
        {"invite from no table", IDM_INVITE, 0, 1, 0xFFFF, -1, 0, 0, {}},
        {"look up", IDM_LOOKUP_IP, 0x100, 2, 1, 1, 5, 3, {kOther, 0, 0, 0}},
        {"look up without the right", IDM_LOOKUP_IP, 0x20, 2, 1, -1, 0, 0, {}},
        {"kick", IDM_KICK, 0x20, 2, 1, 1, 5, 4, {kOther, 0, 0, 0}},
        {"kick without the right", IDM_KICK, 0x100, 2, 1, -1, 0, 0, {}},
        {"dismiss", IDM_DISMISS, 0x20, 2, 1, 1, 5, 8, {kOther, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        room.sent.clear();
        Me().dwManagerRight = c.rights;
        Me().cbUserStatus = c.localStatus;
        Me().wTableID = c.localTable;
        commands.SetMenuUserID(kOther);
        // OnCommand reports the command as handled even when its checks send nothing.
        EXPECT_TRUE(commands.OnCommand(c.command)) << c.name;
        if (c.sent < 0) {
            EXPECT_TRUE(room.sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(room.sent.size(), 1u) << c.name;
        EXPECT_EQ(room.sent[0].main, c.main) << c.name;
        EXPECT_EQ(room.sent[0].sub, c.sub) << c.name;
        EXPECT_EQ(room.sent[0].payload, c.payload) << c.name;
    }
    // The invitation's line, in both views.
    Me().cbUserStatus = 2, Me().wTableID = 1;
    room.journal.clear();
    // Runs with a status and table that allow the invite, so the sent-line is expected with view
    // mask 3.
    commands.OnCommand(IDM_INVITE);
    EXPECT_NE(std::find(room.journal.begin(), room.journal.end(), std::string("InsertSystemLine 3 ") + kTextInviteSent),
              room.journal.end());
}

TEST_F(UserCommandsTest, CopiesTargetsAndLocatesTheMenuUser)
{
    commands.SetMenuUserID(kOther);
    commands.OnCommand(IDM_COPY_NAME);
    commands.OnCommand(IDM_LOCATE_IN_GRID);
    commands.OnCommand(IDM_LOCATE_IN_LIST);
    commands.OnCommand(IDM_LOOKON);
    commands.OnCommand(IDM_CLEAR_TARGET);
    EXPECT_EQ(room.copied, std::vector<std::string>({"other"}));
    // The grid locate flashes the chair at the menu user's seat (table 2, chair 1). Look-on takes
    // the same seat, and clearing the target sets user 0.
    EXPECT_EQ(room.shown, std::vector<std::string>({"grid 2 1 chair", "list 8"}));
    EXPECT_EQ(hooks, std::vector<std::string>({"LookOn 2 1", "Target 0"}));
    // A watcher's table flashes rather than a chair.
    Other().cbUserStatus = 4;
    room.shown.clear();
    commands.OnCommand(IDM_LOCATE_IN_GRID);
    EXPECT_EQ(room.shown, std::vector<std::string>({"grid 2 1 table"}));

    // An id of ten digits is copied whole, even for a user who has gone;
    // only a present user becomes the chat target, and never oneself.
    hooks.clear();
    // Copying the id works from the id alone, so 4294967295, which is not in the room, is still
    // copied. The target hook fires only for 4000000000, because the unknown id is absent and kMe
    // is the local user.
    room.AddUser(4000000000u, "big", "Big", 3, 0, 2);
    commands.SetMenuUserID(4000000000u);
    commands.OnCommand(IDM_COPY_ID);
    commands.SetMenuUserID(4294967295u);
    commands.OnCommand(IDM_COPY_ID);
    commands.SetMenuUserID(kMe);
    commands.OnCommand(IDM_COPY_ID);
    EXPECT_EQ(room.copied, std::vector<std::string>({"other", "4000000000", "4294967295", "7"}));
    EXPECT_EQ(hooks, std::vector<std::string>({"Target 4000000000"}));

    // Commands on a user who has left do nothing.
    room.copied.clear();
    room.shown.clear();
    // User 99 is not in the map, so FindUser returns null and each command returns true without
    // effect.
    commands.SetMenuUserID(99);
    for (UINT id : {IDM_COPY_NAME, IDM_LOCATE_IN_GRID, IDM_FRIEND, IDM_JOIN, IDM_KICK}) EXPECT_TRUE(commands.OnCommand(id));
    EXPECT_TRUE(room.copied.empty());
    EXPECT_TRUE(room.shown.empty());
    EXPECT_TRUE(room.relations.empty());
    EXPECT_TRUE(frame.posted.empty());
    // An id that none of the commands handle returns false, leaving it to another handler.
    EXPECT_FALSE(commands.OnCommand(1047));  // another engineer's dialog
}

TEST_F(UserCommandsTest, MarksToggleAndReachTheFriendListAndTheFrame)
{
    // Friend gives 1 and takes 1 back to 0, and it turns a 2 into 1. Detest gives 2 and takes 2
    // back to 0, and it turns a 1 into 2.
    const struct {
        UINT command;
        BYTE before;
        DWORD after;
    } cases[] = {
        {IDM_FRIEND, 0, 1}, {IDM_FRIEND, 1, 0}, {IDM_FRIEND, 2, 1},
        {IDM_DETEST, 0, 2}, {IDM_DETEST, 2, 0}, {IDM_DETEST, 1, 2},
    };
    commands.SetMenuUserID(kOther);
    Other().wFaceID = 12;
    for (const auto& c : cases) {
        room.relations.clear();
        frame.posted.clear();
        Other().cbRelation = c.before;
        commands.OnCommand(c.command);
        ASSERT_EQ(room.relations.size(), 1u);
        EXPECT_EQ(room.relations[0].dwUserID, kOther);
        EXPECT_EQ(room.relations[0].wFaceID, 12);
        EXPECT_EQ(room.relations[0].dwRelation, c.after) << c.command << " from " << int(c.before);
        EXPECT_STREQ(room.relations[0].szName, "other");
        ASSERT_EQ(frame.posted.size(), 1u);
        // The frame gets one WM_USER_RELATION post carrying the user id and the new relation
        // value.
        EXPECT_EQ(frame.posted[0], (tagPostedRequest{WM_USER_RELATION, kOther, LPARAM(c.after)}));
    }
}

TEST_F(UserCommandsTest, JoinSitsOnTheFirstFreeChairOrSaysTheTableIsFull)
{
    commands.SetMenuUserID(kOther);
    commands.OnCommand(IDM_JOIN);
    // kOther sits at table 2, chair 1, so the first free chair there is 0. The command sits there
    // and flashes that chair.
    EXPECT_EQ(hooks, std::vector<std::string>({"SitDown 2 0"}));
    EXPECT_EQ(room.shown, std::vector<std::string>({"grid 2 0 chair"}));
    // With all four chairs of table 2 taken, Join does not sit and posts the no-free-chair box
    // instead.
    for (WORD chair = 0; chair < 4; ++chair) room.chairs[2][chair] = 100 + chair;
    hooks.clear();
    commands.OnCommand(IDM_JOIN);
    EXPECT_TRUE(hooks.empty());
    ASSERT_EQ(room.boxes.size(), 1u);
    EXPECT_EQ(room.boxes[0].strText, kTextNoFreeChair);
}

TEST_F(UserCommandsTest, ActionsCarryTheirHistoryTextAndTheUser)
{
    options.m_UserProfile.m_CommandHistory = {"鞠躬", "握手"};
    commands.SetMenuUserID(kOther);
    // The offset from IDM_ACTION_FIRST indexes the command history, so +1 picks the second line.
    // +5 lies past the two lines and sends nothing.
    commands.OnCommand(IDM_ACTION_FIRST + 1);
    commands.OnCommand(IDM_ACTION_FIRST + 5);  // no such history line
    EXPECT_EQ(hooks, std::vector<std::string>({"Action 握手 8"}));
}

TEST_F(UserCommandsTest, InvitationsReachTheUserOnlyAsTheFiltersSay)
{
    const struct {
        const char* name;
        tagUserInvite invite;
        bool tablePlaying;
        BYTE relation;
        DWORD chatFilter;
        bool waiting;
        bool shown;
    } cases[] = {
        {"seated inviter", {2, kOther}, false, 0, 0, false, true},
        {"playing table", {2, kOther}, true, 0, 0, false, false},
        {"absent inviter", {2, 99}, false, 0, 0, false, false},
        {"no such table", {9, kOther}, false, 0, 0, false, false},
        {"disliked and filtered", {2, kOther}, false, 2, 0x8, false, false},
        {"disliked, not filtered", {2, kOther}, false, 2, 0, false, true},
        {"another invitation waiting", {2, kOther}, false, 0, 0, true, false},
        {"friend under the disliked filter", {2, kOther}, false, 1, 0x8, false, true},
    };
    // Filter 0x8 blocks an inviter whose relation is 2 but lets a friend (1) through. A waiting
    // invitation or a playing table blocks regardless. Each invitation that gets through posts
    // exactly one box and one frame call.
    for (const auto& c : cases) {
        room.invitationWaiting = c.waiting;
        room.boxes.clear();
        frame.calls.clear();
        room.playing[2] = c.tablePlaying;
        Other().cbRelation = c.relation;
        options.m_UserProfile.m_dwChatFilter = c.chatFilter;
        commands.OnUserInvite(c.invite);
        EXPECT_EQ(room.boxes.size(), c.shown ? 1u : 0u) << c.name;
        EXPECT_EQ(frame.calls.size(), c.shown ? 1u : 0u) << c.name;
    }
    // The zero-based table 2 appears as 第[3], and the inviter is shown as nickname[name].
    const std::string text = "Other[other] 玩家邀请你加入棋牌 > 斗地主>新手房 >第[3]游戏桌进行游戏，是否同意？\n";
    ASSERT_EQ(room.boxes.size(), 1u);
    EXPECT_EQ(room.boxes[0].Kind, enRoomBox::Invite);
    EXPECT_EQ(room.boxes[0].strText, text);
    // The box has the yes/no and information styles plus 0x100, an extra value of 20, and the
    // table to sit at. The balloon repeats the text with the title and 20000.
    EXPECT_EQ(room.boxes[0].uStyle, kRoomBoxYesNo | kRoomBoxInformation | 0x100u);
    EXPECT_EQ(room.boxes[0].nExtra, 20);
    EXPECT_EQ(room.boxes[0].wTableID, 2);
    EXPECT_EQ(frame.calls[0], "ShowTrayBalloon 邀请消息|" + text + "|20000");
}

TEST_F(UserCommandsTest, TheInvitationsAnswerLooksAtTheRoomAsItIsAfterTheBox)
{
    commands.OnUserInvite({2, kOther});
    ASSERT_EQ(room.boxes.size(), 1u);
    // The box is copied once, so every case answers the same invitation while the room is changed
    // between answers.
    const tagRoomBox box = room.boxes[0];
    const struct {
        const char* name;
        int answer;
        bool fillTable;
        bool lose;
        const char* hook;     // or null
        bool fullBox;
    } cases[] = {
        {"yes", kRoomAnswerYes, false, false, "SitDown 2 0", false},
        {"no", kRoomAnswerNo, false, false, nullptr, false},
        {"yes, the table filled meanwhile", kRoomAnswerYes, true, false, nullptr, true},
        {"yes, the room lost its connection", kRoomAnswerYes, false, true, nullptr, true},
    };
    for (const auto& c : cases) {
        hooks.clear();
        room.boxes.clear();
        // Clearing the table also frees kOther's chair, so a Yes sits on chair 0. Filling it makes
        // Yes fall through to the no-free-chair box.
        for (WORD chair = 0; chair < 4; ++chair) room.chairs[2][chair] = c.fillTable ? 100 + chair : 0;
        // The ended status is never reset, so the lost-connection case must remain last.
        if (c.lose) room.facts.nServiceStatus = RoomStatusEnded;
        commands.OnBoxAnswer(box, c.answer);
        EXPECT_EQ(hooks.size(), c.hook != nullptr ? 1u : 0u) << c.name;
        if (c.hook != nullptr && !hooks.empty()) {
            EXPECT_EQ(hooks[0], c.hook) << c.name;
        }
        const bool full = std::any_of(room.boxes.begin(), room.boxes.end(),
                                      [](const tagRoomBox& b) { return b.strText == kTextNoFreeChair; });
        EXPECT_EQ(full, c.fullBox) << c.name;
    }
}

TEST_F(UserCommandsTest, SignsOfUsersHereAreTakenAndOnlyAChangeIsAnnounced)
{
    commands.OnUserSign({kOther, 4});
    // A sign for user 99, who is not in the room, is dropped.
    commands.OnUserSign({99, 4});
    EXPECT_EQ(room.signs, (std::vector<std::pair<DWORD, WORD>>{{kOther, 4}}));

    Me().wSignID = 3;
    room.signs.clear();
    // Choosing 0 or the sign already held (3) changes nothing and sends nothing.
    for (WORD chosen : {WORD(0), WORD(3)}) commands.OnSignChosen(chosen);
    EXPECT_TRUE(room.signs.empty());
    EXPECT_TRUE(room.sent.empty());
    commands.OnSignChosen(5);
    EXPECT_EQ(room.signs, (std::vector<std::pair<DWORD, WORD>>{{kMe, 5}}));
    ASSERT_EQ(room.sent.size(), 1u);
    EXPECT_EQ(room.sent[0].main, 2);
    EXPECT_EQ(room.sent[0].sub, 302);
    // The sent request matches BuildSignRequest: sub 302, the local id, then the sign as a word.
    EXPECT_EQ(room.sent[0].payload, (RoomBytes{kMe, 0, 0, 0, 5, 0}));

    commands.SetMenuUserID(kOther);
    EXPECT_FALSE(commands.IsMenuUserLocal());
    commands.SetMenuUserID(kMe);
    EXPECT_TRUE(commands.IsMenuUserLocal());
}

TEST_F(UserCommandsTest, ClosingWhilePlayingAsksFirst)
{
    const struct {
        const char* name;
        bool running;
        BYTE status;
        bool asks;
    } cases[] = {
        {"playing", true, 5, true},
        {"client open, seated", true, 2, false},
        {"no client", false, 5, false},
    };
    // Command 1050 asks before closing only while the game client runs and the local status is 5.
    // Otherwise it asks the room to close straight away.
    for (const auto& c : cases) {
        room.journal.clear();
        room.boxes.clear();
        room.gameClientRunning = c.running;
        Me().cbUserStatus = c.status;
        commands.OnCommand(1050);
        EXPECT_EQ(room.boxes.size(), c.asks ? 1u : 0u) << c.name;
        const bool closed = std::find(room.journal.begin(), room.journal.end(), "AskToClose") != room.journal.end();
        EXPECT_EQ(closed, !c.asks) << c.name;
    }
    room.gameClientRunning = true;
    Me().cbUserStatus = 5;
    room.boxes.clear();
    commands.OnCommand(1050);
    ASSERT_EQ(room.boxes.size(), 1u);
    const tagRoomBox box = room.boxes[0];
    EXPECT_EQ(box.strText, kTextAskLeaveWhilePlaying);
    EXPECT_EQ(box.uStyle, kRoomBoxOkCancel | kRoomBoxQuestion);
    room.journal.clear();
    // Cancel does nothing. OK stops the game client first and only then asks the room to close.
    commands.OnBoxAnswer(box, kRoomAnswerCancel);
    EXPECT_TRUE(room.journal.empty());
    commands.OnBoxAnswer(box, kRoomAnswerOk);
    EXPECT_EQ(room.journal, std::vector<std::string>({"StopGameClient", "AskToClose"}));
}

// The chat layout button gives the room the mode it does not show and
// stores that in the profile's flag (0: the chat under the tables), whatever
// the flag held before (another room's click, the account's last save); a
// match room does nothing at all.
TEST_F(UserCommandsTest, TheChatLayoutButtonTogglesWhatTheRoomShowsOutsideMatchRooms)
{
    std::vector<bool> modes;
    bool shown = false;
    // ChatLayout records each mode it is given and also updates shown, while IsChatLayout reads
    // shown back. This way the command sees the mode it is switching away from.
    const auto watch = [&](CUserCommands& room) {
        room.Hooks.ChatLayout = [&](bool mode) {
            modes.push_back(mode);
            shown = mode;
        };
        room.Hooks.IsChatLayout = [&] { return shown; };
    };
    watch(commands);
    int& flag = options.m_UserProfile.m_nLayoutMode;
    const struct {
        bool shown;
        int flagBefore;
        bool taken;
        int flagAfter;
    } clicks[] = {
        {false, 1, true, 0},
        {false, 0, true, 0},
        {true, 0, false, 1},
        {true, 1, false, 1},
        {true, 7, false, 1},
    };
    // The mode given is always the opposite of the one shown. The flag becomes 0 when the chat is
    // taken under the tables and 1 otherwise, so an out-of-range 7 is overwritten.
    for (const auto& c : clicks) {
        shown = c.shown;
        flag = c.flagBefore;
        modes.clear();
        EXPECT_TRUE(commands.OnCommand(IDC_ROOM_CHAT_LAYOUT));
        EXPECT_EQ(modes, std::vector<bool>{c.taken}) << c.shown << " " << c.flagBefore;
        EXPECT_EQ(flag, c.flagAfter) << c.shown << " " << c.flagBefore;
    }
    modes.clear();

    // The flag still holds 1 from the last click, so an unchanged flag and no hook call show the
    // match room left both alone.
    room.facts.bMatchRoom = true;
    EXPECT_TRUE(commands.OnCommand(IDC_ROOM_CHAT_LAYOUT));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(modes.empty());
}

TEST_F(UserCommandsTest, CommandsStillInTheMakingSayItInBothViews)
{
    // Both ids are handled, and each adds only the in-development line with view mask 3.
    for (UINT id : {1051u, 1055u}) {
        room.journal.clear();
        EXPECT_TRUE(commands.OnCommand(id));
        EXPECT_EQ(room.journal, std::vector<std::string>({std::string("InsertSystemLine 3 ") + kTextInDevelopment}));
    }
}

}  // namespace

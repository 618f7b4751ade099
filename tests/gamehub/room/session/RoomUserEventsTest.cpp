// The room server's user messages and game packets through the session:
// what a payload does to the room's users, chairs, views and game client.
#include "DemoRoom.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "RecordingRoomSide.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomSession.h"
#include "RoomTestUsers.h"
#include "SeatSearch.h"
#include "SeatTables.h"
#include "ServerOption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The server list built in SetUp holds one type, one kind and the room found by kind and number 1;
// the switch case of the password test adds number 2 under the same kind.
constexpr WORD kTypeId = 1, kKindId = 10;
// Fresh sets kMe as the logon user's id, so a record carrying it is taken as the local user;
// kFriend gets relation 1 on the side and kOther none, which decides who reaches the second chat
// view.
constexpr DWORD kMe = 10001, kFriend = 20, kOther = 30;

using Bytes = std::vector<BYTE>;

// Concatenates the encoded records in the given order into one payload; an empty list gives an
// empty payload. The order matters: the enter test shows that records before the local user's are
// not kept.
Bytes Join(const std::vector<Bytes>& records)
{
    Bytes payload;
    for (const Bytes& record : records) payload.insert(payload.end(), record.begin(), record.end());
    return payload;
}

// Encodes with an address of 0, which the place test shows leaves the user without a place.
Bytes Enter(const tagRoomUserRecord& user)
{
    return EncodeUserEnter(user, 0);
}

// The score and face are nonzero so the hidden-identity test can see them cleared. The status
// defaults to 2, as the tests use it for a user at his table; 1 with 0xFFFF for table and chair is
// standing, and 4 is watching.
tagRoomUserRecord Seated(DWORD id, const char* name, WORD table, WORD chair, BYTE status = 2)
{
    tagRoomUserRecord user = TestUser(id, name);
    user.wTableID = table;
    user.wChairID = chair;
    user.cbUserStatus = status;
    user.lScore = 1234;
    user.wFaceID = 7;
    return user;
}

// Each test drives a CRoomSession through OnSocketRead as its server would. It then checks what
// the recording side captured: its journal of calls, the packets sent, message boxes, chat lines,
// users, chairs and the messages for the game client.
class RoomUserEventsTest : public ::testing::Test {
protected:
    // Room 1 must be in the frame's list before Fresh, because Fresh binds the session to it and
    // asserts that the bind succeeded.
    void SetUp() override
    {
        tagGameTypeItem type = TypeRecord(kTypeId);
        frame.serverList.InsertTypeItems(&type, 1);
        tagGameKindItem kind = KindRecord(kKindId, kTypeId);
        frame.serverList.InsertKindItems(&kind, 1);
        tagGameServerItem server = RoomRecord(kKindId, 1, kKindId, kTypeId);
        std::snprintf(server.szProcessName, sizeof(server.szProcessName), "DemoCards.exe");
        frame.serverList.InsertServerItems(&server, 1);
        Fresh();
    }

    // A new room with a new side: nobody in it yet.
    void Fresh(IRoomRefresh* refresh = nullptr)
    {
        // The side is replaced before the session is made, so the new session is bound to the new
        // side's interfaces. The logon id and the friend's relation must be set before any enter
        // record is read. The refresh defaults to null; only the count test passes one.
        side = CRecordingRoomSide();
        side.logon.dwUserID = kMe;
        side.relations[kFriend] = 1;
        session = std::make_unique<CRoomSession>(side.sides, frame, options, refresh);
        ASSERT_TRUE(session->Bind(frame.serverList.SearchServerItem(kKindId, 1)));
    }

    // Logged on and configured; matchMode outside a match room hides
    // identities.
    void EnterRoom(BYTE matchMode = 0, WORD serverType = 1)
    {
        // The journal and the sent packets are cleared after the logon, so each test sees only
        // what its own packets cause. An ASSERT failure here only leaves this helper, and the test
        // body goes on.
        std::string failure;
        ASSERT_TRUE(session->Connect(failure));
        LogOn(matchMode, serverType);
        side.journal.clear();
        side.sent.clear();
    }

    // From the connection's success to the logon's end.
    void LogOn(BYTE matchMode = 0, WORD serverType = 1)
    {
        // Reads the logon in sequence: 1/100, then the room configuration as 3/100, then 1/103 as
        // the logon's end. The configuration gives 4 tables of 4 chairs, so chair 9 in the tests
        // is past the table's. The fixture's trusteeWait is copied here, so a test that changes it
        // must call Fresh and EnterRoom afterwards.
        session->OnSocketConnect(0, nullptr);
        ASSERT_TRUE(Read(1, 100, {}));
        tagRoomConfig config{};
        config.wServerType = serverType;
        config.wTableCount = 4;
        config.wChairCount = 4;
        config.cbMatchMode = matchMode;
        config.cbTrusteeWait = trusteeWait;
        ASSERT_TRUE(Read(3, 100, RoomRecordBytes(config)));
        ASSERT_TRUE(Read(1, 103, {}));
    }

    // The local user and two others, the friend at the local table.
    void Populate(WORD localTable = 1)
    {
        // One 2/100 payload with the local user first, at chair 0 of localTable. The friend at 1:1
        // shares the default local table, and kOther sits apart at 3:2. The chat lines are left in
        // place because the enter test reads them.
        ASSERT_TRUE(Read(2, 100, Join({Enter(Seated(kMe, "me", localTable, 0)), Enter(Seated(kFriend, "pal", 1, 1)),
                                       Enter(Seated(kOther, "far", 3, 2))})));
        side.journal.clear();
        side.toGame.clear();
    }

    bool Read(WORD main, WORD sub, const Bytes& payload)
    {
        // The size is cast to WORD, so a payload must stay under 65,536 bytes. An empty vector is
        // passed as its data() with a size of 0.
        return session->OnSocketRead(main, sub, payload.data(), WORD(payload.size()));
    }

    bool Status(DWORD user, WORD table, WORD chair, BYTE status)
    {
        // Sends a 2/101 notice. A table and chair of 0xFFFF with status 1 stands the user up;
        // status 0 removes him from the room, as the leave cases show.
        return Read(2, 101, RoomRecordBytes(tagUserStatusNotice{user, table, chair, status}));
    }

    bool Journaled(const std::string& call) const
    {
        // Matches whole entries only; the count test uses its own prefix match for calls that
        // carry arguments.
        return std::find(side.journal.begin(), side.journal.end(), call) != side.journal.end();
    }

    std::vector<DWORD> UserIds() const
    {
        // The enter test compares this list with a sorted one, so it relies on the side's users
        // coming out in ascending id order.
        std::vector<DWORD> ids;
        for (const auto& [id, user] : side.users) ids.push_back(id);
        return ids;
    }

    CRoomFrameDouble frame;
    CGlobalOption options;
    CRecordingRoomSide side;
    // A refresh that counts what is wanted of it, for a room made with it.
    struct : IRoomRefresh {
        // Counts Want calls. The session gets this refresh only through Fresh(&refresh), and the
        // count test reads the count through a reference.
        int wanted = 0;
        void Want() override { ++wanted; }
    } refresh;
    std::unique_ptr<CRoomSession> session;
    // Read only by LogOn, when it builds the configuration record.
    BYTE trusteeWait = 0;  // the configuration's
};

// Each case starts a fresh room. A payload shorter than one 96-byte fixed part is refused
// outright. Records are kept only from the local user's on, so a payload that starts with another
// user adds nobody yet still returns true. A malformed record after the local user stops the read
// there without failing it.
TEST_F(RoomUserEventsTest, EnterPayloadsAddOnlyWholeRecordsAfterTheLocalUser)
{
    const Bytes me = Enter(Seated(kMe, "me", 0, 0)), other = Enter(Seated(kOther, "far", 2, 3));
    Bytes small = other;
    // The first two bytes hold the record's length; 95 makes the record claim less than one fixed
    // part.
    small[0] = 95, small[1] = 0;
    Bytes past = other;
    // The length is set one byte beyond the record, so the record claims to run past the payload's
    // end.
    const WORD beyond = WORD(other.size() + 1);
    std::memcpy(past.data(), &beyond, 2);
    const struct {
        const char* name;
        Bytes payload;
        bool result;
        std::vector<DWORD> users;
    } cases[] = {
        {"below one fixed part", Bytes(me.begin(), me.begin() + 95), false, {}},
        {"local user then another", Join({me, other}), true, {kOther, kMe}},
        {"another before the local user", Join({other, me}), true, {}},
        {"record below 96 bytes", Join({me, small}), true, {kMe}},
        {"record past the payload", Join({me, past}), true, {kMe}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EnterRoom();
        EXPECT_EQ(Read(2, 100, c.payload), c.result);
        std::vector<DWORD> expected = c.users;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(UserIds(), expected);
        // The local user's id is set only when his record was kept, so it stays 0 in the cases
        // with no users.
        EXPECT_EQ(side.localUserId, c.users.empty() ? 0u : kMe);
    }
}

TEST_F(RoomUserEventsTest, EnterSeatsUsersCountsThemAndAnnouncesThem)
{
    EnterRoom();
    Populate();
    EXPECT_EQ(side.tables[1].chairs[0], kMe);
    EXPECT_EQ(side.tables[1].chairs[1], kFriend);
    EXPECT_EQ(side.tables[3].chairs[2], kOther);
    EXPECT_EQ(side.users[kFriend].cbRelation, 1);
    // With no refresh given to Fresh, the room's online count in the server list follows the
    // enters at once: 3 after Populate.
    EXPECT_EQ(frame.serverList.SearchServerItem(kKindId, 1)->GetItemRecord()->dwOnLineCount, 3u);
    // Everyone in the first view; only the friend in the second.
    ASSERT_EQ(side.chatFirst.size(), 3u);
    // Index 1 is the friend's line, from the second record. The second view carries only users who
    // have a relation.
    EXPECT_EQ(side.chatFirst[1], "pal_nick[<a>pal</a>]进来了\n");
    EXPECT_EQ(side.chatSecond, std::vector<std::string>{"pal_nick[<a>pal</a>]进来了\n"});

    // A watcher only adds to the chair's count; a chair past the table's
    // puts nobody anywhere.
    ASSERT_TRUE(Read(2, 100, Join({Enter(Seated(40, "watch", 1, 1, 4)), Enter(Seated(41, "wide", 1, 9))})));
    EXPECT_EQ(side.tables[1].watchers, 1);
    EXPECT_EQ(side.tables[1].chairs[1], kFriend);
    EXPECT_FALSE(Journaled("SetChairUser 1:9 41"));
    // Although chair 9 seats nobody, the user's record is still kept.
    EXPECT_EQ(side.users.count(41), 1u);
}

// A matchMode of 1 with server type 1, which is not a match room, turns hiding on. The local
// user's own record is shown as sent. Other users get a fixed name, an empty nickname, and zero
// score and face, and their entering makes no chat line. In the second half the local record
// carries special rank 2, which turns hiding off, so the other user's record is kept whole.
TEST_F(RoomUserEventsTest, HiddenIdentitiesShowOthersAnonymouslyUntilASpecialRankSeesAll)
{
    EnterRoom(1);
    ASSERT_TRUE(session->IsHideIdentity());
    ASSERT_TRUE(Read(2, 100, Join({Enter(Seated(kMe, "me", 0, 0)), Enter(Seated(kOther, "far", 2, 3))})));
    EXPECT_STREQ(side.users[kMe].szName, "me");
    EXPECT_EQ(side.users[kMe].lScore, 1234);
    EXPECT_STREQ(side.users[kOther].szName, "游戏用户");
    EXPECT_STREQ(side.users[kOther].szNickname, "");
    EXPECT_EQ(side.users[kOther].lScore, 0);
    EXPECT_EQ(side.users[kOther].wFaceID, 0);
    EXPECT_TRUE(side.chatFirst.empty());
    // Another user's score stays hidden; the local user's own is kept.
    tagUserScoreNotice score{kOther, 1, 2, {}};
    score.Score.lScore = 99;
    ASSERT_TRUE(Read(2, 102, RoomRecordBytes(score)));
    EXPECT_EQ(side.users[kOther].lScore, 0);

    Fresh();
    EnterRoom(1);
    tagRoomUserRecord manager = Seated(kMe, "me", 0, 0);
    manager.cbSpecialRank = 2;
    ASSERT_TRUE(Read(2, 100, Join({Enter(manager), Enter(Seated(kOther, "far", 2, 3))})));
    EXPECT_FALSE(session->IsHideIdentity());
    EXPECT_STREQ(side.users[kOther].szName, "far");
    EXPECT_EQ(side.users[kOther].lScore, 1234);
    // His record turned hiding off for the notices from his own on.
    EXPECT_EQ(side.chatFirst.size(), 2u);
}

// In a match room the local user who comes in at a table (back into a
// running match) is offered neither enrolling nor quitting.
TEST_F(RoomUserEventsTest, AMatchRoomsLocalUserAtATableHidesEnrolAndQuit)
{
    // Status 1 is standing. Only 2 and 5, at table 0, journal the call that hides enrolling and
    // quitting. The server type marks a match room while matchMode stays 0, so identities are not
    // hidden.
    for (const BYTE status : {BYTE(1), BYTE(2), BYTE(5)}) {
        SCOPED_TRACE(int(status));
        Fresh();
        EnterRoom(0, kServerTypeMatchRoom);
        ASSERT_TRUE(Read(2, 100, Enter(Seated(kMe, "me", 0, 0, status))));
        EXPECT_EQ(Journaled("SetEnrolState clear enrol 0 1 quit 0 1"), status > 1);
    }
}

// The place comes from the lobby's lookup of the address the record brings;
// a record without an address has none, even where the lookup knows one.
TEST_F(RoomUserEventsTest, EnteredUsersTakeTheirPlaceFromTheLobbysLookup)
{
    // The constants are only keys into the lobby's lookup. kUnknown has no entry there, so its
    // user's place stays empty.
    constexpr DWORD kHangzhou = 0x0A0B0C0D, kUnknown = 0x01020304;
    frame.lobby.places[kHangzhou] = "浙江";
    frame.lobby.places[0] = "nowhere";
    EnterRoom();
    ASSERT_TRUE(Read(2, 100, Join({EncodeUserEnter(Seated(kMe, "me", 0, 0), kHangzhou),
                                   EncodeUserEnter(Seated(kFriend, "pal", 1, 1), kUnknown),
                                   EncodeUserEnter(Seated(kOther, "far", 3, 2), 0)})));
    EXPECT_STREQ(side.users[kMe].szPlace, "浙江");
    EXPECT_STREQ(side.users[kFriend].szPlace, "");
    EXPECT_STREQ(side.users[kOther].szPlace, "");
}

// The cases run in turn on the same populated room, so each starts where the last left off.
// kOther's move toward chair 9 of table 2 only clears 3:2. His move to 1:2 at the local table
// sends him and a 3/2 message to the game. Then the friend leaves with status 0 and is deleted
// without a status update.
TEST_F(RoomUserEventsTest, StatusMessagesMoveUsersAndTellTheGameWhoIsAtItsTable)
{
    EnterRoom();
    Populate();
    // The expected calls must appear in this order, with other calls allowed between them; the
    // absent calls must not appear at all.
    const struct {
        const char* name;
        tagUserStatusNotice notice;
        std::vector<std::string> expected;  // in this order, among the journal
        std::vector<std::string> absent;
    } cases[] = {
        {"unknown user", {999, 1, 2, 2}, {}, {"UpdateUserStatus 999 1:2 2"}},
        {"a chair past the table's", {kOther, 2, 9, 2}, {"SetChairUser 3:2 0", "UpdateUserStatus 30 2:9 2"},
         {"SetChairUser 2:9 30"}},
        {"to the local table", {kOther, 1, 2, 2},
         {"UpdateUserStatus 30 1:2 2", "SetChairUser 1:2 30", "SendUserToGame 30", "SendToGame 3/2"}, {}},
        {"leaves the local table", {kFriend, 0xFFFF, 0xFFFF, 0},
         {"SetChairUser 1:1 0", "SendToGame 3/2", "DeleteUser 20"}, {"UpdateUserStatus 20 65535:65535 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        side.journal.clear();
        side.toGame.clear();
        ASSERT_TRUE(Read(2, 101, RoomRecordBytes(c.notice)));
        // Each search starts at the last match, which enforces the order. Once one call is
        // missing, every later search starts at the end and fails too.
        auto at = side.journal.begin();
        for (const std::string& call : c.expected) {
            at = std::find(at, side.journal.end(), call);
            EXPECT_NE(at, side.journal.end()) << call;
        }
        for (const std::string& call : c.absent) EXPECT_FALSE(Journaled(call)) << call;
    }
    // The game learnt that the friend left: status "none", not what his
    // record held.
    ASSERT_EQ(side.toGame.size(), 1u);
    // toGame is cleared before each case, so the one message left comes from the friend's leaving.
    const tagGameUserStatus left = MakeGameUserStatus(kFriend, 0);
    EXPECT_EQ(side.toGame[0].data, RoomRecordBytes(left));
    EXPECT_EQ(side.users.count(kFriend), 0u);
}

TEST_F(RoomUserEventsTest, ScoresAndUpdatesReachTheRecordsAndTheGameAtTheTable)
{
    EnterRoom();
    Populate();
    // Payloads shorter than their records fail: 51 bytes against the 52-byte score notice, and 55
    // against the update notice.
    EXPECT_FALSE(Read(2, 102, Bytes(51)));
    EXPECT_FALSE(Read(2, 107, Bytes(55)));

    // Of this notice's numbers, 22 lands in the user's dwExtraValue2. Because he is the local
    // user, it also lands in the logon data's coins.
    tagUserScoreNotice score{kMe, 11, 22, {}};
    score.Score.lScore = -5;
    score.Score.lWinCount = 3;
    Bytes payload = RoomRecordBytes(score);
    payload.push_back(0xEE);  // longer than its record: the game gets the 52 bytes
    ASSERT_TRUE(Read(2, 102, payload));
    EXPECT_EQ(side.users[kMe].lScore, -5);
    EXPECT_EQ(side.users[kMe].lWinCount, 3);
    EXPECT_EQ(side.users[kMe].dwExtraValue2, 22u);
    EXPECT_EQ(side.logon.dwCoins, 22u);
    ASSERT_EQ(side.toGame.size(), 1u);
    // The game gets the record exactly, without the extra byte.
    EXPECT_EQ(side.toGame[0].data, RoomRecordBytes(score));

    // Set beforehand to show that the update leaves dwExtraValue3 alone, even though its score
    // part carries 1.
    side.users[kFriend].dwExtraValue3 = 77;
    // The notice's 5, 6 and 8 land in dwExtraValue2, dwExtraValue1 and dwMatchNumber in that
    // order, as the checks below show.
    tagUserUpdateNotice update{kFriend, 5, 6, 8, {}};
    update.Score.lScore = 1000;
    update.Score.dwExtraValue3 = 1;
    ASSERT_TRUE(Read(2, 107, RoomRecordBytes(update)));
    EXPECT_EQ(side.users[kFriend].lScore, 1000);
    EXPECT_EQ(side.users[kFriend].dwExtraValue2, 5u);
    EXPECT_EQ(side.users[kFriend].dwExtraValue1, 6u);
    EXPECT_EQ(side.users[kFriend].dwMatchNumber, 8u);
    EXPECT_EQ(side.users[kFriend].dwExtraValue3, 77u);
    ASSERT_EQ(side.toGame.size(), 2u);
    // For the friend at the local table, the game gets a score record built from the update, not
    // the update itself.
    EXPECT_EQ(side.toGame[1].data, RoomRecordBytes(MakeGameUserScore(update)));

    // Away from the local table and unknown users: no message for the game.
    update.dwUserID = kOther;
    ASSERT_TRUE(Read(2, 107, RoomRecordBytes(update)));
    update.dwUserID = 999;
    ASSERT_TRUE(Read(2, 107, RoomRecordBytes(update)));
    // kOther sits at table 3, away from the local table 1, and 999 is unknown. Both reads still
    // return true, and toGame keeps only its two earlier messages.
    EXPECT_EQ(side.toGame.size(), 2u);
}

// Before any enter record there is no local user, so 2/103 fails. Once he is in, the text becomes
// an information box. He is stood up (table 0xFFFF, status 1), and the game client is stopped.
TEST_F(RoomUserEventsTest, SeatResetBeforeTheLocalRecordEndsTheConnectionAfterItStandsHimUp)
{
    EnterRoom();
    EXPECT_FALSE(Read(2, 103, {'n', 'o', 0}));
    Populate();
    const char text[] = "座位已被占用";
    Bytes payload(text, text + sizeof(text) - 1);  // no NUL: read within the payload
    ASSERT_TRUE(Read(2, 103, payload));
    EXPECT_EQ(side.users[kMe].wTableID, 0xFFFF);
    EXPECT_EQ(side.users[kMe].cbUserStatus, 1);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, text);
    EXPECT_EQ(side.boxes[0].uStyle, kRoomBoxInformation);
    EXPECT_TRUE(Journaled("StopGameClient"));
}

// Game packets, here under mains 100 and 101, are queued while the local user sits and no game
// window is known. The queue is tied to his seat, which is 1:0 after Populate. Standing up empties
// the queue. With a known window, a packet goes straight to the game as relay data. A closed
// connection empties the queue and clears its seat.
TEST_F(RoomUserEventsTest, GamePacketsWaitForTheClientOnlyForTheLocalSeat)
{
    EnterRoom();
    ASSERT_TRUE(Read(100, 1, {1, 2, 3}));  // nobody yet: dropped
    EXPECT_EQ(side.queue->GetCount(), 0);
    Populate();
    ASSERT_TRUE(Read(100, 1, {1, 2, 3}));
    ASSERT_TRUE(Read(101, 7, {}));
    EXPECT_EQ(side.queue->GetCount(), 2);
    EXPECT_EQ(side.queue->GetQueueSeat(), (tagSeat{1, 0}));
    // The 4081-byte payload under main 102 fails, and the queue gains nothing.
    EXPECT_FALSE(Read(102, 1, Bytes(4081)));
    // The gift notice is the room's own.
    EXPECT_EQ(side.queue->GetCount(), 2);

    // Standing up leaves the queue seat: the packets go.
    ASSERT_TRUE(Status(kMe, 0xFFFF, 0xFFFF, 1));
    EXPECT_EQ(side.queue->GetCount(), 0);

    side.toGame.clear();
    side.gameWindowKnown = true;
    ASSERT_TRUE(Read(100, 1, {9}));
    ASSERT_EQ(side.toGame.size(), 1u);
    EXPECT_EQ(side.toGame[0].data, BuildRelayData(100, 1, "\x09", 1));

    // A lost connection leaves nothing queued for the next game.
    side.gameWindowKnown = false;
    // Seating him at 2:0 makes the next packet queue again, so the close has something to clear.
    ASSERT_TRUE(Status(kMe, 2, 0, 2));
    ASSERT_TRUE(Read(100, 1, {1}));
    EXPECT_EQ(side.queue->GetCount(), 1);
    session->OnSocketClose(true);
    EXPECT_EQ(side.queue->GetCount(), 0);
    EXPECT_FALSE(side.queue->GetQueueSeat().IsSet());
}

// Seats: the grid the rules read (4 tables of 4) beside the recorded one.
class RoomSeatsTest : public RoomUserEventsTest {
protected:
    // The grid is the table view the rules read, while side.tables holds what the session
    // recorded. The local user enters standing, so each test starts with him at no seat.
    void SetUp() override
    {
        RoomUserEventsTest::SetUp();
        EnterRoom();
        side.tableView = &grid;
        ASSERT_TRUE(Read(2, 100, Enter(Seated(kMe, "me", 0xFFFF, 0xFFFF, 1))));
        side.journal.clear();
    }
    void Place(WORD table, WORD chair, const tagRoomUserRecord& user)
    {
        // Seats the user in both the grid and the side's records, so the two agree as they would
        // after an enter.
        grid.Seat(table, chair, user);
        side.users[user.dwUserID] = user;
        side.tables[table].chairs[chair] = user.dwUserID;
    }
    // Keeps only the room's user requests under main 2. As the tests below read them, sub 1 asks
    // for a seat, 2 asks to watch, 3 asks to stand up, and 202 carries the rule.
    std::vector<tagSentRoomPacket> SentOf(WORD sub) const
    {
        std::vector<tagSentRoomPacket> packets;
        for (const tagSentRoomPacket& packet : side.sent)
            if (packet.main == 2 && packet.sub == sub) packets.push_back(packet);
        return packets;
    }

    // The same 4 tables of 4 chairs as the logon configuration.
    CSeatTables grid{4, 4};
};

// The first click sends one seat request. At once it shows the local user in the chair and brings
// the table into view. The request seat stays set until the server's status seats him, which also
// starts the game client.
TEST_F(RoomSeatsTest, AnEmptyChairIsAskedForOnceAndShownAtOnce)
{
    session->OnChairLeftClick(1, 2);
    ASSERT_EQ(SentOf(1).size(), 1u);
    // The first two little-endian words are the table and the chair.
    EXPECT_EQ(SentOf(1)[0].payload, (Bytes{1, 0, 2, 0, 1, 0}));
    EXPECT_EQ(session->GetRequestSeat(), (tagSeat{1, 2}));
    EXPECT_EQ(side.tables[1].chairs[2], kMe);
    EXPECT_TRUE(Journaled("EnsureVisibleTable 1"));
    // The same chair again does nothing; another one waits for the answer.
    session->OnChairLeftClick(1, 2);
    session->OnChairLeftClick(2, 0);
    EXPECT_EQ(SentOf(1).size(), 1u);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, kTextRequestPending);
    // The server seats him: the request is answered.
    ASSERT_TRUE(Status(kMe, 1, 2, 2));
    EXPECT_FALSE(session->GetRequestSeat().IsSet());
    EXPECT_TRUE(Journaled("StartGameClient"));
}

// A click made before any password is typed counts as cancelled: the dialog is asked once, nothing
// is sent and no box appears.
TEST_F(RoomSeatsTest, ALockedTableAsksItsPasswordAndTheRequestCarriesIt)
{
    grid.SetTableLocked(2, true);
    session->OnChairLeftClick(2, 0);  // cancelled
    EXPECT_EQ(side.passwordAsked, 1);
    EXPECT_TRUE(SentOf(1).empty());
    EXPECT_TRUE(side.boxes.empty());

    side.typedPassword = "open sesame";
    session->OnChairLeftClick(2, 0);
    ASSERT_EQ(SentOf(1).size(), 1u);
    const Bytes request = SentOf(1)[0].payload;
    // Five bytes come before the password, with its length at byte 4. "open sesame" has 11
    // characters; with its NUL that is 12.
    ASSERT_EQ(request.size(), 5u + 12u);
    EXPECT_EQ(request[4], 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&request[5])), "open sesame");
    // The typed password is kept in the room's server option.
    EXPECT_STREQ(session->GetServerOption()->m_szPassword, "open sesame");
}

TEST_F(RoomSeatsTest, ChairClicksByWhoSitsThere)
{
    // Member flag 0 makes him a non-member for the m_bWithMember rule.
    tagRoomUserRecord stranger = Seated(kOther, "far", 3, 0);
    stranger.cbMemberFlag = 0;
    Place(3, 0, stranger);
    // Watching needs a game in play (or a manager).
    session->OnChairLeftClick(3, 0);
    EXPECT_TRUE(SentOf(2).empty());
    grid.SetTablePlaying(3, true);
    session->OnChairLeftClick(3, 0);
    ASSERT_EQ(SentOf(2).size(), 1u);
    // The look-on request names table 3, chair 0. A status of 4 at 3:0 then puts the local user
    // there as a watcher before the next click.
    EXPECT_EQ(SentOf(2)[0].payload, (Bytes{3, 0, 0, 0, 1, 0}));
    ASSERT_TRUE(Status(kMe, 3, 0, 4));

    // A non-member at the table refuses the seat with his name.
    grid.SetTablePlaying(3, false);
    session->GetGameOption()->m_bWithMember = true;
    // Chair 1 of table 3 is empty, yet no seat request goes out; the box names the non-member
    // already at the table.
    session->OnChairLeftClick(3, 1);
    EXPECT_TRUE(SentOf(1).empty());
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, "你设置了不与非会员的玩家游戏，此桌有非会员的玩家 far_nick[ far ] ！");
    // The option is restored so it does not affect the last part.
    session->GetGameOption()->m_bWithMember = false;

    // His own chair: he stands up and the game stops.
    side.journal.clear();
    // He is seated at 0:0 both by status and in the grid, so the click lands on his own chair and
    // sends a stand-up (sub 3).
    ASSERT_TRUE(Status(kMe, 0, 0, 2));
    Place(0, 0, side.users[kMe]);
    session->OnChairLeftClick(0, 0);
    EXPECT_EQ(SentOf(3).size(), 1u);
    EXPECT_TRUE(Journaled("StopGameClient"));
}

// trusteeWait must be set before Fresh and EnterRoom, since LogOn copies it. With it set and the
// local record's status 0x25, a chair click sends nothing and shows only a box with no style
// flags.
TEST_F(RoomSeatsTest, AfterLeavingUnderAutoPlayAChairOnlySaysToWait)
{
    trusteeWait = 1;
    Fresh();
    EnterRoom();
    side.tableView = &grid;
    ASSERT_TRUE(Read(2, 100, Enter(Seated(kMe, "me", 0, 0, 0x25))));
    side.boxes.clear();
    session->OnChairLeftClick(1, 2);
    EXPECT_TRUE(side.sent.empty());
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, "抱歉,您刚才托管退出游戏,请等待至本局游戏结束！");
    EXPECT_EQ(side.boxes[0].strCaption, "温馨提示");
    EXPECT_EQ(side.boxes[0].uStyle, 0u);
}

// After OnSocketClose, a chair click shows a box that closes on Yes. Answering No leaves the room
// as it is; Yes journals AskToClose.
TEST_F(RoomSeatsTest, AfterTheConnectionEndedAChairOffersToLeave)
{
    session->OnSocketClose(true);
    side.boxes.clear();
    session->OnChairLeftClick(0, 0);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].Kind, enRoomBox::CloseOnYes);
    session->OnBoxAnswer(side.boxes[0], kRoomAnswerNo);
    EXPECT_FALSE(Journaled("AskToClose"));
    session->OnBoxAnswer(side.boxes[0], kRoomAnswerYes);
    EXPECT_TRUE(Journaled("AskToClose"));
}

// kOther sits at 1:0 of the filled grid, and QuickJoin asks for a seat at table 1 and flashes its
// chair 3. The second half starts a fresh session, but the grid is a fixture member and keeps its
// state. With tables 1 to 3 also locked, nothing fits and the no-table box shows.
TEST_F(RoomSeatsTest, QuickJoinSitsAtTheFirstFittingTableOrSaysThereIsNone)
{
    grid.Fill(0, 100);
    Place(1, 0, Seated(kOther, "far", 1, 0));
    session->QuickJoin();
    ASSERT_EQ(SentOf(1).size(), 1u);
    EXPECT_EQ(SentOf(1)[0].payload[0], 1);
    EXPECT_TRUE(Journaled("FlashChair 1:3"));

    Fresh();
    EnterRoom();
    side.tableView = &grid;
    ASSERT_TRUE(Read(2, 100, Enter(Seated(kMe, "me", 0xFFFF, 0xFFFF, 1))));
    for (WORD table = 1; table < 4; ++table) grid.SetTableLocked(table, true);
    session->QuickJoin();
    EXPECT_TRUE(SentOf(1).empty());
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, kTextNoTableFound);
}

// Every way to a locked table's password dialog, and what the dialog's loop
// may do to the room meanwhile: release it (the session and its grid freed),
// close it, end its connection, reconnect (and log on again), switch it to
// another room, take the local user away, change the table, or bring
// another chair click. After OK the room is touched only when it is still
// the same session, logged on: then everything is read again, and the
// request goes out once, with the typed password, or is refused as the room
// now is; otherwise nothing is read, sent or kept. One password dialog at a
// time: a second request while it is open is refused as a pending one.
TEST_F(RoomSeatsTest, WhatThePasswordDialogsLoopDoesToTheRoomIsReadAfterIt)
{
    // Every way of entering is tried with every action the dialog's loop may take. watch selects
    // look-on, which is sub 2 at chair 0 of table 2 where a player sits; otherwise the request is
    // to sit, sub 1, at the free chair 1.
    const struct {
        const char* name;
        bool watch;
        std::function<void(CRoomSession&)> enter;
    } ways[] = {
        {"a click on a free chair (and the game's sit request)", false,
         [](CRoomSession& room) { room.OnChairLeftClick(2, 1); }},
        {"a click on a player's chair", true, [](CRoomSession& room) { room.OnChairLeftClick(2, 0); }},
        {"the menu's join, an invitation's Yes, the seat finder", false,
         [](CRoomSession& room) { room.SitDown(2, 1); }},
        {"the menu's look-on", true, [](CRoomSession& room) { room.LookOn(2, 0); }},
    };
    // Gone means nothing may happen after the loop. Sent means one request goes out with the
    // password. Refused means the password is kept but nothing is sent or shown.
    enum enAfter { Gone, Sent, Refused };
    // The side's address serves as the room's identity, both for frame.pClosedRoom and inside the
    // hold.
    const auto* room = reinterpret_cast<const IRoomViewShell*>(&side);
    // life is the token handed to each hold. Resetting it, together with the session and the grid,
    // frees the room. owned is the grid for one iteration, so the release case can free it.
    std::shared_ptr<const int> life;
    std::unique_ptr<CSeatTables> owned;
    // Copied from the current way, so that the table-change case knows whether to stop play or
    // fill the chair.
    bool watch = false;
    const struct {
        const char* name;
        enAfter after;
        std::function<void()> inside;
    } insides[] = {
        {"nothing", Sent, [] {}},
        {"the frame releases the room", Gone,
         [&] {
             frame.pClosedRoom = room;
             session.reset();
             owned.reset();
             life.reset();
         }},
        {"the frame closes the room", Gone, [&] { frame.pClosedRoom = room; }},
        {"the connection ends", Gone, [&] { session->OnSocketClose(true); }},
        {"a reconnect", Gone, [&] { session->OnReconnect(); }},
        {"a reconnect that logs on again", Gone,
         [&] {
             session->OnReconnect();
             LogOn();
             ASSERT_TRUE(Read(2, 100, Enter(Seated(kMe, "me", 0xFFFF, 0xFFFF, 1))));
         }},
        {"a switch to another room", Gone,
         [&] { ASSERT_TRUE(session->OnTreeDoubleClick(frame.serverList.SearchServerItem(kKindId, 2))); }},
        {"the local user taken away", Refused, [&] { ASSERT_TRUE(Status(kMe, 0xFFFF, 0xFFFF, 0)); }},
        {"the table changes", Refused,
         [&] {
             // Stopping play makes looking on at table 2 no longer allowed. Seating user 40 at 2:1
             // takes the chair the sit asked for.
             if (watch) owned->SetTablePlaying(2, false);
             else owned->Seat(2, 1, Seated(40, "quick", 2, 1));
         }},
        {"another chair click, on a locked table", Sent, [&] { session->OnChairLeftClick(3, 0); }},
    };
    // A second room under the same kind is the target of the switch case. Its option's password
    // must stay empty, which shows that the typed password is not stored in the room switched to.
    tagGameServerItem next = RoomRecord(kKindId, 2, kKindId, kTypeId);
    frame.serverList.InsertServerItems(&next, 1);
    CServerOption* nextOption = options.GetServerOption(frame.serverList.SearchServerItem(kKindId, 2));
    for (const auto& way : ways) {
        for (const auto& inside : insides) {
            SCOPED_TRACE(std::string(way.name) + ": " + inside.name);
            Fresh();
            EnterRoom();
            watch = way.watch;
            life = std::make_shared<const int>(0);
            // Each hold gets the shared token, the frame, the room's identity, and a function that
            // reads the mark of the session that made the hold.
            session->SetRoomHold([&] {
                return CRoomHold(life, &frame, room, [s = session.get()] { return s->GetSessionMark(); });
            });
            // Cleared on every iteration, because the close and release cases set it.
            frame.pClosedRoom = nullptr;
            owned = std::make_unique<CSeatTables>(4, 4);
            side.tableView = owned.get();
            // The local user enters standing. Table 2 then gets the player at chair 0, tables 2
            // and 3 are locked, and table 2 is playing only for the watch ways, so looking on is
            // allowed there.
            ASSERT_TRUE(Read(2, 100, Enter(Seated(kMe, "me", 0xFFFF, 0xFFFF, 1))));
            const tagRoomUserRecord player = Seated(kOther, "far", 2, 0);
            owned->Seat(2, 0, player);
            side.users[kOther] = player;
            side.tables[2].chairs[0] = kOther;
            owned->SetTableLocked(2, true);
            owned->SetTableLocked(3, true);
            owned->SetTablePlaying(2, way.watch);
            CServerOption* option = session->GetServerOption();
            // Both rooms' passwords start empty, so any password found afterwards was stored
            // during this iteration.
            std::memset(option->m_szPassword, 0, sizeof(option->m_szPassword));
            std::memset(nextOption->m_szPassword, 0, sizeof(nextOption->m_szPassword));
            side.typedPassword = "open sesame";
            side.journal.clear();
            // What the loop itself did is not the room's doing after it.
            std::size_t touched = 0, boxes = 0, sent = 0;
            bool ran = false;
            // Runs when the dialog opens. It clears what came before, takes the inside action, and
            // records the counts right after it. For Gone, the totals at the end must equal those
            // counts.
            side.insidePasswordDialog = [&] {
                if (ran) return;  // a dialog inside this one runs plainly
                ran = true;
                side.journal.clear();
                side.boxes.clear();
                side.sent.clear();
                inside.inside();
                touched = side.journal.size();
                boxes = side.boxes.size();
                sent = side.sent.size();
            };
            way.enter(*session);
            // The inner chair click on locked table 3 must not open a second dialog.
            EXPECT_EQ(side.passwordAsked, 1) << "one password dialog at a time";
            EXPECT_STREQ(nextOption->m_szPassword, "");
            if (inside.after == Gone) {
                EXPECT_EQ(side.sent.size(), sent);
                EXPECT_EQ(side.journal.size(), touched) << "touched after the loop";
                EXPECT_EQ(side.boxes.size(), boxes);
                EXPECT_STREQ(option->m_szPassword, "") << "the typed password kept";
                continue;
            }
            EXPECT_STREQ(option->m_szPassword, "open sesame");
            if (inside.after == Refused) {
                EXPECT_TRUE(side.sent.empty());
                EXPECT_TRUE(side.boxes.empty());
                continue;
            }
            ASSERT_EQ(side.sent.size(), 1u);
            EXPECT_EQ(side.sent[0].sub, way.watch ? 2 : 1);
            EXPECT_EQ(session->GetRequestSeat(), (tagSeat{2, WORD(way.watch ? 0 : 1)}));
            // Only the case whose name starts with "another" leaves a box: its inner click's
            // pending-request refusal, which stays because the boxes were cleared before it. rfind
            // at position 0 tests the name's prefix.
            const std::vector<std::string> refused =
                std::string(inside.name).rfind("another", 0) == 0 ? std::vector<std::string>{kTextRequestPending}
                                                                  : std::vector<std::string>{};
            std::vector<std::string> shown;
            for (const tagRoomBox& box : side.boxes) shown.push_back(box.strText);
            EXPECT_EQ(shown, refused);
        }
    }
}

// The user rule (2/202) is sent while connected. After the close, ApplyUserRule still returns true
// but sends nothing. The table rule's OK redraws the tables only when told that their display
// changed, and it sends no rule.
TEST_F(RoomSeatsTest, TheRuleGoesOutOnlyInTheRoom)
{
    EXPECT_TRUE(session->ApplyUserRule());
    EXPECT_EQ(SentOf(202).size(), 1u);
    session->OnSocketClose(false);
    EXPECT_TRUE(session->ApplyUserRule());
    EXPECT_EQ(SentOf(202).size(), 1u);
    // The table rule dialog's OK: the tables drawn again only when their
    // display changed, the rule still only in the room.
    side.journal.clear();
    session->OnTableRuleApplied(false);
    EXPECT_FALSE(Journaled("RedrawTables"));
    session->OnTableRuleApplied(true);
    EXPECT_TRUE(Journaled("RedrawTables"));
    EXPECT_EQ(SentOf(202).size(), 1u);
}


TEST_F(RoomUserEventsTest, TheRoomsCountIsShownOnceABurstOfPacketsIsRead)
{
    // With a refresh given, each packet only marks the count stale through Want. The server list's
    // count and the top strip change only on FlushOnlineCounts.
    Fresh(&refresh);
    EnterRoom();
    int& stale = refresh.wanted;
    // Wants made during the logon are discarded through the reference.
    stale = 0;
    const auto online = [&] { return frame.serverList.SearchServerItem(kKindId, 1)->GetItemRecord()->dwOnLineCount; };
    // Counts the journal entries that start with the call's name, since those entries carry
    // arguments.
    const auto journaled = [&](const char* call) {
        return std::count_if(side.journal.begin(), side.journal.end(),
                             [call](const std::string& entry) { return entry.rfind(call, 0) == 0; });
    };
    const auto told = [&] { return journaled("CompactSetServerOnline"); };
    const DWORD before = online();
    Populate();
    ASSERT_TRUE(Read(2, 100, Enter(Seated(40, "late", 0xFFFF, 0xFFFF, 1))));
    ASSERT_TRUE(Status(kOther, 0xFFFF, 0xFFFF, 0));
    EXPECT_GE(stale, 3) << "each packet says the count is stale";
    EXPECT_EQ(online(), before);
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(journaled("InvalidateTopStrip"), 0) << "the count's strip is not repainted packet by packet";
    session->FlushOnlineCounts();
    // 3 comes from Populate's three users plus user 40, minus kOther, who left with status 0.
    EXPECT_EQ(online(), 3u);
    EXPECT_EQ(told(), 1);
    EXPECT_EQ(journaled("InvalidateTopStrip"), 1);
    // A second flush with nothing stale tells nothing and repaints nothing.
    session->FlushOnlineCounts();
    EXPECT_EQ(told(), 1) << "nothing stale, nothing told";
    EXPECT_EQ(journaled("InvalidateTopStrip"), 1);
}

}  // namespace

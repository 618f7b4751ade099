// A room connection's play without sockets: the users it sends, read back
// with the room's own reader; its answers to the client's requests, byte for
// byte, and the lines it keeps; the misbehaviours each play sends.
#include "RoomPlay.h"
#include "IUserManager.h"
#include "RoomCommandRecords.h"
#include "RoomPackets.h"
#include "RoomScenario.h"
#include "RoomTestRecords.h"
#include "UserEnter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The logon user id every play starts with; on the wire it is the little-endian bytes 0x11, 0x27,
// 0, 0 (10001 = 0x2711) seen in the expected payloads below.
constexpr DWORD kLocal = 10001;
// Four chairs, 60 tables, the demo's playing tables.
const std::vector<unsigned long> kPlaying = {0, 1, 2, 5, 9, 13};

// A room of 60 tables with the caller's chair count; the seat tests expect table 60 and a chair
// equal to the count to be refused, one past the last.
tagRoomConfig Config(WORD chairs = 4) { return tagRoomConfig{0, 0, 1, 60, chairs, 0, 0, 0}; }

// Starts the named play for the local user under the name player1; a failed Start is a non-fatal
// failure naming the play, and the play is still returned so the caller's own checks run and fail
// on their own.
CRoomPlay Started(const std::string& name, WORD chairs = 4)
{
    CRoomPlay play;
    EXPECT_TRUE(play.Start(name, kLocal, "player1", Config(chairs), kPlaying)) << name;
    return play;
}

// One element per value, in the order given; callers write wider values low byte first, e.g. table
// 20 as 20, 0.
Bytes Le(std::initializer_list<unsigned> bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The string's bytes unchanged plus one terminating zero, the form the 2/103 texts are compared
// in.
Bytes Gbk(const std::string& text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The users the room's reader takes from the 2/100 packets, in order.
std::vector<tagRoomUserRecord> ReadUsers(const std::vector<tagPeerPacket>& packets, bool hide = false)
{
    // Mirrors the room's reader state: the logon id decides which record is the local user, and
    // hide is passed on unchanged. Packets other than 2/100 are skipped; a packet the reader
    // rejects is a non-fatal failure, and the records it handed over before failing stay in the
    // result.
    tagUserEnterContext context;
    context.dwLogonUserID = kLocal;
    context.bHideIdentity = hide;
    std::vector<tagRoomUserRecord> users;
    for (const tagPeerPacket& p : packets) {
        if (p.wMainCmdID != MAIN_RS_USER || p.wSubCmdID != SUB_RS_USER_ENTER) continue;
        EXPECT_TRUE(ReadUserEnter(p.payload.data(), p.payload.size(), context, [&](const tagRoomUserRecord& u, bool local) {
            // Later calls of the reader get this same context, so after the first local record the
            // rest are read as other users.
            if (local) context.bLocalUserKnown = true;
            users.push_back(u);
            return true;
        }));
    }
    return users;
}

// Points into users, so it is valid only while that vector lives; it gives the first match when an
// id appears twice and nullptr when there is none.
const tagRoomUserRecord* FindUser(const std::vector<tagRoomUserRecord>& users, DWORD id)
{
    auto found = std::find_if(users.begin(), users.end(), [id](const tagRoomUserRecord& u) { return u.dwUserID == id; });
    return found != users.end() ? &*found : nullptr;
}

TEST(RoomPlay, TheDemoUsersReachTheRoomsReaderLocalUserFirst)
{
    // Two chairs a table, so the seat checks below bound each chair by 2.
    const CRoomPlay play = Started("demo", 2);
    for (const tagPeerPacket& p : play.Entry()) {
        EXPECT_LE(p.payload.size(), PACKET_PAYLOAD_MAX);
        EXPECT_TRUE(IsRoomPayloadSizeAllowed(p.wMainCmdID, p.wSubCmdID, p.payload.data(), p.payload.size()));
    }
    const std::vector<tagRoomUserRecord> users = ReadUsers(play.Entry());
    // The local user and 34 demo users; the test that logs on with 10003, a demo user's id, reads
    // 34 because that user's record gives way to the local one.
    ASSERT_EQ(users.size(), 35u);
    // The local user: the logon's id and name, standing, club 77.
    EXPECT_EQ(users[0].dwUserID, kLocal);
    EXPECT_EQ(std::string(users[0].szName), "player1");
    EXPECT_EQ(users[0].wTableID, kInvalidTableID);
    EXPECT_EQ(users[0].cbUserStatus, US_FREE);
    EXPECT_EQ(users[0].dwClubID, kRoomClubId);
    for (DWORD id : kRoomFriendIds) EXPECT_NE(FindUser(users, id), nullptr) << id;
    for (DWORD id : {10005u, 10006u, 10007u, 10008u}) EXPECT_EQ(FindUser(users, id)->dwClubID, kRoomClubId) << id;
    EXPECT_EQ(FindUser(users, kRoomManagerId)->dwManagerRight, 0x2720u);
    EXPECT_EQ(FindUser(users, 10009)->cbSpecialRank, 2);
    EXPECT_EQ(FindUser(users, kRoomUnknownUserId), nullptr);

    // Two chairs a table: no chair twice, every seat on the room's tables,
    // players only at the playing tables, a watcher beside a player.
    std::set<std::pair<WORD, WORD>> chairs;
    for (const tagRoomUserRecord& u : users) {
        // The low four bits hold the status; values below US_SIT are skipped.
        const BYTE status = u.cbUserStatus & 0x0F;
        if (status < US_SIT) continue;
        EXPECT_LT(u.wTableID, 60) << u.dwUserID;
        EXPECT_LT(u.wChairID, 2) << u.dwUserID;
        const bool playing = std::count(kPlaying.begin(), kPlaying.end(), u.wTableID) != 0;
        // Watchers are checked in the second pass, once every player's chair is in the set.
        if (status == US_LOOKON) continue;
        // insert returns false when the (table, chair) pair is already held, e.g. two players both
        // at table 5, chair 1.
        EXPECT_TRUE(chairs.insert({u.wTableID, u.wChairID}).second) << u.dwUserID;
        // For sit, ready and play, a playing status and a playing table go together: a US_PLAY
        // user at table 3 fails, and so does a US_SIT user at table 5.
        if (status == US_SIT || status == US_READY || status == US_PLAY) EXPECT_EQ(status == US_PLAY, playing) << u.dwUserID;
    }
    // Runs after the first loop so a watcher listed before his player still finds the chair; a
    // count of 1 means a non-watcher holds it.
    for (const tagRoomUserRecord& u : users)
        if ((u.cbUserStatus & 0x0F) == US_LOOKON) EXPECT_EQ(chairs.count({u.wTableID, u.wChairID}), 1u) << u.dwUserID;
}

// The play started on the configuration its own rows make of the demo's.
CRoomPlay StartedInItsRoom(const std::string& name)
{
    // The base row comes first so the play's own rows can change its tables, chairs and type;
    // unlike Started, the play runs on the scenario's config rather than on Config().
    CRoomScenario scenario;
    std::string error;
    // A row that fails is a non-fatal failure; the play is still started below.
    EXPECT_TRUE(scenario.AddRows("config type=1 tables=60 chairs=4", error));
    EXPECT_TRUE(scenario.AddRows(CRoomPlay::ScenarioRows(name), error)) << name << ": " << error;
    CRoomPlay play;
    EXPECT_TRUE(play.Start(name, kLocal, "player1", scenario.GetConfig(), kPlaying)) << name;
    return play;
}

TEST(RoomPlay, CrowdsOfTheGeneratorInWholeRecordsPackedOrOneAPacket)
{
    // perPacket: records a packet, 0 for packed as they fit (a slim record,
    // its user's name alone, leaves 37 in a packet).
    // arriving: the local user comes alone before 1/103, the others on the
    // test's word.
    const struct {
        const char* play;
        std::size_t users;
        std::size_t perPacket;
        bool slim, arriving;
        // The config's expected table and chair counts; tables-chairs raises both to 65,535.
        WORD tables, chairs;
    } cases[] = {
        {"crowd", kRoomCrowdSize, 0, false, false, 60, 4},
        {"crowd-single", 50001, 1, false, true, 60, 4},
        {"crowd-packed", 50001, 37, true, true, 60, 4},
        {"crowd-65600", 65601, 37, true, true, 60, 4},
        {"tables-chairs", 202, 0, false, false, 65535, 65535},
    };
    // For each play the scenario's config is checked first, then the users it sends: all within
    // the size rules, all read, the local user first, ids unique, and the packet count fitting
    // perPacket.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        CRoomScenario scenario;
        std::string error;
        ASSERT_TRUE(scenario.AddRows("config type=1 tables=60 chairs=4", error));
        ASSERT_TRUE(scenario.AddRows(CRoomPlay::ScenarioRows(c.play), error)) << error;
        // The unary plus reads each field into a plain value before EXPECT_EQ binds its reference
        // arguments.
        EXPECT_EQ(+scenario.GetConfig().wTableCount, c.tables);
        EXPECT_EQ(+scenario.GetConfig().wChairCount, c.chairs);
        EXPECT_EQ(+scenario.GetConfig().wServerType, 1);

        const CRoomPlay play = StartedInItsRoom(c.play);
        std::vector<tagPeerPacket> entered = play.Entry();
        // Exactly one entry packet marks an arriving play: the local user comes alone.
        EXPECT_EQ(entered.size() == 1, c.arriving);
        // others counts the records the counted packets must hold; in arriving plays the local
        // user's own packet is left out of both.
        std::size_t others = c.users - 1;
        if (c.arriving) {
            EXPECT_EQ(ReadUsers(entered).size(), 1u);
            // Arriving plays send nothing after the logon; the others are in Moves, appended so
            // the reader meets them after the local user, as the room would.
            EXPECT_TRUE(play.AfterFinish().empty());
            entered.insert(entered.end(), play.Moves().begin(), play.Moves().end());
        } else {
            ++others;  // the local user shares their packets
        }
        for (const tagPeerPacket& p : entered) {
            ASSERT_LE(p.payload.size(), PACKET_PAYLOAD_MAX);
            ASSERT_TRUE(IsRoomPayloadSizeAllowed(p.wMainCmdID, p.wSubCmdID, p.payload.data(), p.payload.size()));
        }
        const std::vector<tagRoomUserRecord> users = ReadUsers(entered);
        ASSERT_EQ(users.size(), c.users);
        EXPECT_EQ(users[0].dwUserID, kLocal);
        // For crowd-packed, 50,000 others at 37 a packet need (50000 + 36) / 37 = 1352 packets;
        // crowd-65600 has 65,600 others and needs 1773; crowd-single needs one per user, 50,000.
        // Packed plays only need fewer packets than half the users.
        const std::size_t packets = entered.size() - (c.arriving ? 1 : 0);
        if (c.perPacket != 0) EXPECT_EQ(packets, (others + c.perPacket - 1) / c.perPacket);
        else EXPECT_LT(packets, c.users / 2);
        // A slim record names its user and nothing more.
        EXPECT_EQ(std::string(users[1].szName), "玩家00001");
        // The nickname is empty exactly in the slim plays.
        EXPECT_EQ(std::string(users[1].szNickname).empty(), c.slim);
        // As many distinct ids as users means no user was sent twice.
        std::set<DWORD> ids;
        for (const tagRoomUserRecord& u : users) ids.insert(u.dwUserID);
        EXPECT_EQ(ids.size(), c.users);
    }
}

// 201 users across a room of 65,535 tables of 65,535 chairs: each sits at a
// table of his own on one of a table's first eight chairs; all but the first
// leave as soon as the logon ended.
TEST(RoomPlay, TablesTimesChairsSpreadsItsUsersAndTheyLeave)
{
    // All its users come in the entry; AfterFinish holds the leaves.
    CRoomPlay play = StartedInItsRoom("tables-chairs");
    const std::vector<tagRoomUserRecord> users = ReadUsers(play.Entry());
    ASSERT_EQ(users.size(), 202u);
    EXPECT_EQ(users[0].wTableID, kInvalidTableID);
    // The first other user, 1000001, is the one who stays.
    EXPECT_EQ(users[1].dwUserID, 1000001u);
    std::set<WORD> tables;
    WORD last = 0;
    for (std::size_t i = 1; i < users.size(); ++i) {
        const tagRoomUserRecord& u = users[i];
        const BYTE status = u.cbUserStatus & 0x0F;
        // Every other user is seated, sitting, ready or playing; none stands or watches.
        EXPECT_TRUE(status == US_SIT || status == US_READY || status == US_PLAY) << u.dwUserID;
        EXPECT_LT(u.wChairID, 8) << u.dwUserID;
        tables.insert(u.wTableID);
        // WORD(...) gives std::max two arguments of the same type.
        last = std::max(last, WORD(u.wTableID));
    }
    // 201 tables for 201 users means no two share a table; the highest above 65,000 shows the
    // spread reaches the far end of the 65,535 tables.
    EXPECT_EQ(tables.size(), 201u);
    EXPECT_GT(last, 65000);

    const std::vector<tagPeerPacket> after = play.AfterFinish();
    // 200 leaves: the 201 others less the first.
    ASSERT_EQ(after.size(), 200u);
    std::set<DWORD> leaving;
    for (const tagPeerPacket& p : after) {
        // Each leave is one 2/101 packet on its own.
        ASSERT_EQ(CommandsOf({p}), (Commands{{2, 101}}));
        const tagUserStatusNotice notice = RecordAt<tagUserStatusNotice>(p.payload);
        EXPECT_EQ(notice.wTableID, kInvalidTableID);
        EXPECT_EQ(notice.wChairID, kInvalidChairID);
        EXPECT_EQ(notice.cbUserStatus, US_NULL);
        leaving.insert(notice.dwUserID);
    }
    // 200 distinct ids with neither the local user nor the first among them: exactly the other 200
    // leave.
    EXPECT_EQ(leaving.size(), 200u);
    EXPECT_EQ(leaving.count(kLocal), 0u);
    EXPECT_EQ(leaving.count(users[1].dwUserID), 0u);
    // The one who stays keeps his chair; the others left theirs free.
    std::vector<tagPeerPacket> answers;
    // A sit on the stayer's chair is refused with 2/103; a sit on the chair of the last user read,
    // who left, is granted with 2/101.
    play.OnRequest(tagCommand{2, 1}, BuildSitRequest(users[1].wTableID, users[1].wChairID, ""), answers);
    EXPECT_EQ(CommandsOf(answers), (Commands{{2, 103}}));
    answers.clear();
    play.OnRequest(tagCommand{2, 1}, BuildSitRequest(users.back().wTableID, users.back().wChairID, ""), answers);
    EXPECT_EQ(CommandsOf(answers), (Commands{{2, 101}}));
}

// The local user and the first come with the logon; on the test's word the
// other 200 come standing, sit down each at the table tables-chairs gives
// him, and leave, the same each time.
TEST(RoomPlay, TablesSitLeaveMovesItsUsersOnTheTestsWord)
{
    // Only the local user and 1000001 come with the logon; the rest are in Moves.
    CRoomPlay play = StartedInItsRoom("tables-sit-leave");
    const std::vector<tagRoomUserRecord> entered = ReadUsers(play.Entry());
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].dwUserID, 1000001u);
    EXPECT_TRUE(play.AfterFinish().empty());

    const std::vector<tagPeerPacket>& moves = play.Moves();
    ASSERT_GT(moves.size(), 400u);
    // Moves ends with 400 status notices, 200 sits then 200 leaves; everything before them is the
    // arrivals.
    const std::vector<tagPeerPacket> arrivals(moves.begin(), moves.end() - 400);
    tagUserEnterContext context;
    context.dwLogonUserID = kLocal;
    // The local user came with the entry, so the reader is told he is known and reads each arrival
    // as another user.
    context.bLocalUserKnown = true;
    std::vector<tagRoomUserRecord> users;
    for (const tagPeerPacket& p : arrivals) {
        ASSERT_EQ(CommandsOf({p}), (Commands{{2, 100}}));
        ASSERT_TRUE(ReadUserEnter(p.payload.data(), p.payload.size(), context, [&](const tagRoomUserRecord& u, bool) {
            users.push_back(u);
            return true;
        }));
    }
    ASSERT_EQ(users.size(), 200u);
    for (const tagRoomUserRecord& u : users) {
        EXPECT_EQ(u.wTableID, kInvalidTableID) << u.dwUserID;
        EXPECT_EQ(u.cbUserStatus & 0x0F, US_FREE) << u.dwUserID;
    }
    std::set<WORD> tables;
    WORD last = 0;
    // Notice i and notice i + 200 name the same user, users[i % 200]: the sits follow arrival
    // order and the leaves repeat it.
    for (std::size_t i = 0; i < 400; ++i) {
        const tagPeerPacket& p = moves[arrivals.size() + i];
        ASSERT_EQ(CommandsOf({p}), (Commands{{2, 101}}));
        const tagUserStatusNotice notice = RecordAt<tagUserStatusNotice>(p.payload);
        EXPECT_EQ(notice.dwUserID, users[i % 200].dwUserID) << i;
        if (i < 200) {
            EXPECT_EQ(notice.cbUserStatus, US_SIT);
            EXPECT_LT(notice.wChairID, 8);
            tables.insert(notice.wTableID);
            last = std::max(last, notice.wTableID);
        } else {
            EXPECT_EQ(notice.wTableID, kInvalidTableID);
            EXPECT_EQ(notice.cbUserStatus, US_NULL);
        }
    }
    // Each sits at a table of his own, the highest past 65,000.
    EXPECT_EQ(tables.size(), 200u);
    EXPECT_GT(last, 65000);
}

TEST(RoomPlay, ALocalIdOfADemoUserTakesHisPlace)
{
    CRoomPlay play;
    // 10003 is also the id of a demo user.
    ASSERT_TRUE(play.Start("demo", 10003, "me", Config(), kPlaying));
    tagUserEnterContext context;
    context.dwLogonUserID = 10003;
    int local = 0, total = 0;
    for (const tagPeerPacket& p : play.Entry())
        ReadUserEnter(p.payload.data(), p.payload.size(), context, [&](const tagRoomUserRecord& u, bool isLocal) {
            context.bLocalUserKnown = true;
            // A count of one means the demo record with that id was not sent beside the local one.
            local += u.dwUserID == 10003;
            // Only the first record is reported as local.
            EXPECT_EQ(isLocal, total == 0);
            ++total;
            return true;
        });
    EXPECT_EQ(local, 1);
    // One fewer than the 35 read when the local id belongs to no demo user.
    EXPECT_EQ(total, 34);
}

TEST(RoomPlay, PlaysThatChangeTheRoomsScenario)
{
    const struct {
        const char* play;
        WORD serverType, matchValue, attrib;
        BYTE mode;
        bool times;
        DWORD now, start;
        WORD hours;
    } cases[] = {
        {"demo", 1, 0, 0, 0, false, 0, 0, 0},
        {"hidden", 1, 0, 0, 1, false, 0, 0, 0},
        {"match-1031-6", 5, 1031, 6, 0, true, 36000000, 39600000, 2},
        {"match-1071-517", 5, 1071, 517, 0, true, 36000000, 39600000, 2},
        {"match-1101-2", 5, 1101, 2, 0, true, 36000000, 39600000, 2},
        {"match-midnight", 5, 0, 0, 0, true, 3600000, 79200000, 4},
        {"match-evening", 5, 0, 0, 0, true, 75600000, 79200000, 4},
    };
    for (const auto& c : cases) {
        CRoomScenario scenario;
        std::string error;
        // A base config of type 1 that each play's rows may change: the match plays set type 5 and
        // their match value and attribute, and hidden sets the match mode to 1.
        ASSERT_TRUE(scenario.AddRows("config type=1", error));
        ASSERT_TRUE(scenario.AddRows(CRoomPlay::ScenarioRows(c.play), error)) << c.play << ": " << error;
        const tagRoomConfig config = scenario.GetConfig();
        EXPECT_EQ(+config.wServerType, c.serverType) << c.play;
        EXPECT_EQ(+config.wMatchValue, c.matchValue) << c.play;
        EXPECT_EQ(+config.wServerAttrib, c.attrib) << c.play;
        EXPECT_EQ(+config.cbMatchMode, c.mode) << c.play;
        const tagPeerPacket* times = nullptr;
        // Sequence is kept in a local so the pointer taken below stays valid to the end of the
        // loop body; if several steps hold a match-time packet, the last one wins.
        const std::vector<tagRoomStep> steps = scenario.Sequence();
        for (const tagRoomStep& step : steps)
            for (const tagPeerPacket& p : step.packets)
                if (p.wMainCmdID == MAIN_RS_INFO && p.wSubCmdID == SUB_RS_INFO_MATCH) times = &p;
        // Exactly the match plays send the match-time packet.
        ASSERT_EQ(times != nullptr, c.times) << c.play;
        if (times == nullptr) continue;
        const tagMatchTimeNotice notice = RecordAt<tagMatchTimeNotice>(times->payload);
        EXPECT_EQ(+notice.dwNow, c.now) << c.play;
        EXPECT_EQ(+notice.dwStart, c.start) << c.play;
        EXPECT_EQ(+notice.wHours, c.hours) << c.play;
    }
    // Every match type and sub type of the panel has its play.
    int matches = 0;
    // rfind at position 0 is a prefix test: match-1031-6 counts, match-midnight does not.
    for (const std::string& name : CRoomPlay::Names()) matches += name.rfind("match-1", 0) == 0;
    EXPECT_EQ(matches, 16);
}

// What a play answers one request, and the line it keeps of it.
struct tagRequestCase {
    const char* play;
    WORD main, sub;
    Bytes payload;
    // The expected answers in order, compared by command and then by payload.
    std::vector<tagPeerPacket> answers;
    // The text OnRequest returns: the request's fields for sizes that fit, "bad size=N" with the
    // payload's length for those that do not.
    std::string line;
};

// Each case gets a fresh play, so a seat taken or a queue used by one case cannot change the next.
void Check(const std::vector<tagRequestCase>& cases)
{
    for (const tagRequestCase& c : cases) {
        CRoomPlay play = Started(c.play);
        std::vector<tagPeerPacket> answers;
        EXPECT_EQ(play.OnRequest(tagCommand{c.main, c.sub}, c.payload, answers), c.line) << c.play << " " << c.line;
        // ASSERT stops Check and skips any later cases, but it keeps the payload loop below from
        // indexing past either list.
        ASSERT_EQ(CommandsOf(answers), CommandsOf(c.answers)) << c.play << " " << c.line;
        for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i].payload, c.answers[i].payload) << c.line << " " << i;
    }
}

Bytes Sit(WORD table, WORD chair, const std::string& pass) { return BuildSitRequest(table, chair, pass); }

// 2/101 of the local user (10001).
tagPeerPacket LocalStatus(Bytes seatAndStatus)
{
    // The 9-byte 2/101 record: user id 10001, then the caller's table (2 bytes), chair (2 bytes)
    // and status (1 byte); Le({20, 0, 1, 0, 2}) is table 20, chair 1, status 2.
    Bytes payload = Le({0x11, 0x27, 0, 0});
    payload.insert(payload.end(), seatAndStatus.begin(), seatAndStatus.end());
    return {2, 101, payload};
}

// The 2/103 answer the demo gives each seat it refuses, whether the chair is held, past the chair
// count or on table 60.
const tagPeerPacket kTaken = {2, 103, Gbk("此位置已经有人了，请另选位置！")};

TEST(RoomPlay, SeatsAndGamePacketsAreAnsweredAsAServerWould)
{
    tagUserRule rule{0x81, 50, 20, 1, -100, "xyz"};
    // The record comes to 42 bytes, since one byte short is logged as bad size=41; the line shows
    // mask 0x81 as 129 and the password as hex, xyz as 78797A.
    const Bytes ruleBytes = RoomRecordBytes(rule);
    // In order: 2/1 at table 20 chair 1 is granted with status 2, and 2/2 at table 0 chair 0 with
    // status 4; 2/3 and 2/4 stand the user up at table and chair 0xFFFF with status 1; a password
    // is logged as hex, abc as 616263, or - when empty. Game mains 100 to 102 are echoed even at
    // 4080 bytes; main 77 is only logged.
    Check({
        {"demo", 2, 1, Sit(20, 1, ""), {LocalStatus(Le({20, 0, 1, 0, 2}))}, "table=20 chair=1 pass=-"},
        {"demo", 2, 1, Sit(20, 1, "abc"), {LocalStatus(Le({20, 0, 1, 0, 2}))}, "table=20 chair=1 pass=616263"},
        {"demo", 2, 1, Sit(0, 0, ""), {kTaken}, "table=0 chair=0 pass=-"},
        {"demo", 2, 1, Sit(0, 4, ""), {kTaken}, "table=0 chair=4 pass=-"},
        {"demo", 2, 1, Sit(60, 0, ""), {kTaken}, "table=60 chair=0 pass=-"},
        {"refuse-seats", 2, 1, Sit(20, 1, ""), {{2, 103, Gbk("服务器暂时不允许入座，请稍后再试！")}}, "table=20 chair=1 pass=-"},
        {"demo", 2, 2, Sit(0, 0, ""), {LocalStatus(Le({0, 0, 0, 0, 4}))}, "table=0 chair=0 pass=-"},
        {"demo", 2, 2, Sit(20, 1, ""), {kTaken}, "table=20 chair=1 pass=-"},
        {"refuse-seats", 2, 2, Sit(0, 0, ""), {{2, 103, Gbk("服务器暂时不允许入座，请稍后再试！")}}, "table=0 chair=0 pass=-"},
        {"demo", 2, 3, {}, {LocalStatus(Le({0xFF, 0xFF, 0xFF, 0xFF, 1}))}, "-"},
        {"demo", 2, 4, {}, {LocalStatus(Le({0xFF, 0xFF, 0xFF, 0xFF, 1}))}, "-"},
        // Sizes the requests do not have: kept, not answered.
        {"demo", 2, 4, Le({0}), {}, "bad size=1"},
        {"demo", 2, 1, Le({20, 0, 1, 0, 2, 'a'}), {}, "bad size=6"},
        {"demo", 2, 1, Le({20, 0, 1, 0, 0}), {}, "bad size=5"},
        {"demo", 2, 1, Le({20, 0, 1, 0, 1, 0, 0}), {}, "bad size=7"},
        {"demo", 2, 202, ruleBytes, {}, "mask=129 win=50 flee=20 sameip=1 less=-100 pass=78797A"},
        {"demo", 2, 202, Bytes(ruleBytes.begin(), ruleBytes.end() - 1), {}, "bad size=41"},
        // Game packets come back as they were.
        {"demo", 100, 5, Le({1, 2, 3}), {{100, 5, Le({1, 2, 3})}}, "size=3"},
        {"demo", 101, 0, {}, {{101, 0, {}}}, "size=0"},
        {"demo", 102, 9, Bytes(4080, 7), {{102, 9, Bytes(4080, 7)}}, "size=4080"},
        {"demo", 77, 1, Le({1}), {}, "size=1"},
    });
}

TEST(RoomPlay, AGrantedSeatBringsAFloodOrAnOversizedGamePacket)
{
    std::vector<tagPeerPacket> answers;
    CRoomPlay flood = Started("flood");
    flood.OnRequest(tagCommand{2, 1}, Sit(20, 1, ""), answers);
    // The grant and 300 game packets behind it.
    ASSERT_EQ(answers.size(), 301u);
    EXPECT_EQ(answers[0].payload, LocalStatus(Le({20, 0, 1, 0, 2})).payload);
    EXPECT_EQ(CommandsOf({answers[1], answers[300]}), (Commands{{100, 1}, {100, 1}}));
    EXPECT_EQ(answers[300].payload, Le({0x2B, 1, 0, 0}));  // index 299

    answers.clear();
    // relay-4081 sends one game packet a byte past the 4080 the echo test uses, and the size rule
    // rejects it.
    CRoomPlay big = Started("relay-4081");
    big.OnRequest(tagCommand{2, 1}, Sit(20, 1, ""), answers);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].wMainCmdID, 100);
    EXPECT_EQ(answers[1].payload.size(), 4081u);
    EXPECT_FALSE(IsRoomPayloadSizeAllowed(100, 1, answers[1].payload.data(), answers[1].payload.size()));
    // A refused seat brings neither.
    answers.clear();
    // The refused seat on the same flood play brings only the 2/103.
    flood.OnRequest(tagCommand{2, 1}, Sit(0, 0, ""), answers);
    EXPECT_EQ(CommandsOf(answers), (Commands{{2, 103}}));
}

// Packets set to follow a seat wait for the next granted one, in order, and
// go once.
TEST(RoomPlay, PacketsSetToFollowASeatComeAfterTheNextGrantedOne)
{
    std::vector<tagPeerPacket> answers;
    CRoomPlay play = Started("demo");
    play.AddAfterSit({100, 11, Le({1})});
    play.AddAfterSit({102, 13, Le({2, 3})});
    play.OnRequest(tagCommand{2, 1}, Sit(0, 0, ""), answers);  // taken: refused
    EXPECT_EQ(CommandsOf(answers), (Commands{{2, 103}}));
    answers.clear();
    play.OnRequest(tagCommand{2, 1}, Sit(20, 1, ""), answers);
    // The grant comes first, then the queued packets in the order they were added; the refusal
    // above left the queue in place.
    EXPECT_EQ(CommandsOf(answers), (Commands{{2, 101}, {100, 11}, {102, 13}}));
    EXPECT_EQ(answers[2].payload, Le({2, 3}));
    answers.clear();
    // The queue went with the first grant, so the next grant comes alone.
    play.OnRequest(tagCommand{2, 1}, Sit(20, 2, ""), answers);
    EXPECT_EQ(CommandsOf(answers), (Commands{{2, 101}}));
}

TEST(RoomPlay, TheLocalUsersSeatFollowsTheAnswers)
{
    CRoomPlay play = Started("demo");
    std::vector<tagPeerPacket> answers;
    play.OnRequest(tagCommand{2, 1}, Sit(20, 1, ""), answers);
    // His own chair again is his; another user cannot watch it taken by
    // nobody once he stood up.
    play.OnRequest(tagCommand{2, 1}, Sit(20, 1, ""), answers);
    play.OnRequest(tagCommand{2, 3}, {}, answers);
    play.OnRequest(tagCommand{2, 2}, Sit(20, 1, ""), answers);
    // answers is never cleared, so it holds the four answers in request order: three grants and
    // the refusal of 2/2.
    EXPECT_EQ(CommandsOf(answers), (Commands{{2, 101}, {2, 101}, {2, 101}, {2, 103}}));
}

// The chat bytes: a 2-byte length, then sender, target and whisper as 4-byte values, all low byte
// first, then the text; 14 bytes come before the text, so six text bytes make 20.
Bytes ChatBytes(WORD length, DWORD sender, DWORD target, DWORD whisper, const std::string& text)
{
    Bytes bytes = Le({BYTE(length), BYTE(length >> 8)});
    for (DWORD v : {sender, target, whisper})
        for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(v >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(RoomPlay, TheLocalUsersChatComesBack)
{
    // "hello" with its NUL: length 6 and six text bytes.
    const Bytes line = ChatBytes(6, kLocal, 0, 0, std::string("hello", 6));
    const Bytes whisper = ChatBytes(3, kLocal, 10002, 1, std::string("hi", 3));
    const Bytes open = ChatBytes(2, kLocal, 0, 0, "hi");  // no NUL: the text is what the length says
    // A length other than the text's byte count is refused, 7 or 5 against six bytes giving bad
    // size=20; 513 is refused even when it matches, at 14 + 513 = 527 bytes; a lone length field
    // is 2 bytes. The logged text is hex without the trailing NUL.
    Check({
        {"demo", 2, 200, line, {{2, 200, line}}, "target=0 whisper=0 text=68656C6C6F"},
        {"demo", 2, 200, whisper, {{2, 200, whisper}}, "target=10002 whisper=1 text=6869"},
        {"demo", 2, 200, open, {{2, 200, open}}, "target=0 whisper=0 text=6869"},
        {"demo", 2, 200, ChatBytes(7, kLocal, 0, 0, std::string("hello", 6)), {}, "bad size=20"},
        {"demo", 2, 200, ChatBytes(5, kLocal, 0, 0, std::string("hello", 6)), {}, "bad size=20"},
        {"demo", 2, 200, ChatBytes(513, kLocal, 0, 0, std::string(513, 'a')), {}, "bad size=527"},
        {"demo", 2, 200, Le({1, 0}), {}, "bad size=2"},
    });
}

// The u32 at offset of a packet's payload.
DWORD U32At(const tagPeerPacket& p, std::size_t offset) { return RecordAt<DWORD>(p.payload, offset); }

// Chat builds the same layout as ChatBytes: Chat(10002, kLocal, true, "ab") gives length 3,
// counting the NUL, and whisper 1.
TEST(RoomPlay, OtherUsersChatAfterTheLogon)
{
    const struct {
        const char* play;
        std::vector<std::vector<DWORD>> senderTargetWhisper;
        bool sizeAllowed;
    } cases[] = {
        {"chat", {{10002, 0, 0}, {10018, kLocal, 1}, {10005, 0, 0}}, true},
        {"chat-length", {{10002, 0, 0}}, false},
        {"chat-unknown-sender", {{kRoomUnknownUserId, 0, 0}}, true},
        {"chat-unknown-target", {{10002, kRoomUnknownUserId, 0}}, true},
        {"chat-disliked", {{kRoomDislikedId, 0, 0}}, true},
        {"demo", {}, true},
    };
    for (const auto& c : cases) {
        const CRoomPlay play = Started(c.play);
        const std::vector<tagPeerPacket>& after = play.AfterFinish();
        // Each play sends exactly its listed chats after the logon, and demo sends none.
        ASSERT_EQ(after.size(), c.senderTargetWhisper.size()) << c.play;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const tagPeerPacket& p = after[i];
            EXPECT_EQ(CommandsOf({p}), (Commands{{2, 200}})) << c.play;
            // Sender, target and whisper sit at offsets 2, 6 and 10, behind the 2-byte length.
            EXPECT_EQ((std::vector<DWORD>{U32At(p, 2), U32At(p, 6), U32At(p, 10)}), c.senderTargetWhisper[i]) << c.play;
            // Only chat-length breaks the size rule.
            EXPECT_EQ(IsRoomPayloadSizeAllowed(2, 200, p.payload.data(), p.payload.size()), c.sizeAllowed) << c.play;
            // Every chat's text ends in a NUL.
            EXPECT_EQ(p.payload.back(), 0) << c.play;
        }
    }
    // A chat row's bytes.
    EXPECT_EQ(Started("demo").Chat(10002, kLocal, true, "ab").payload, ChatBytes(3, 10002, kLocal, 1, std::string("ab", 3)));
}

// The 2-byte value at offset, read with RecordAt.
WORD U16At(const Bytes& bytes, std::size_t offset) { return RecordAt<WORD>(bytes, offset); }

// The user-enter misbehaviours, each on the first other user (10002): the
// bytes, and what the room's reader then makes of the users.
TEST(RoomPlay, TheUserEnterMisbehaviours)
{
    // Each user record starts with its own 2-byte size; the demo's first entry packet holds the
    // local record and then 10002's, so the second size is read at localSize.
    const std::size_t localSize = U16At(Started("demo").Entry()[0].payload, 0);
    const std::size_t otherSize = U16At(Started("demo").Entry()[0].payload, localSize);
    const struct {
        const char* play;
        std::size_t users;      // as the room reads them
        bool otherRead;
    } cases[] = {
        {"demo", 35, true},
        {"enter-short", 34, false},
        {"enter-past", 34, false},
        {"enter-others-first", 34, false},
        {"enter-item-cut", 35, true},
        {"enter-item-zero", 35, true},
        {"enter-full-names", 35, true},
        {"reset-first", 35, true},
    };
    // 34 users means only 10002 was lost: the tests expect the short, past and others-first
    // records to cost him, while a cut or type-0 item, full names and the reset keep all 35.
    for (const auto& c : cases) {
        const CRoomPlay play = Started(c.play);
        const std::vector<tagRoomUserRecord> users = ReadUsers(play.Entry());
        EXPECT_EQ(users.size(), c.users) << c.play;
        EXPECT_EQ(FindUser(users, 10002) != nullptr, c.otherRead) << c.play;
    }
    const Bytes shortOne = Started("enter-short").Entry()[0].payload;
    // enter-short's second record claims 95 bytes, yet the packet keeps the two records' full
    // length.
    EXPECT_EQ(U16At(shortOne, localSize), 95);
    EXPECT_EQ(shortOne.size(), localSize + otherSize);
    const Bytes pastOne = Started("enter-past").Entry()[0].payload;
    // enter-past's second record claims one byte more than the record has.
    EXPECT_EQ(U16At(pastOne, localSize), otherSize + 1);
    EXPECT_EQ(pastOne.size(), localSize + otherSize);
    const std::vector<tagPeerPacket> first = Started("enter-others-first").Entry();
    // enter-others-first's first packet is 10002's record alone, his id at offset 6.
    EXPECT_EQ(first[0].payload.size(), otherSize);
    EXPECT_EQ(RecordAt<DWORD>(first[0].payload, 6), 10002u);

    // Cut 100 bytes into the data block: the item's head still says 1,024.
    const Bytes cut = Started("enter-item-cut").Entry()[0].payload;
    // The record is 100 bytes shorter; its last item declared 1024 data bytes and keeps 1024 - 100
    // = 924, so the item's 4-byte head, size then type 403, sits 924 + 4 bytes before the record's
    // end.
    EXPECT_EQ(U16At(cut, localSize), otherSize - 100);
    EXPECT_EQ(U16At(cut, localSize + otherSize - 100 - 924 - 4), 1024);
    EXPECT_EQ(U16At(cut, localSize + otherSize - 100 - 924 - 2), 403);

    // A type-0 item after the name: the reader keeps the name, not the
    // nickname behind it.
    const std::vector<tagRoomUserRecord> zero = ReadUsers(Started("enter-item-zero").Entry());
    EXPECT_STREQ(FindUser(zero, 10002)->szName, "好友阿宝");
    EXPECT_STREQ(FindUser(zero, 10002)->szNickname, "");
    EXPECT_NE(std::string(FindUser(zero, 10003)->szNickname), "");

    // Names of 32 bytes without a NUL: name and nickname items of 32.
    const Bytes full = Started("enter-full-names").Entry()[0].payload;
    // At 96 bytes into 10002's record comes the name item's head, size 32 and type 2; after its 32
    // bytes comes the nickname item's head, size 32 and type 3.
    EXPECT_EQ(U16At(full, localSize + 96), 32);
    EXPECT_EQ(U16At(full, localSize + 96 + 2), 2);
    EXPECT_EQ(U16At(full, localSize + 96 + 4 + 32), 32);
    EXPECT_EQ(U16At(full, localSize + 96 + 4 + 32 + 2), 3);

    const std::vector<tagPeerPacket> reset = Started("reset-first").Entry();
    // reset-first's entry opens with a 2/103 before the first 2/100.
    EXPECT_EQ(CommandsOf({reset[0], reset[1]}), (Commands{{2, 103}, {2, 100}}));
    EXPECT_EQ(reset[0].payload, Gbk("你的座位已被服务器取消！"));
}

TEST(RoomPlay, WhatFollowsTheLogonsEnd)
{
    // A 2/101 of user 10019 (0x2723) at table and chair 0xFFFF with status 0.
    const Bytes leaving = Le({0x23, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0});
    const struct {
        const char* play;
        Commands commands;
        std::vector<std::size_t> sizes;
        std::vector<bool> allowed;
    } cases[] = {
        {"demo", {}, {}, {}},
        {"status-unknown", {{2, 101}}, {9}, {true}},
        {"status-chair-past", {{2, 101}}, {9}, {true}},
        {"score-short", {{2, 102}}, {51}, {false}},
        {"update-short", {{2, 107}}, {55}, {false}},
        {"events", {{2, 102}, {2, 107}, {2, 101}, {4, 101}}, {52, 56, 9, 6}, {true, true, true, true}},
    };
    // Each play sends exactly its commands after the logon; score-short and update-short are one
    // byte under the 52 and 56 bytes of events and break the size rule.
    for (const auto& c : cases) {
        const std::vector<tagPeerPacket> after = Started(c.play).AfterFinish();
        ASSERT_EQ(CommandsOf(after), c.commands) << c.play;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].payload.size(), c.sizes[i]) << c.play << " " << i;
            EXPECT_EQ(IsRoomPayloadSizeAllowed(after[i].wMainCmdID, after[i].wSubCmdID, after[i].payload.data(),
                                               after[i].payload.size()),
                      c.allowed[i])
                << c.play << " " << i;
        }
    }
    EXPECT_EQ(Started("status-unknown").AfterFinish()[0].payload, Le({0x3F, 0x42, 0x0F, 0, 0, 0, 0, 0, 2}));
    // status-chair-past seats 10002 at table 0 on the chair equal to the chair count, one past the
    // last: chair 4 in a four-chair room, chair 2 in a two-chair one.
    EXPECT_EQ(Started("status-chair-past").AfterFinish()[0].payload, Le({0x12, 0x27, 0, 0, 0, 0, 4, 0, 2}));
    EXPECT_EQ(Started("status-chair-past", 2).AfterFinish()[0].payload, Le({0x12, 0x27, 0, 0, 0, 0, 2, 0, 2}));
    const std::vector<tagPeerPacket> events = Started("events").AfterFinish();
    EXPECT_EQ(events[2].payload, leaving);
    EXPECT_EQ(events[3].payload, Le({1, 0, 0, 0, 1, 0}));
    // The scores are the user's: 2/102 of 10002 and 2/107 of the local user.
    EXPECT_EQ(RecordAt<DWORD>(events[0].payload), 10002u);
    EXPECT_EQ(RecordAt<DWORD>(events[1].payload), kLocal);
    const tagUserScoreNotice score = RecordAt<tagUserScoreNotice>(events[0].payload);
    const tagRoomUserRecord other = *FindUser(ReadUsers(Started("demo").Entry()), 10002);
    // The score notice repeats the values his entry record carried in the demo.
    EXPECT_EQ(+score.Score.lScore, other.lScore);
    EXPECT_EQ(+score.Score.lWinCount, other.lWinCount);
    EXPECT_EQ(+score.dwExtraValue1, other.dwExtraValue1);
}

TEST(RoomPlay, InvitationsSignsAndManagerRequests)
{
    // The 5/6 request is 10002 followed by seven more bytes; the answer puts the sender, 10001,
    // before the same 11 bytes, making 15.
    const Bytes rights = Le({0x12, 0x27, 0, 0, 0, 0, 1, 0, 1, 0, 1});
    Bytes notice = Le({0x11, 0x27, 0, 0});
    notice.insert(notice.end(), rights.begin(), rights.end());
    // Inviting another user to table 4 is only logged; inviting oneself is echoed as 2/300.
    // Manager texts carry a 2-byte length that must match the bytes after it: 5 for warn with its
    // NUL, while 6 is refused.
    Check({
        {"demo", 2, 301, Le({4, 0, 0x12, 0x27, 0, 0}), {}, "table=4 user=10002"},
        {"demo", 2, 301, Le({4, 0, 0x11, 0x27, 0, 0}), {{2, 300, Le({4, 0, 0x11, 0x27, 0, 0})}}, "table=4 user=10001"},
        {"demo", 2, 301, Le({4, 0, 0x12, 0x27, 0}), {}, "bad size=5"},
        {"demo", 2, 302, Le({0x11, 0x27, 0, 0, 7, 0}), {{2, 302, Le({0x11, 0x27, 0, 0, 7, 0})}}, "user=10001 sign=7"},
        // The sign is the sender's, whoever the request names.
        {"demo", 2, 302, Le({0x12, 0x27, 0, 0, 7, 0}), {{2, 302, Le({0x11, 0x27, 0, 0, 7, 0})}}, "user=10002 sign=7"},
        {"demo", 2, 302, Le({0x11, 0x27, 0, 0, 7, 0, 0}), {}, "bad size=7"},
        {"manager", 5, 1, Le({5, 0, 0x12, 0x27, 0, 0, 'w', 'a', 'r', 'n', 0}), {}, "target=10002 text=7761726E"},
        {"manager", 5, 1, Le({6, 0, 0x12, 0x27, 0, 0, 'w', 'a', 'r', 'n', 0}), {}, "bad size=11"},
        {"manager", 5, 2, Le({4, 0, 'm', 's', 'g', 0}), {}, "text=6D7367"},
        {"manager", 5, 9, Le({4, 0, 'a', 'l', 'l', 0}), {}, "text=616C6C"},
        {"manager", 5, 9, Le({1, 0}), {}, "bad size=2"},
        {"manager", 5, 3, Le({0x12, 0x27, 0, 0}), {}, "user=10002"},
        {"manager", 5, 4, Le({0x12, 0x27, 0, 0}), {}, "user=10002"},
        {"manager", 5, 8, Le({0x12, 0x27, 0, 0}), {}, "user=10002"},
        {"manager", 5, 8, Le({0x12, 0x27, 0}), {}, "bad size=3"},
        {"manager", 5, 6, rights, {{5, 6, notice}}, "target=10002 chat=1 game=0 play=1 whisper=0 lookon=1"},
        {"manager", 5, 6, Bytes(rights.begin(), rights.end() - 1), {}, "bad size=10"},
        {"manager", 5, 7, Le({3, 1}), {}, "option=3 on=1"},
        {"manager", 5, 7, Le({3, 1, 0}), {}, "bad size=3"},
        {"manager", 5, 5, Le({1, 2}), {}, "size=2"},
    });
}

TEST(RoomPlay, TheLocalUsersManagerRights)
{
    // The manager play's 0x2720 is the other five together: 0x20 + 0x100 + 0x200 + 0x400 + 0x2000.
    const std::pair<const char*, DWORD> cases[] = {{"demo", 0},
                                                   {"manager", 0x2720},
                                                   {"manager-kick", 0x0020},
                                                   {"manager-lookup", 0x0100},
                                                   {"manager-warning", 0x0200},
                                                   {"manager-message", 0x0400},
                                                   {"manager-option", 0x2000}};
    for (const auto& [name, rights] : cases) EXPECT_EQ(ReadUsers(Started(name).Entry())[0].dwManagerRight, rights) << name;
}

TEST(RoomPlay, InvitationsAndSignsOfOtherUsers)
{
    const std::vector<tagRoomUserRecord> users = ReadUsers(Started("demo").Entry());
    // Users at a table who are not watching.
    auto seatedAt = [&](WORD table) {
        int n = 0;
        for (const tagRoomUserRecord& u : users) n += u.wTableID == table && (u.cbUserStatus & 0x0F) != US_LOOKON;
        return n;
    };
    auto isPlaying = [](WORD table) { return std::count(kPlaying.begin(), kPlaying.end(), table) != 0; };
    auto invitation = [](const char* play) {
        const std::vector<tagPeerPacket> after = Started(play).AfterFinish();
        EXPECT_EQ(CommandsOf(after), (Commands{{2, 300}})) << play;
        // A zeroed invite when nothing came, so the checks after it fail instead of reading past
        // the end.
        return after.empty() ? tagUserInvite{} : RecordAt<tagUserInvite>(after[0].payload);
    };
    const tagUserInvite good = invitation("invite");
    // The flood: the same invitation a thousand times.
    const std::vector<tagPeerPacket> flood = Started("invite-flood").AfterFinish();
    // invite-flood repeats the invite play's packet byte for byte 1000 times.
    ASSERT_EQ(flood.size(), 1000u);
    for (const tagPeerPacket& p : flood) {
        ASSERT_EQ(CommandsOf({p}), (Commands{{2, 300}}));
        ASSERT_EQ(p.payload, RoomRecordBytes(good));
    }
    const tagRoomUserRecord* inviter = FindUser(users, good.dwUserID);
    ASSERT_NE(inviter, nullptr);
    EXPECT_EQ(inviter->wTableID, +good.wTableID);
    EXPECT_FALSE(isPlaying(good.wTableID));
    // The inviter sits at the invited table, which is not playing and has a chair free of its
    // four.
    EXPECT_LT(seatedAt(good.wTableID), 4);

    const tagUserInvite playing = invitation("invite-playing");
    EXPECT_TRUE(isPlaying(playing.wTableID));
    EXPECT_EQ(FindUser(users, playing.dwUserID)->wTableID, +playing.wTableID);
    // invite-absent names the unknown user's id; invite-nowhere's inviter is at no table.
    EXPECT_EQ(+invitation("invite-absent").dwUserID, kRoomUnknownUserId);
    EXPECT_EQ(FindUser(users, invitation("invite-nowhere").dwUserID)->wTableID, kInvalidTableID);
    const std::vector<tagPeerPacket> wrong = Started("invite-size").AfterFinish();
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_FALSE(IsRoomPayloadSizeAllowed(2, 300, wrong[0].payload.data(), wrong[0].payload.size()));

    const std::vector<tagPeerPacket> signs = Started("signs").AfterFinish();
    ASSERT_EQ(CommandsOf(signs), (Commands{{2, 302}, {2, 302}}));
    EXPECT_EQ(signs[0].payload, Le({0x12, 0x27, 0, 0, 5, 0}));
    // Two signs: 10002 with 5, and 10005 (0x2715) with 101.
    EXPECT_EQ(signs[1].payload, Le({0x15, 0x27, 0, 0, 101, 0}));
}

TEST(RoomPlay, MatchRequestsAndTheirAnswers)
{
    tagMatchProfile profile{};
    std::memcpy(profile.szName, "Li", 2);
    std::memcpy(profile.szIdentity, "12345", 5);
    std::memset(profile.szTelephone, '9', sizeof(profile.szTelephone));  // fills its field
    profile.dwUserID = kLocal;
    // The record comes to 116 bytes, since one byte short is logged as bad size=115.
    const Bytes profileBytes = RoomRecordBytes(profile);
    // The telephone's 16 bytes of '9' are logged in full, and the empty forum shows as -. By
    // default 500/100 answers 500/101 with 1 and 0xFFFFFFFF, and 500/102 answers eight zero bytes.
    Check({
        {"match-1031-3", 500, 100, Le({0x11, 0x27, 0, 0}), {{500, 101, Le({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})}}, "user=10001"},
        {"match-1031-3", 500, 100, Le({0x11, 0x27, 0}), {}, "bad size=3"},
        {"match-1031-3", 500, 102, Le({0x11, 0x27, 0, 0}), {{500, 103, Bytes(8, 0)}}, "user=10001"},
        {"match-1031-3", 500, 107, Le({0x11, 0x27, 0, 0, 3, 0, 0, 0}), {}, "user=10001 count=3"},
        {"match-1071-516", 500, 108, Le({5, 0, 0, 0, 0x11, 0x27, 0, 0}), {{500, 108, Le({5, 0, 0, 0, 0, 0, 0, 0})}},
         "city=5 user=10001"},
        {"match-1071-516", 500, 108, Le({5, 0, 0, 0}), {}, "bad size=4"},
        {"match-1031-3", 500, 109, profileBytes, {{500, 109, Le({1})}},
         "name=4C69 identity=3132333435 telephone=39393939393939393939393939393939 forum=- user=10001"},
        {"match-1031-3", 500, 109, Bytes(profileBytes.begin(), profileBytes.end() - 1), {}, "bad size=115"},
    });
    CRoomPlay play = Started("match-midnight");
    // Replaces that default answer: 7 and 300 come back as 4-byte values, low byte first, with 300
    // = 0x012C.
    play.SetEnrolAnswer(7, 300);
    std::vector<tagPeerPacket> answers;
    play.OnRequest(tagCommand{500, 100}, Le({0x11, 0x27, 0, 0}), answers);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].payload, Le({7, 0, 0, 0, 0x2C, 1, 0, 0}));
}

}  // namespace

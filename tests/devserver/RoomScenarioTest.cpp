// The rooms' readable scenarios and what they send, the demo rooms' named
// scenarios, the refused sizes walked from the room protocol's table, and
// the list rows written back from their records.
#include "RoomScenario.h"
#include "DemoList.h"
#include "ListRows.h"
#include "RecordRow.h"
#include "RoomSizeCases.h"
#include "RoomTestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Concatenates the packets of every step in the scenario's sequence order. The tests then compare
// the commands in the order the room would send them, whichever step produced each one.
std::vector<tagPeerPacket> Packets(const CRoomScenario& scenario)
{
    std::vector<tagPeerPacket> packets;
    for (const tagRoomStep& step : scenario.Sequence())
        packets.insert(packets.end(), step.packets.begin(), step.packets.end());
    return packets;
}


// Returns the first packet with this main and sub command, or nullptr. Callers that dereference
// the result directly rely on the command being in the sequence. The ASSERT_NE checks guard the
// places where it may be absent.
const tagPeerPacket* Find(const std::vector<tagPeerPacket>& packets, WORD main, WORD sub)
{
    for (const tagPeerPacket& p : packets)
        if (p.wMainCmdID == main && p.wSubCmdID == sub) return &p;
    return nullptr;
}


// Reads the WORD at the start of the payload. In the columns and tables packets that WORD is the
// record count, so a tables payload beginning {6, 0} gives 6.
WORD CountOf(const tagPeerPacket& packet) { return RecordAt<WORD>(packet.payload); }

// The demo list's room with this server id.
tagGameServerItem DemoRoom(WORD id)
{
    const Bytes& servers = DemoListRead()->servers;
    // Walks the demo list's raw server bytes one whole record at a time and returns the first
    // record whose server id matches.
    for (std::size_t at = 0; at < servers.size(); at += sizeof(tagGameServerItem)) {
        tagGameServerItem room = RecordAt<tagGameServerItem>(servers, at);
        if (room.wServerID == id) return room;
    }
    // ADD_FAILURE does not stop the test, so the caller carries on with a zero-filled record.
    ADD_FAILURE() << "no demo room " << id;
    return {};
}

CRoomScenario Scenario(const std::string& rows)
{
    CRoomScenario scenario;
    std::string error;
    // The check does not stop the test, so a refused row is reported with the parser's error and
    // the test goes on with the rows that were accepted.
    EXPECT_TRUE(scenario.AddRows(rows, error)) << error;
    return scenario;
}

TEST(RoomScenario, RowsMakeTheStepsAndLaterRowsChangeThem)
{
    // Rows end at a newline or at ';' outside quotes, and '#' starts a comment. The quoted title
    // keeps its ';', and repeat=2 adds the same column twice. With the second column row that
    // makes three columns.
    CRoomScenario scenario = Scenario(
        "config type=2 tables=6 chairs=3 trustee=1 # a bean room\n"
        "column width=80 data=2 title=\"名;字\" repeat=2; column width=40 data=308\n"
        "tables locked=1 playing=0,2-3\n"
        "kind type=1 id=101 name=斗地主\n"
        "room type=1 kind=101 id=1 port=7000 name=新手场\n"
        "online kind=101 id=1 count=12");
    std::vector<tagPeerPacket> packets = Packets(scenario);
    // With no users rows there is no users step, so the sequence runs straight from the tables
    // packet {4, 100} to the finish {1, 103}.
    EXPECT_EQ(CommandsOf(packets), (Commands{{1, 100}, {3, 100}, {3, 103}, {3, 104}, {12, 100}, {12, 101}, {12, 102},
                                             {4, 100}, {1, 103}}));
    // Every packet a scenario builds must pass the room protocol's size table, including the
    // variable-length columns and tables.
    for (const tagPeerPacket& p : packets)
        EXPECT_TRUE(IsRoomPayloadSizeAllowed(p.wMainCmdID, p.wSubCmdID, p.payload.data(), p.payload.size()))
            << p.wMainCmdID << "/" << p.wSubCmdID;

    const tagRoomConfig config = RecordAt<tagRoomConfig>(Find(packets, 3, 100)->payload);
    EXPECT_EQ(+config.wServerType, 2);
    EXPECT_EQ(+config.wTableCount, 6);
    EXPECT_EQ(+config.wChairCount, 3);
    EXPECT_EQ(+config.cbTrusteeWait, 1);
    // The columns payload is a WORD count followed by 20-byte records: a WORD width, a WORD data
    // id and a 16-byte title. The first record's width is at 2 and its data id at 4. The second
    // record starts at 22, so its title is at 26. The third starts at 42, so its data id (308) is
    // at 44.
    const tagPeerPacket& columns = *Find(packets, 3, 103);
    ASSERT_EQ(CountOf(columns), 3);
    EXPECT_EQ(RecordAt<WORD>(columns.payload, 2), 80);
    EXPECT_EQ(RecordAt<WORD>(columns.payload, 4), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(columns.payload.data() + 26), "名;字");  // the second, a quoted ';'
    EXPECT_EQ(RecordAt<WORD>(columns.payload, 44), 308);
    const tagPeerPacket& tables = *Find(packets, 4, 100);
    // After the count {6, 0} each table takes two bytes, locked then playing. Table 0 is {0, 1}
    // (playing), table 1 is {1, 0} (locked), tables 2 and 3 are {0, 1}, and tables 4 and 5 are {0,
    // 0}.
    EXPECT_EQ(tables.payload, (Bytes{6, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(+RecordAt<tagGameServerItem>(Find(packets, 12, 101)->payload).wServerPort, 7000);
    EXPECT_EQ(+RecordAt<tagServerOnlineItem>(Find(packets, 12, 102)->payload).dwOnLineCount, 12u);

    // A config row changes only its fields; a tables row replaces the last.
    std::string error;
    // The three rows go in one AddRows call on the same scenario. The config row keeps the earlier
    // server type 2, and the new tables row drops the earlier locked=1.
    ASSERT_TRUE(scenario.AddRows("config tables=2; tables playing=1; match type=1 now=5", error)) << error;
    packets = Packets(scenario);
    EXPECT_EQ(+RecordAt<tagRoomConfig>(Find(packets, 3, 100)->payload).wServerType, 2);
    // Two tables now, from config tables=2. Only table 1 is playing, and no table is locked any
    // more.
    EXPECT_EQ(Find(packets, 4, 100)->payload, (Bytes{2, 0, 0, 0, 0, 1}));
    ASSERT_NE(Find(packets, 3, 105), nullptr);
    EXPECT_EQ(+RecordAt<tagMatchTimeNotice>(Find(packets, 3, 105)->payload).dwNow, 5u);
    // The match packet goes in at index 3, between the columns {3, 103} and {3, 104}.
    EXPECT_EQ(CommandsOf(packets)[3], (std::pair<WORD, WORD>{3, 105}));  // after the columns, before their end
}

TEST(RoomScenario, AWrongRowChangesNothing)
{
    // Each of these rows must be refused. For example, repeat=205 would need 2 + 205 × 20 = 4102
    // bytes of columns, and "locked=2-1" and "locked=1," are malformed ranges.
    const char* const wrong[] = {
        "column width=1",                        // no data id
        "column width=1 data=2 title=\"十七个字节的标题啊啊\"",  // 18 bytes: more than its field
        "column width=1 data=2 repeat=205",      // more than a packet holds
        "tables count=3 playing=3",              // no table 3
        "tables count=2044",                     // more than a packet holds
        "tables locked=2-1",
        "tables locked=1,",
        "config tables=65536",
        "config colour=1",                       // a field the row does not have
        "online kind=1 id=2",                    // no count
        "kind type=1 id=1",                      // no name
        "table id=1",                            // no such row
        "config tables=1 tables=2",
    };
    for (const char* row : wrong) {
        CRoomScenario scenario = Scenario("config tables=4");
        std::string error;
        // The bad row follows a valid "config tables=9" in the same call. The whole call must be
        // dropped, leaving the earlier 4 tables, and the error names only the offending row.
        EXPECT_FALSE(scenario.AddRows(std::string("config tables=9\n") + row, error)) << row;
        EXPECT_EQ(error, std::string("bad row: ") + row);
        EXPECT_EQ(+scenario.GetConfig().wTableCount, 4) << row;
    }
}

// What each named scenario of a demo room makes its packets say.
TEST(RoomScenario, TheDemoRoomsScenarios)
{
    // Demo room 1 is the source that every named scenario is built from.
    const tagGameServerItem room = DemoRoom(1);
    std::map<std::string, std::vector<tagPeerPacket>> sent;
    for (const std::string& name : RoomScenarioNames()) {
        std::string rows;
        // Each scenario's rows are generated from the room's record and the demo list, and then
        // parsed like hand-written rows. The size table check below covers the generated packets
        // too.
        ASSERT_TRUE(DemoRoomRows(room, *DemoListRead(), name, rows)) << name;
        sent[name] = Packets(Scenario(rows));
        for (const tagPeerPacket& p : sent[name])
            EXPECT_TRUE(IsRoomPayloadSizeAllowed(p.wMainCmdID, p.wSubCmdID, p.payload.data(), p.payload.size()))
                << name << " " << p.wMainCmdID << "/" << p.wSubCmdID;
    }
    std::string rows;
    // An unknown scenario name makes DemoRoomRows return false.
    EXPECT_FALSE(DemoRoomRows(room, *DemoListRead(), "nothing", rows));

    // The demo: the room's game and its rooms (the text-only entry too) with
    // their counts, 60 tables of 4 chairs for the cards.
    const std::vector<tagPeerPacket>& demo = sent["demo"];
    EXPECT_EQ(CommandsOf(demo), (Commands{{1, 100}, {3, 100}, {3, 103}, {3, 104}, {12, 100}, {12, 101}, {12, 102},
                                          {4, 100}, {1, 103}}));
    tagRoomConfig config = RecordAt<tagRoomConfig>(Find(demo, 3, 100)->payload);
    EXPECT_EQ(+config.wServerType, 1);
    EXPECT_EQ(+config.wTableCount, 60);
    EXPECT_EQ(+config.wChairCount, 4);
    // The tables packet carries all 60 tables, matching the config's table count.
    EXPECT_EQ(CountOf(*Find(demo, 4, 100)), 60);
    EXPECT_EQ(Find(demo, 12, 100)->payload.size(), sizeof(tagGameKindItem));
    EXPECT_EQ(FieldText(RecordAt<tagGameKindItem>(Find(demo, 12, 100)->payload).szKindName), "斗地主");
    EXPECT_EQ(Find(demo, 12, 101)->payload.size(), 5 * sizeof(tagGameServerItem));
    EXPECT_EQ(Find(demo, 12, 102)->payload.size(), 4 * sizeof(tagServerOnlineItem));

    const std::vector<tagPeerPacket>& full = sent["full-names"];
    // The kind's 32-byte name field starts at offset 12. Finding no NUL anywhere in it means the
    // full-names scenario fills the field to its last byte.
    EXPECT_EQ(std::memchr(Find(full, 12, 100)->payload.data() + 12, 0, 32), nullptr);
    const Bytes& fullRooms = Find(full, 12, 101)->payload;
    for (std::size_t at = 0; at < fullRooms.size(); at += sizeof(tagGameServerItem))
        EXPECT_EQ(std::memchr(fullRooms.data() + at + 60, 0, 32), nullptr);
    const tagPeerPacket& fullColumns = *Find(full, 3, 103);
    // The last column's 16-byte title sits at 2 + 20 × (count − 1) + 4, using the record layout
    // shown above.
    EXPECT_EQ(std::memchr(fullColumns.payload.data() + 2 + 20 * (CountOf(fullColumns) - 1) + 4, 0, 16), nullptr);

    EXPECT_EQ(CountOf(*Find(sent["columns-200"], 3, 103)), 200);
    // 200 columns take 2 + 200 × 20 = 4002 bytes.
    EXPECT_EQ(Find(sent["columns-200"], 3, 103)->payload.size(), 2u + 200 * 20);
    EXPECT_EQ(+RecordAt<tagRoomConfig>(Find(sent["tables-65535"], 3, 100)->payload).wTableCount, 65535);
    // The config announces 65535 tables, but the tables packet carries only kTablesMax of them,
    // which fills a payload of exactly PACKET_PAYLOAD_MAX.
    EXPECT_EQ(CountOf(*Find(sent["tables-65535"], 4, 100)), CRoomScenario::kTablesMax);
    EXPECT_EQ(Find(sent["tables-65535"], 4, 100)->payload.size(), std::size_t(PACKET_PAYLOAD_MAX));
    EXPECT_EQ(+RecordAt<tagRoomConfig>(Find(sent["tables-0"], 3, 100)->payload).wTableCount, 0);
    // Zero tables leave only the count.
    EXPECT_EQ(Find(sent["tables-0"], 4, 100)->payload, (Bytes{0, 0}));

    // Rooms of a game never named, and a game the game list does not have.
    std::vector<WORD> kinds, listKinds;
    const Bytes& kindBytes = Find(sent["unknown-kinds"], 12, 100)->payload;
    for (std::size_t at = 0; at < kindBytes.size(); at += sizeof(tagGameKindItem))
        kinds.push_back(RecordAt<tagGameKindItem>(kindBytes, at).wKindID);
    const Bytes& roomBytes = Find(sent["unknown-kinds"], 12, 101)->payload;
    for (std::size_t at = 0; at < roomBytes.size(); at += sizeof(tagGameServerItem))
        listKinds.push_back(RecordAt<tagGameServerItem>(roomBytes, at).wListKindID);
    // Only kinds 101 and 998 get kind records. One room is listed under 999, which has no kind
    // record, and one under 998.
    EXPECT_EQ(kinds, (std::vector<WORD>{101, 998}));
    EXPECT_EQ(std::count(listKinds.begin(), listKinds.end(), 999), 1);
    EXPECT_EQ(std::count(listKinds.begin(), listKinds.end(), 998), 1);

    const std::vector<tagPeerPacket>& match = sent["match"];
    // The 4 bit of the server type marks the match room, and only then is the match notice {3,
    // 105} sent. The plain demo has no such notice.
    EXPECT_EQ(+RecordAt<tagRoomConfig>(Find(match, 3, 100)->payload).wServerType & 4, 4);
    ASSERT_NE(Find(match, 3, 105), nullptr);
    EXPECT_EQ(Find(demo, 3, 105), nullptr);
    // A demo room whose tag makes it a match room is one in its demo too.
    std::string matchRows;
    // Demo room 8's own record makes its plain "demo" scenario a match one too.
    ASSERT_TRUE(DemoRoomRows(DemoRoom(8), *DemoListRead(), "demo", matchRows));
    EXPECT_NE(Find(Packets(Scenario(matchRows)), 3, 105), nullptr);
}

// Every payload walked as refused is refused by the table, the allowed one
// allowed, and the cases the room's handling names are among them.
TEST(RoomSizeCases, TheRefusedSizesOfTheTable)
{
    std::vector<tagRoomSizeCase> refused = AllRefusedRoomPayloads();
    // Each generated refused case must fail the same size check that the room's packets pass.
    for (const tagRoomSizeCase& c : refused)
        EXPECT_FALSE(IsRoomPayloadSizeAllowed(c.wMainCmdID, c.wSubCmdID, c.payload.data(), c.payload.size()))
            << c.wMainCmdID << "/" << c.wSubCmdID << " of " << c.payload.size();
    for (const tagRoomSizeRule& rule : kRoomSizeRules) {
        // Rules that apply to any sub command are exercised with sub 3 as the representative.
        const WORD sub = rule.dwSubCmdID == ROOM_ANY_SUB ? 3 : WORD(rule.dwSubCmdID);
        Bytes allowed;
        // If no allowed payload can be built for a rule, that rule must be one that refuses every
        // size.
        if (!AllowedRoomPayload(rule.wMainCmdID, sub, allowed)) {
            EXPECT_EQ(rule.Rule, enRoomSizeRule::Refused);
            continue;
        }
        EXPECT_TRUE(IsRoomPayloadSizeAllowed(rule.wMainCmdID, sub, allowed.data(), allowed.size()))
            << rule.wMainCmdID << "/" << sub;
        // Any rule that limits sizes must also produce at least one refused payload.
        if (rule.Rule != enRoomSizeRule::Any) {
            EXPECT_FALSE(RefusedRoomPayloads(rule.wMainCmdID, sub).empty()) << rule.wMainCmdID << "/" << sub;
        }
    }
    // Matches a case on main command, sub command and exact payload bytes.
    auto has = [&](WORD main, WORD sub, const Bytes& payload) {
        for (const tagRoomSizeCase& c : refused)
            if (c.wMainCmdID == main && c.wSubCmdID == sub && c.payload == payload) return true;
        return false;
    };
    EXPECT_TRUE(has(1, 101, Bytes(3, 0)));
    // The tables packet says 3 tables but has only 7 bytes, when 2 + 3 × 2 = 8 are needed.
    EXPECT_TRUE(has(4, 100, Bytes{3, 0, 0, 0, 0, 0, 0}));  // a count of 3 in 7 bytes
    EXPECT_TRUE(has(10, 100, Bytes(4, 0)));                // n = 0
    EXPECT_TRUE(has(5, 3, Bytes(4, 0)));
    EXPECT_TRUE(has(102, 550, Bytes(15, 0)));             // a short gift
    // The logon success {1, 100} and a main command absent from the table both yield no refused
    // payloads.
    EXPECT_TRUE(RefusedRoomPayloads(1, 100).empty());
    EXPECT_TRUE(RefusedRoomPayloads(77, 1).empty());
}

// A record written as a row reads back the same, a field filled to its end
// included.
// The lists whose 欢乐豆场 names one of the lobby's own programs: only that
// record's program differs from the demo list's.
TEST(DemoLists, TheLobbysOwnProgramsNamedAsARoomsClient)
{
    const std::vector<std::string>& names = ListScenarioNames();
    // "own-gamehub", "own-update" and "own-uninstall" must each be listed scenarios and parse as
    // demo lists.
    for (const char* program : {"gamehub", "update", "uninstall"}) {
        SCOPED_TRACE(program);
        const std::string name = std::string("own-") + program;
        ASSERT_NE(std::find(names.begin(), names.end(), name), names.end());
        std::string source, error;
        tagDemoList list;
        ASSERT_TRUE(ListScenarioSource(name, source));
        ASSERT_TRUE(ParseDemoList(source, list, error)) << error;
        const Bytes& demo = DemoListRead()->servers;
        ASSERT_EQ(list.servers.size(), demo.size());
        int differing = 0;
        // Compares the parsed list with the demo list record by record. Exactly one record may
        // differ: server 2, whose process name is the lobby program's.
        for (std::size_t at = 0; at < demo.size(); at += sizeof(tagGameServerItem)) {
            tagGameServerItem room = RecordAt<tagGameServerItem>(list.servers, at);
            if (std::memcmp(&room, demo.data() + at, sizeof(room)) == 0) continue;
            ++differing;
            EXPECT_EQ(room.wServerID, 2);
            EXPECT_EQ(std::string(room.szProcessName), std::string(program) + ".exe");
            // Writing the demo's process name back must make the record byte-identical, so the
            // process name is the only thing that differs.
            std::strcpy(room.szProcessName, "DemoCards.exe");
            EXPECT_EQ(std::memcmp(&room, demo.data() + at, sizeof(room)), 0);
        }
        EXPECT_EQ(differing, 1);
    }
    std::string source;
    // "own-welcome" is not a scenario, so its source lookup fails.
    EXPECT_FALSE(ListScenarioSource("own-welcome", source));
}

TEST(ListRows, RecordsReadBackFromTheirRows)
{
    tagGameKindItem kind{};
    kind.wSortID = 3, kind.wTypeID = 1, kind.wKindID = 101, kind.wKindFlags = 9, kind.dwOnLineCount = 1275;
    // Copies exactly 32 bytes, so the kind name fills its field with no NUL inside it.
    std::memcpy(kind.szKindName, "满满当当的游戏名称正好是十六个字", 32);
    std::strcpy(kind.szModuleName, "DemoCards.exe");
    tagGameServerItem room{};
    room.wListTypeID = 1, room.wSortID = 2, room.wKindID = 101, room.wServerID = 4, room.wListKindID = 102;
    // The version and address use distinct byte values, so a field read with swapped or shifted
    // bytes makes the memcmp below fail.
    room.wRoomType = 20, room.wServerPort = 9000, room.wReserved14 = 7, room.dwClientVersion = 0x04030201;
    room.dwOnLineCount = 9, room.dwServerAddr = 0x0200007F;
    std::strcpy(room.szProcessName, "DemoCards.exe");
    std::strcpy(room.szServerName, "新手场");

    CRecordRow row;
    Bytes read;
    // The same row object is parsed twice. Each read appends its record to read, and Done must
    // hold once all of the row's fields are used.
    ASSERT_TRUE(CRecordRow::Parse(KindRowFields(kind), row));
    ASSERT_TRUE(ReadKindRow(row, read) && row.Done());
    ASSERT_TRUE(CRecordRow::Parse(RoomRowFields(room), row));
    ASSERT_TRUE(ReadRoomRow(row, read) && row.Done());
    // Both records must come back one after the other, byte for byte equal to the originals.
    ASSERT_EQ(read.size(), sizeof(kind) + sizeof(room));
    EXPECT_EQ(std::memcmp(read.data(), &kind, sizeof(kind)), 0);
    EXPECT_EQ(std::memcmp(read.data() + sizeof(kind), &room, sizeof(room)), 0);
}

}  // namespace

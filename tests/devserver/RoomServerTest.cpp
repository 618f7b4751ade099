// The platform peer's room servers, natively under the sanitizers: a client
// written with the shared packet code logs on to a demo room and receives
// its sequence; the room logon's checks, the scripted answers and halts; the
// rows that send at once reaching the chosen room connection among two; the
// relay and a refusing room; the login server's list and users.
#include "PeerTestClient.h"
#include "ControlTable.h"
#include "DemoList.h"
#include "LoginConversation.h"
#include "LogonPackets.h"
#include "MD5Checksum.h"
#include "PacketItem.h"
#include "PeerControl.h"
#include "PeerServer.h"
#include "RelayRequest.h"
#include "RoomPackets.h"
#include "RoomServer.h"
#include "RoomTestRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// The demo's 35 users go three records to a packet.
constexpr std::size_t kUserPackets = 12;
// Builds the demo room's expected sequence: 8 fixed steps, then 12 user packets (11 of three users
// and one of two, making 35), then the finish. That is 21 commands in all.
Commands DemoSequence()
{
    Commands sequence = {{1, 100}, {3, 100}, {3, 103}, {3, 104}, {12, 100}, {12, 101}, {12, 102}, {4, 100}};
    sequence.insert(sequence.end(), kUserPackets, {2, 100});
    sequence.push_back({1, 103});
    return sequence;
}
const Commands kSequence = DemoSequence();

// Records each packet a conversation sends, and whether it closed the link. This lets a room or
// login conversation be driven without sockets.
class CFakeLink : public IPeerLink {
public:
    void SendPacket(WORD main, WORD sub, const Bytes& payload) override { sent.push_back({main, sub, payload}); }
    void Close() override { closed = true; }
    std::vector<tagPeerPacket> sent;
    bool closed = false;
};

std::string Md5(const std::string& text)
{
    // The 33-byte buffer holds the digest text and its terminating NUL.
    char digest[33];
    CMD5Encrypt::EncryptData(text.c_str(), digest);
    return digest;
}

Bytes LogonBytes(DWORD city, DWORD userId, const std::string& name, const std::string& token)
{
    return RoomRecordBytes(MakeRoomLogon(city, userId, name, token));
}


std::string Hex(const std::string& text) { return CControlTable::HexText(text.data(), text.size()); }


class RoomServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rooms are registered first, because the login server is given them for its list.
        // Both are registered before Start, and the control connection needs the started peer.
        rooms_ = CRoomServer::Register(peer_, DemoListRead());
        CLoginServer::Register(peer_.Conversations(), peer_.Commands(), rooms_);
        peer_.Start();
        ASSERT_TRUE(control_.Connect(peer_.ControlPort()));
        // Every test starts with user 10001, named player1 and holding the token source "secret",
        // admitted to the rooms.
        ASSERT_EQ(Control("room admit 10001 player1 secret"), "ok");
    }

    std::string Control(const std::string& line) { return control_.Command(line); }

    // What room 1 (the conversation "room") answers a logon, without sockets.
    CFakeLink Logon(const Bytes& request)
    {
        CFakeLink link;
        // Each call creates a fresh "room" conversation. Settings held by the peer still carry
        // over between calls: admitted users, scripted answers, halts and the request log.
        peer_.Conversations().Create("room")->OnPacket(link, tagCommand{MAIN_RS_LOGON, SUB_RS_LOGON_USER}, request);
        return link;
    }
    // Uses city flag 1, which the logon checks below accept alongside 0.
    Bytes GoodLogon() const { return LogonBytes(1, 10001, "player1", Md5("secret")); }

    // Logs on to a room through its port and reads the whole sequence.
    std::vector<tagPeerPacket> Enter(CPeerTestClient& client)
    {
        std::vector<tagPeerPacket> packets;
        // Returns an empty list if the client never connected or its send failed. Otherwise it
        // reads up to the logon finish, or until a receive fails.
        if (!client.connected || !client.Send(MAIN_RS_LOGON, SUB_RS_LOGON_USER, GoodLogon())) return packets;
        for (tagPeerPacket packet; client.Receive(packet);) {
            packets.push_back(packet);
            if (packet.wMainCmdID == MAIN_RS_LOGON && packet.wSubCmdID == SUB_RS_LOGON_FINISH) break;
        }
        return packets;
    }

    // Nothing more arrives within a short while.
    static bool Quiet(CPeerTestClient& client)
    {
        // Waits only 200 ms for a stray packet, then restores the 5000 ms timeout the other reads
        // use.
        client.SetTimeout(200);
        tagPeerPacket packet;
        const bool quiet = !client.Receive(packet);
        client.SetTimeout(5000);
        return quiet;
    }

    CPeerServer peer_{tagPeerOptions{}};
    std::shared_ptr<CRoomServer> rooms_;
    CPeerControl control_;
};

TEST_F(RoomServer, AClientLogsOnToADemoRoomAndReceivesItsSequence)
{
    CPeerTestClient client(peer_.ListenerPort("room:1"));
    std::vector<tagPeerPacket> packets = Enter(client);
    EXPECT_EQ(CommandsOf(packets), kSequence);
    for (const tagPeerPacket& p : packets)
        EXPECT_TRUE(IsRoomPayloadSizeAllowed(p.wMainCmdID, p.wSubCmdID, p.payload.data(), p.payload.size()));
    ASSERT_EQ(packets.size(), kSequence.size());
    // Index 1 is the config {3, 100} and index 5 is the room list {12, 101}, according to
    // kSequence.
    EXPECT_EQ(+RecordAt<tagRoomConfig>(packets[1].payload).wTableCount, 60);
    // The room's own record in its list carries its port and the peer's address.
    bool own = false;
    for (std::size_t at = 0; at < packets[5].payload.size(); at += sizeof(tagGameServerItem)) {
        const tagGameServerItem room = RecordAt<tagGameServerItem>(packets[5].payload, at);
        if (room.wServerID != 1) continue;
        own = true;
        EXPECT_EQ(+room.wServerPort, peer_.ListenerPort("room:1"));
        EXPECT_EQ(+room.dwServerAddr, 0x0100007Fu);
    }
    EXPECT_TRUE(own);

    // What the peer saw: the connection's place, the request and its bytes.
    EXPECT_EQ(Control("connection 0"), "ok 1 room:1 direct");
    EXPECT_EQ(Control("room count"), "ok 1");
    EXPECT_EQ(Control("room request 0"), "ok 1 1 valid 1 10001 " + Hex("player1") + " " + Hex(Md5("secret")));
    const Bytes request = GoodLogon();
    // The peer logs the logon's bytes exactly as the client sent them.
    EXPECT_EQ(Control("packet 0"), "ok 1 2 86 " + CControlTable::HexText(request.data(), request.size()));

    // A match room sends its times after the columns.
    CPeerTestClient match(peer_.ListenerPort("room:8"));
    Commands matchSequence = kSequence;
    // Room 8 is a match room, so its time notice comes right after the columns.
    matchSequence.insert(matchSequence.begin() + 3, {3, 105});
    EXPECT_EQ(CommandsOf(Enter(match)), matchSequence);
}

TEST_F(RoomServer, TheRoomLogonIsChecked)
{
    // A good room logon is 74 bytes: a 4-byte city flag, a 4-byte user id, a 33-byte name at 8 and
    // a 33-byte token at 41. That is why 73 and 75 bytes are refused, and why filling 33 bytes
    // from 8 or from 41 leaves the name or the token with no NUL.
    Bytes shortOne = GoodLogon(), longOne = GoodLogon(), openName = GoodLogon(), openToken = GoodLogon();
    shortOne.pop_back();
    longOne.push_back(0);
    std::memset(openName.data() + 8, 'x', 33);
    std::memset(openToken.data() + 41, 'a', 33);
    const struct {
        const char* name;
        Bytes request;
        const char* verdict;
    } cases[] = {
        {"73 bytes", shortOne, "size"},
        {"75 bytes", longOne, "size"},
        {"a city flag of 256", LogonBytes(256, 10001, "player1", Md5("secret")), "city"},
        {"user 0", LogonBytes(0, 0, "player1", Md5("secret")), "user"},
        {"a user nobody let in", LogonBytes(0, 10002, "player1", Md5("secret")), "user"},
        {"another name", LogonBytes(0, 10001, "player2", Md5("secret")), "name"},
        {"no name", LogonBytes(0, 10001, "", Md5("secret")), "name"},
        {"a name without its NUL", openName, "name"},
        {"another token", LogonBytes(0, 10001, "player1", Md5("guess")), "token"},
        {"the token's source itself", LogonBytes(0, 10001, "player1", "secret"), "token"},
        {"a token without its NUL", openToken, "token"},
        {"city flag 0", LogonBytes(0, 10001, "player1", Md5("secret")), "valid"},
    };
    for (const auto& c : cases) {
        CFakeLink link = Logon(c.request);
        // Every refused case gets exactly one logon error, with code 3 and text "bad request: "
        // followed by the failed check.
        ASSERT_FALSE(link.sent.empty()) << c.name;
        if (std::string(c.verdict) == "valid") {
            EXPECT_EQ(CommandsOf(link.sent), kSequence) << c.name;
            continue;
        }
        ASSERT_EQ(link.sent.size(), 1u) << c.name;
        EXPECT_EQ(link.sent[0].wSubCmdID, SUB_RS_LOGON_ERROR) << c.name;
        EXPECT_EQ(link.sent[0].payload, BuildLogonError(3, std::string("bad request: ") + c.verdict)) << c.name;
    }
    // Every logon is logged, the refused ones too, so the count equals the number of cases (12).
    EXPECT_EQ(Control("room count"), "ok " + std::to_string(std::size(cases)));
    // Request 4 is the fifth case: city 0 and user 10002. The first 24 characters end with the
    // name's hex, which begins "pl".
    EXPECT_EQ(Control("room request 4").substr(0, 24), "ok 0 1 user 0 10002 " + Hex("pl"));
    EXPECT_EQ(Control("room request 99"), "error no such request");

    // A name longer than its field is let in as the client cuts it.
    ASSERT_EQ(Control("room admit 7 一二三四五六七八九十一二三四五六七八 tok"), "ok");
    // The name admitted is 18 characters, and the logon carries only its first 16. The room must
    // still accept it.
    EXPECT_EQ(CommandsOf(Logon(LogonBytes(0, 7, "一二三四五六七八九十一二三四五六", Md5("tok"))).sent), kSequence);
}

TEST_F(RoomServer, ScriptedAnswers)
{
    // The other-room answer puts 4 zero bytes first, then the server id, then the kind.
    const BYTE room[] = {0, 0, 0, 0, 2, 0, 101, 0};  // kind 101 in the high half, server 2 in the low
    const struct {
        const char* line;
        Commands commands;
        Bytes payload;
        bool closed;
    } cases[] = {
        {"room answer error 5 房间已满", {{1, 101}}, BuildLogonError(5, "房间已满"), false},
        {"room answer error 5", {{1, 101}}, Bytes{5, 0, 0, 0}, false},
        {"room answer error-open 6 满", {{1, 101}}, BuildLogonError(6, "满", false), false},
        {"room answer other 101 2", {{1, 102}}, Bytes(room, room + sizeof(room)), false},
        {"room answer other 7 9999", {{1, 102}}, Bytes{0, 0, 0, 0, 0x0F, 0x27, 7, 0}, false},
        {"room answer silent", {}, {}, false},
        {"room answer close", {}, {}, true},
        {"room answer logon", kSequence, {}, false},
    };
    for (const auto& c : cases) {
        // A scripted answer stays in force for every later logon until the next "room answer" line
        // replaces it. The last case, "logon", restores the full sequence.
        ASSERT_EQ(Control(c.line), "ok") << c.line;
        CFakeLink link = Logon(GoodLogon());
        EXPECT_EQ(CommandsOf(link.sent), c.commands) << c.line;
        if (c.commands.size() == 1) { EXPECT_EQ(link.sent[0].payload, c.payload) << c.line; }
        EXPECT_EQ(link.closed, c.closed) << c.line;
    }
    EXPECT_EQ(Control("room answer error"), "error usage: room answer error CODE [TEXT]");
    EXPECT_EQ(Control("room answer error-open 1"), "error usage: room answer error-open CODE TEXT");
    EXPECT_EQ(Control("room answer other 1 65536"),
              "error usage: room answer other KIND SERVER: SERVER must be a number from 0 to 65535");
}

// Silence or a close before each step: what came before it and nothing
// after. Room 1 has no match step, so halting there stops before "info".
TEST_F(RoomServer, HaltsBeforeEachStep)
{
    // Each step's sentBefore is its index in kSequence. Room 1 has no match packet, so "match" and
    // "info" both stop after 3. "finish" stops after the 8 fixed steps plus 12 user packets, which
    // is 20.
    const struct {
        const char* step;
        std::size_t sentBefore;
    } steps[] = {{"success", 0}, {"config", 1}, {"columns", 2}, {"match", 3}, {"info", 3},
                 {"kinds", 4},   {"rooms", 5},  {"onlines", 6}, {"tables", 7}, {"users", 8},
                 {"finish", 8 + kUserPackets}};
    for (const auto& step : steps) {
        // Both ways send the same prefix. Only "close" also closes the link.
        for (const char* how : {"silent", "close"}) {
            ASSERT_EQ(Control(std::string("room halt ") + step.step + " " + how), "ok");
            CFakeLink link = Logon(GoodLogon());
            EXPECT_EQ(CommandsOf(link.sent), Commands(kSequence.begin(), kSequence.begin() + std::ptrdiff_t(step.sentBefore)))
                << step.step << " " << how;
            EXPECT_EQ(link.closed, std::string(how) == "close") << step.step;
        }
    }
    // "none" clears the halt and the full sequence comes back.
    ASSERT_EQ(Control("room halt none"), "ok");
    EXPECT_EQ(CommandsOf(Logon(GoodLogon()).sent), kSequence);
    EXPECT_EQ(Control("room halt seats silent"),
              "error usage: room halt STEP silent|close: STEP must be one of "
              "success|config|columns|match|info|kinds|rooms|onlines|tables|users|finish");
}

TEST_F(RoomServer, ScenariosAndRowsChangeOneRoom)
{
    // A scenario and extra rows apply only to the room they name. Room 1 gets no tables, and room
    // 2 gets 5 tables with table 4 playing.
    ASSERT_EQ(Control("room scenario 1 tables-0"), "ok");
    ASSERT_EQ(Control("room rows 2 config tables=5; tables playing=4"), "ok");
    CPeerTestClient one(peer_.ListenerPort("room:1")), two(peer_.ListenerPort("room:2"));
    std::vector<tagPeerPacket> first = Enter(one), second = Enter(two);
    ASSERT_EQ(first.size(), kSequence.size());
    ASSERT_EQ(second.size(), kSequence.size());
    EXPECT_EQ(first[7].payload, (Bytes{0, 0}));
    // Index 7 is the tables packet. For room 2 that is the count 5, then four idle pairs, then {0,
    // 1} for table 4.
    EXPECT_EQ(second[7].payload, (Bytes{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));

    EXPECT_EQ(Control("room rows 2 tables count=5 playing=5"), "error bad row: tables count=5 playing=5");
    EXPECT_EQ(Control("room scenario 1 nothing"),
              "error usage: room scenario ROOM NAME: NAME must be one of "
              "demo|full-names|columns-200|tables-65535|tables-0|unknown-kinds|match");
    // Only the start of the reply is checked, so the list of rooms may go on after "0|1|2".
    EXPECT_EQ(Control("room scenario 65535 demo").rfind("error usage: room scenario ROOM NAME: ROOM must be one of 0|1|2", 0), 0u);
    // The reset clears the request log and the per-room changes, so room 1 is back to 60 tables.
    ASSERT_EQ(Control("room reset"), "ok");
    EXPECT_EQ(Control("room count"), "ok 0");
    CPeerTestClient again(peer_.ListenerPort("room:1"));
    std::vector<tagPeerPacket> reset = Enter(again);  // the user let in stays
    ASSERT_EQ(reset.size(), kSequence.size());
    EXPECT_EQ(RecordAt<WORD>(reset[7].payload), 60);
}

// The rows that send at once reach the chosen room connection among two;
// the transport's rows too.
TEST_F(RoomServer, RowsReachTheChosenRoomConnection)
{
    CPeerTestClient one(peer_.ListenerPort("room:1")), two(peer_.ListenerPort("room:2"));
    ASSERT_EQ(Enter(one).size(), kSequence.size());
    ASSERT_EQ(Enter(two).size(), kSequence.size());
    tagPeerPacket packet;

    // "at room:1" picks room 1's connection. Room 2's client must see nothing.
    ASSERT_EQ(Control("at room:1 room system info+notice 你好"), "ok");
    ASSERT_TRUE(one.Receive(packet));
    EXPECT_EQ(CommandsOf({packet}), (Commands{{10, 100}}));
    EXPECT_EQ(packet.payload, BuildSystemMessage(SMT_INFO | SMT_NOTICE, "你好"));
    EXPECT_TRUE(Quiet(two));

    // Each row's payload is written little-endian. For example, the gift line gives 4, 3, 500 =
    // 0x1F4, then 10001 = 0x2711 and 10002 = 0x2712. Each "refused" row answers with the size of
    // the payload it sent.
    const struct {
        const char* line;
        const char* reply;
        WORD main, sub;
        Bytes payload;
    } rows[] = {
        {"room system closelink+info", "ok", 10, 100, Bytes{0x01, 0x40, 0, 0}},
        {"room system 4096 再见", "ok", 10, 100, BuildSystemMessage(0x1000, "再见")},
        {"room system-open eject 无尾", "ok", 10, 100, BuildSystemMessage(SMT_EJECT, "无尾", false)},
        {"room table 3 1 0 2", "ok", 4, 101, Bytes{3, 0, 2, 0, 1, 0}},
        {"room remove", "ok", 12, 103, Bytes{101, 0, 101, 0, 2, 0}},
        {"room remove server 1 2 3", "ok", 12, 103, Bytes{1, 0, 2, 0, 3, 0}},
        {"room gift 10001 10002 3 4 500", "ok", 102, 550, Bytes{4, 0, 3, 0, 0xF4, 1, 0, 0, 0x11, 0x27, 0, 0, 0x12, 0x27, 0, 0}},
        {"room match 101", "ok", 500, 101, Bytes(8, 0)},
        {"room refused 10 100", "ok 4", 10, 100, Bytes(4, 0)},
        {"room refused 4 100 0", "ok 7", 4, 100, Bytes{3, 0, 0, 0, 0, 0, 0}},
        {"room refused 5 3", "ok 4", 5, 3, Bytes(4, 0)},
        {"send 77 7 hex:01", "ok", 77, 7, Bytes{1}},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(Control(std::string("at room:2 ") + row.line), row.reply) << row.line;
        ASSERT_TRUE(two.Receive(packet)) << row.line;
        EXPECT_EQ(CommandsOf({packet}), (Commands{{row.main, row.sub}})) << row.line;
        EXPECT_EQ(packet.payload, row.payload) << row.line;
    }
    // Rooms of the room's game added and removed, each on an id of its own.
    ASSERT_EQ(Control("at room:2 room churn 2"), "ok 4");
    for (WORD id : {30000, 30001}) {
        ASSERT_TRUE(two.Receive(packet));
        ASSERT_EQ(CommandsOf({packet}), (Commands{{12, 101}}));
        ASSERT_EQ(packet.payload.size(), sizeof(tagGameServerItem));
        const auto added = RecordAt<tagGameServerItem>(packet.payload);
        EXPECT_EQ(added.wServerID, id);
        EXPECT_EQ(added.wKindID, 101);
        ASSERT_TRUE(two.Receive(packet));
        EXPECT_EQ(CommandsOf({packet}), (Commands{{12, 103}}));
        EXPECT_EQ(packet.payload, (Bytes{101, 0, 101, 0, BYTE(id), BYTE(id >> 8)}));
    }
    EXPECT_TRUE(Quiet(one));

    // Without "at", the newest; by number, the first.
    ASSERT_EQ(Control("room unknown"), "ok 8");
    Commands unknown;
    for (int i = 0; i < 8 && two.Receive(packet); ++i) unknown.push_back({packet.wMainCmdID, packet.wSubCmdID});
    EXPECT_EQ(unknown, (Commands{{77, 1}, {1, 77}, {2, 77}, {3, 77}, {4, 77}, {10, 77}, {12, 77}, {102, 77}}));
    // "at 1" picks connections by number, and 1 is the first, room 1's.
    ASSERT_EQ(Control("at 1 room match 106"), "ok");
    ASSERT_TRUE(one.Receive(packet));
    EXPECT_EQ(CommandsOf({packet}), (Commands{{500, 106}}));

    // 1/100 has no refused case, in line with RefusedRoomPayloads(1, 100) being empty.
    EXPECT_EQ(Control("room refused 1 100"), "error no such refused size");
    EXPECT_EQ(Control("room match 100"), "ok");  // the client's own command: any size is taken
    ASSERT_TRUE(two.Receive(packet));
    EXPECT_EQ(Control("room system loud"),
              "error usage: room system FLAGS [TEXT]: FLAGS must be a number or info|eject|notice|closeroom|closelink "
              "joined by +");
    const std::string list = Control("room refused list");
    // The list reads main/sub:size per refused case, and it begins with the short logon-error and
    // other-room sizes.
    EXPECT_EQ(list.rfind("ok 1/101:3 1/102:7 1/102:9 ", 0), 0u) << list;
    EXPECT_NE(list.find(" 10/100:4 "), std::string::npos);

    ASSERT_EQ(Control("at room:2 close"), "ok");
    EXPECT_FALSE(two.Receive(packet));
    // After room 2's connection closes it can no longer be chosen by name. A row with no "at"
    // falls back to room 1's, the newest one still open.
    EXPECT_EQ(Control("at room:2 room system info 你好"), "error no connection");
    ASSERT_EQ(Control("room system info 还在"), "ok");  // the newest open one
    ASSERT_TRUE(one.Receive(packet));
    EXPECT_EQ(packet.payload, BuildSystemMessage(SMT_INFO, "还在"));

    CPeerTestClient login(peer_.TcpPort());
    ASSERT_TRUE(login.Send(1, 1, {}));
    // The peer has now seen three packets: the two room logons and this login packet. The login
    // connection becomes the newest one, and room rows refuse it.
    ASSERT_EQ(Control("wait packets 3 5000"), "ok");
    EXPECT_EQ(Control("room system info 你好"), "error not a room connection");
}

// Through the relay when a room refuses: the relay's request names the
// room, whose conversation then answers.
TEST_F(RoomServer, ARefusingRoomIsReachedThroughTheRelay)
{
    const unsigned short port = peer_.ListenerPort("room:6");
    // With refusal on, a direct connection to room 6's port fails, so the client can only reach
    // the room through the relay.
    ASSERT_EQ(Control("refuse room:6 on"), "ok");
    EXPECT_FALSE(CPeerTestClient(port).connected);

    CPeerTestClient relayed(peer_.RelayPort());
    ASSERT_TRUE(relayed.connected);
    // The relay request carries the listener address and room 6's port. The relay then hands the
    // connection to room 6's conversation.
    const tagRelayRequest request{12, RELAY_REQUEST_CODE, peer_.ListenerAddress(), port};
    ASSERT_TRUE(relayed.SendRaw(&request, sizeof(request)));
    EXPECT_EQ(CommandsOf(Enter(relayed)), kSequence);
    EXPECT_EQ(Control("connection 0"), "ok 1 room:6 relay");
    // The request log shows room 6 and a valid logon.
    EXPECT_EQ(Control("room request 0").substr(0, 16), "ok 1 6 valid 1 1");
    ASSERT_EQ(Control("at room:6 room table 1 1 1"), "ok");
    tagPeerPacket packet;
    ASSERT_TRUE(relayed.Receive(packet));
    EXPECT_EQ(packet.wSubCmdID, SUB_RS_TABLE_STATUS);
}

// The login server's list gives the served rooms their ports, and the user
// it logs on enters with the name and token of his account data.
TEST_F(RoomServer, TheLoginListLeadsToTheRooms)
{
    BYTE buffer[PACKET_PAYLOAD_MAX];
    const WORD size = BuildLogonRequest(buffer, "玩家", "e10adc3949ba59abbe56e057f20f883e", tagClientSerial{});
    CFakeLink login;
    peer_.Conversations().Create("login")->OnPacket(login, tagCommand{MAIN_LS_LOGON, SUB_LS_LOGON_ACCOUNT},
                                                    Bytes(buffer, buffer + size));
    std::string roomName, tokenSource;
    for (const tagPeerPacket& p : login.sent) {
        if (p.wMainCmdID == MAIN_LS_LOGON && p.wSubCmdID == SUB_LS_LOGON_USER_DATA) {
            // The user data payload has a 42-byte head, followed by packed items up to an item
            // whose describe is 0. Item 4 holds the name and item 6 holds the token source.
            CRecvPacketHelper items(p.payload.data() + 42, WORD(p.payload.size() - 42));
            tagPackItem head;
            for (const void* data = items.GetData(head); head.wDataDescribe != 0; data = items.GetData(head)) {
                const std::string text(static_cast<const char*>(data), strnlen(static_cast<const char*>(data), head.wDataSize));
                if (head.wDataDescribe == 4) roomName = text;
                if (head.wDataDescribe == 6) tokenSource = text;
            }
        }
        if (p.wMainCmdID != MAIN_LS_SERVER_LIST || p.wSubCmdID != 104) continue;
        for (std::size_t at = 0; at < p.payload.size(); at += sizeof(tagGameServerItem)) {
            const tagGameServerItem room = RecordAt<tagGameServerItem>(p.payload, at);
            const unsigned short port = peer_.ListenerPort("room:" + std::to_string(room.wServerID));
            // Every served room in the list carries its own listener port. The text-only entry has
            // port 0 and is the one room with no listener.
            EXPECT_EQ(+room.wServerPort, room.wServerID == SERVER_ID_TEXT_ONLY ? 0 : port) << room.wServerID;
            EXPECT_NE(room.wServerID == SERVER_ID_TEXT_ONLY, port != 0);
        }
    }
    EXPECT_EQ(roomName, "玩家");
    // The name and token source from the login are enough to enter room 1 as user 10001.
    CFakeLink room = Logon(LogonBytes(0, 10001, roomName, Md5(tokenSource)));
    EXPECT_EQ(CommandsOf(room.sent), kSequence);

    // A list whose rows give ports keeps them.
    ASSERT_EQ(Control("gamelist generate 3 1 7"), "ok");
    CFakeLink generated;
    peer_.Conversations().Create("login")->OnPacket(generated, tagCommand{MAIN_LS_LOGON, SUB_LS_LOGON_ACCOUNT},
                                                    Bytes(buffer, buffer + size));
    for (const tagPeerPacket& p : generated.sent)
        if (p.wMainCmdID == MAIN_LS_SERVER_LIST && p.wSubCmdID == 104) {
            EXPECT_EQ(+RecordAt<tagGameServerItem>(p.payload).wServerPort, 10000);
        }
}

}  // namespace

namespace {

// A room connection's play through the peer: the room's play chosen by a
// row, what follows the logon's end, the client's requests answered and kept,
// and the rows that send from the room's users.
TEST_F(RoomServer, ThePlayAnswersAndKeepsTheClientsPackets)
{
    // With the "events" play, four packets follow the logon's finish on room 1.
    ASSERT_EQ(Control("room play 1 events"), "ok");
    CPeerTestClient client(peer_.ListenerPort("room:1"));
    ASSERT_EQ(CommandsOf(Enter(client)), kSequence);
    tagPeerPacket packet;
    Commands after;
    for (int i = 0; i < 4 && client.Receive(packet); ++i) after.push_back({packet.wMainCmdID, packet.wSubCmdID});
    EXPECT_EQ(after, (Commands{{2, 102}, {2, 107}, {2, 101}, {4, 101}}));

    // A seat, then a chat line: answered in turn and kept.
    ASSERT_TRUE(client.Send(2, 1, BuildSitRequest(20, 1, "")));
    ASSERT_TRUE(client.Receive(packet));
    EXPECT_EQ(CommandsOf({packet}), (Commands{{2, 101}}));
    // The seat answer is user 10001 (11 27 0 0), table 20, chair 1, then a final byte of 2.
    EXPECT_EQ(packet.payload, (Bytes{0x11, 0x27, 0, 0, 20, 0, 1, 0, 2}));
    const Bytes chat = {3, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'h', 'i', 0};
    // The chat packet comes back byte for byte.
    ASSERT_TRUE(client.Send(2, 200, chat));
    ASSERT_TRUE(client.Receive(packet));
    EXPECT_EQ(packet.payload, chat);
    ASSERT_TRUE(client.Send(5, 3, Bytes{1, 2}));
    // Four packets handled: the logon, the seat, the chat and the 5/3. Only the last three are
    // kept as seen, with the 2-byte 5/3 marked as a bad size.
    ASSERT_EQ(Control("wait handled 4 5000"), "ok");
    EXPECT_EQ(Control("room seen count"), "ok 3");
    EXPECT_EQ(Control("room seen 0"), "ok 1 2 1 table=20 chair=1 pass=-");
    EXPECT_EQ(Control("room seen 1"), "ok 1 2 200 target=0 whisper=0 text=6869");
    EXPECT_EQ(Control("room seen 2"), "ok 1 5 3 bad size=2");
    EXPECT_EQ(Control("room seen 3"), "error no such packet");

    // The match's answer as set; the rows from the room's users.
    ASSERT_EQ(Control("room answer enrol 19 -1"), "ok");
    ASSERT_TRUE(client.Send(500, 100, Bytes{0x11, 0x27, 0, 0}));
    ASSERT_TRUE(client.Receive(packet));
    EXPECT_EQ(packet.payload, (Bytes{19, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    const struct {
        const char* line;
        const char* reply;
        WORD main, sub;
        Bytes payload;
    } rows[] = {
        {"room chat 10002 0 你好", "ok", 2, 200, CRoomPlay().Chat(10002, 0, false, "你好").payload},
        {"room whisper 10018 嘘", "ok", 2, 200, CRoomPlay().Chat(10018, 10001, true, "嘘").payload},
        {"room status 10002 7 1 3", "ok", 2, 101, Bytes{0x12, 0x27, 0, 0, 7, 0, 1, 0, 3}},
        {"room leave 10002", "ok", 2, 101, Bytes{0x12, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
        {"room invite 4 10002", "ok", 2, 300, Bytes{4, 0, 0x12, 0x27, 0, 0}},
        {"room sign 10002 96", "ok", 2, 302, Bytes{0x12, 0x27, 0, 0, 96, 0}},
        {"room enrol 1", "ok", 500, 101, Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"room enrol 7 300", "ok", 500, 101, Bytes{7, 0, 0, 0, 0x2C, 1, 0, 0}},
        {"room match-users local", "ok", 500, 104, Bytes{0x11, 0x27, 0, 0}},
        {"room match-users both", "ok", 500, 104, Bytes{0x11, 0x27, 0, 0, 0x3F, 0x42, 0x0F, 0}},
        {"room match-state 2 1", "ok", 500, 105, Bytes{2, 0, 1, 0}},
        {"room match-card 3 1000", "ok", 500, 107, Bytes{3, 0, 0, 0, 0xE8, 3, 0, 0}},
        {"room match-city 14", "ok", 500, 108, Bytes{14, 0, 0, 0, 0, 0, 0, 0}},
        {"room match-profile 0", "ok", 500, 109, Bytes{0}},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(Control(std::string("at room:1 ") + row.line), row.reply) << row.line;
        ASSERT_TRUE(client.Receive(packet)) << row.line;
        EXPECT_EQ(CommandsOf({packet}), (Commands{{row.main, row.sub}})) << row.line;
        EXPECT_EQ(packet.payload, row.payload) << row.line;
    }
    EXPECT_EQ(Control("room score 999999"), "error no such user");
    // A burst of one user's scores, each one up on the one before.
    ASSERT_EQ(Control("at room:1 room scores 10002 3"), "ok 3");
    std::vector<std::int64_t> scores;
    for (int i = 0; i < 3 && client.Receive(packet); ++i) {
        EXPECT_EQ(CommandsOf({packet}), (Commands{{2, 102}}));
        const auto notice = RecordAt<tagUserScoreNotice>(packet.payload);
        EXPECT_EQ(notice.dwUserID, 10002u);
        scores.push_back(std::int64_t{notice.Score.lScore});
    }
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[1], scores[0] + 1);
    EXPECT_EQ(scores[2], scores[0] + 2);
    EXPECT_EQ(Control("room scores 999999 2"), "error no such user");
    EXPECT_TRUE(Quiet(client));

    // Before its room logon a connection has no play.
    CPeerTestClient fresh(peer_.ListenerPort("room:2"));
    // This connection sends a packet but never logs on.
    ASSERT_TRUE(fresh.Send(2, 3, {}));
    ASSERT_EQ(Control("wait connections 2 5000"), "ok");
    // The peer reads the connection's first packet (its key) in its own time.
    std::string reply = Control("at room:2 room chat 1 0 x");
    // The peer may not have read the connection's first packet yet. The loop retries every 10 ms
    // for up to 500 tries, until the reply changes.
    for (int tries = 0; reply == "error no key yet" && tries < 500; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        reply = Control("at room:2 room chat 1 0 x");
    }
    EXPECT_EQ(reply, "error no room logon");
    EXPECT_EQ(Control("room play 1 nothing").rfind("error usage: room play ROOM NAME: NAME must be one of demo|", 0), 0u);
    // The reset also empties the log of seen packets.
    ASSERT_EQ(Control("room reset"), "ok");
    EXPECT_EQ(Control("room seen count"), "ok 0");
}

}  // namespace

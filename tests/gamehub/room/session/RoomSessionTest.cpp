/*
 * Drives a room session through its whole life against recording doubles: connection, logon,
 * configuration, serving, and the ways a room ends or reconnects. The fixture fills the frame's
 * global server list with one type, two kinds and three rooms, then binds the session to the first
 * room. The side records every call the session makes as a text line in its journal, along with
 * the boxes shown, packets sent, chat lines, users and tables. Tests feed packets through
 * OnSocketRead by main and sub command, then check the returned flag, the service status and those
 * records. EnterRoom replays the full logon sequence and then clears the records, so later checks
 * see only what a test's own packets cause.
 */
#include "ChatLines.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "RecordingRoomSide.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomSession.h"
#include "ServerOption.h"
#include "UserRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// One type groups both kinds. After SetUp, kind 10 holds rooms 1 and 2, and kind 20 holds room 7.
constexpr WORD kTypeId = 1, kKindId = 10, kOtherKindId = 20;

// Builds a room record from RoomRecord, passing the kind id in both kind positions. It then sets
// the port, address, program name and display name that the session uses to connect to the room
// and to name it.
tagGameServerItem ServerRecord(WORD kind, WORD server, const char* name, WORD port)
{
    tagGameServerItem record = RoomRecord(kind, server, kind, kTypeId);
    record.wServerPort = port;
    // The connect journal shows this address in decimal, 16777343, joined to the port by a colon.
    record.dwServerAddr = 0x0100007F;
    // Every room shares this program name. The download box later asks for it, and the folder test
    // derives folders from names like it.
    std::snprintf(record.szProcessName, sizeof(record.szProcessName), "DemoCards.exe");
    std::snprintf(record.szServerName, sizeof(record.szServerName), "%s", name);
    return record;
}

// Serializes any record type into the raw bytes a packet payload carries, so tests can hand
// structs straight to Read.
template <class Record>
std::vector<BYTE> Bytes(const Record& record)
{
    return RoomRecordBytes(record);
}

class RoomSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The type goes in first, then the kinds, then the rooms, so each record finds the parent
        // it belongs to. Every test then starts bound to kind 10, room 1.
        tagGameTypeItem type = TypeRecord(kTypeId);
        frame.serverList.InsertTypeItems(&type, 1);
        tagGameKindItem kinds[2] = {KindRecord(kKindId, kTypeId), KindRecord(kOtherKindId, kTypeId)};
        std::snprintf(kinds[0].szKindName, sizeof(kinds[0].szKindName), "斗地主");
        std::snprintf(kinds[1].szKindName, sizeof(kinds[1].szKindName), "象棋");
        frame.serverList.InsertKindItems(kinds, 2);
        tagGameServerItem servers[] = {ServerRecord(kKindId, 1, "新手房", 4001), ServerRecord(kKindId, 2, "高手房", 4002),
                                       ServerRecord(kOtherKindId, 7, "象棋一", 4007)};
        frame.serverList.InsertServerItems(servers, 3);
        ResetSide();
        // If the global list has no item for kind 10, room 1, Bind fails and so does every test.
        ASSERT_TRUE(session.Bind(Server(kKindId, 1)));
    }

    void ResetSide()
    {
        // Replacing the whole side object wipes its journal, boxes, packets and users. The logon
        // fields are set again because the logon packet and several handlers read them.
        side = CRecordingRoomSide();
        // A nonzero user ID is what lets OnSocketConnect send the logon. NoLogonIsSentForNobody
        // sets it to zero to check the other path.
        side.logon.dwUserID = 10001;
        side.logon.cbCityDisplay = 1;
        std::snprintf(side.logon.szRoomName, sizeof(side.logon.szRoomName), "player1");
        std::snprintf(side.logon.szToken, sizeof(side.logon.szToken), "0123456789abcdef0123456789abcdef");
    }

    // Returns the global list's item for that room, or null when the list holds no such room.
    CListServer* Server(WORD kind, WORD server) { return frame.serverList.SearchServerItem(kind, server); }

    bool Read(WORD main, WORD sub, const std::vector<BYTE>& payload)
    {
        // The payload length is cast to WORD, the width OnSocketRead takes. Every payload built
        // here stays far below 65536 bytes.
        return session.OnSocketRead(main, sub, payload.data(), WORD(payload.size()));
    }

    // Connected, logged on and configured: in the room with a tab.
    void EnterRoom(WORD serverType = 1, WORD tables = 4, WORD chairs = 4)
    {
        std::string failure;
        // The steps follow the order the first test checks: connect, socket up, logon success
        // 1/100, configuration 3/100, then 3/104, which moves to the user list, and 1/103, which
        // ends the logon in the serving state.
        ASSERT_TRUE(session.Connect(failure));
        session.OnSocketConnect(0, "操作执行成功");
        ASSERT_TRUE(Read(1, 100, {}));
        tagRoomConfig config{};
        config.wServerType = serverType;
        config.wTableCount = tables;
        config.wChairCount = chairs;
        ASSERT_TRUE(Read(3, 100, Bytes(config)));
        ASSERT_TRUE(Read(3, 104, {}));
        ASSERT_TRUE(Read(1, 103, {}));
        // Only the records are cleared; the session's own state is kept.
        side.journal.clear();
        side.boxes.clear();
        side.sent.clear();
    }

    // A configuration of two tables, and the local user's record at one.
    void ConfigureBackAtATable(BYTE status, bool trusteeWait = false)
    {
        // No connect or logon success is replayed here, so the caller decides what comes before
        // this configuration.
        tagRoomConfig config{};
        config.wTableCount = 2;
        config.wChairCount = 4;
        config.cbTrusteeWait = trusteeWait ? 1 : 0;
        ASSERT_TRUE(Read(3, 100, Bytes(config)));
        // Adds the local user with the given status and marks it as local, so the logon's end has
        // a record of its own to act on.
        side.AddUser(10001, "me", "Me", 0, 1, status);
        side.localUserId = 10001;
    }

    // Matches whole journal lines only, arguments included.
    bool Journaled(const std::string& call) const
    {
        return std::find(side.journal.begin(), side.journal.end(), call) != side.journal.end();
    }

    // Members are built in declaration order. Frame, options and side therefore exist before
    // session's initializer takes references to them; declaring session above them would hand it
    // unbuilt objects.
    CRoomFrameDouble frame;
    CGlobalOption options;
    CRecordingRoomSide side;
    CRoomSession session{side.sides, frame, options};
};

TEST_F(RoomSessionTest, LogonSequenceSendsTheLogonAndWalksTheStates)
{
    std::string failure;
    ASSERT_TRUE(session.Connect(failure));
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusConnecting);
    EXPECT_EQ(side.journal.back(), "ConnectSocket 16777343:4001");

    session.OnSocketConnect(0, "操作执行成功");
    ASSERT_EQ(side.sent.size(), 1u);
    const tagSentRoomPacket& logon = side.sent[0];
    EXPECT_EQ(logon.main, 1);
    EXPECT_EQ(logon.sub, 2);
    // The logon packet is 74 bytes. It holds the city flag widened at the start, the user ID
    // little-endian at offset 4, and the NUL-terminated room name at 8 and token at 41. For 10001,
    // offset 4 holds 0x11 and offset 5 holds 0x27.
    ASSERT_EQ(logon.payload.size(), 74u);
    EXPECT_EQ(logon.payload[0], 1);  // the city flag, widened
    EXPECT_EQ(logon.payload[4] | logon.payload[5] << 8, 10001);
    EXPECT_STREQ(reinterpret_cast<const char*>(&logon.payload[8]), "player1");
    EXPECT_STREQ(reinterpret_cast<const char*>(&logon.payload[41]), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusLogon);

    ASSERT_TRUE(Read(1, 100, {}));
    // A logon success marks room 1 as the compact list's current server and moves the session to
    // the configuration state.
    EXPECT_EQ(side.compactCurrentServer, 1);
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusConfig);
    tagRoomConfig config{};
    config.wServerAttrib = 516;
    config.wServerType = 1;
    config.wTableCount = 3;
    config.wChairCount = 4;
    config.wTableParam = 9;
    config.cbMatchMode = 1;
    config.cbTrusteeWait = 1;
    ASSERT_TRUE(Read(3, 100, Bytes(config)));
    // The configuration creates the table frame and stores the attribute and table parameter. It
    // also sets the flags that IsHideIdentity and IsTrusteeWait report.
    EXPECT_TRUE(side.tableFrame);
    EXPECT_EQ(session.GetServerAttrib(), 516);
    EXPECT_EQ(session.GetTableParam(), 9u);
    EXPECT_TRUE(session.IsHideIdentity());
    EXPECT_TRUE(session.IsTrusteeWait());
    ASSERT_TRUE(Read(3, 104, {}));
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusUsers);
    ASSERT_TRUE(Read(1, 103, {}));
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusServing);
    // Reaching the serving state sends one more packet, 2/202 of 42 bytes, and marks the tab as
    // asked for. TheLogonEndsOnce counts this same packet.
    ASSERT_EQ(side.sent.size(), 2u);
    EXPECT_EQ(side.sent[1].sub, 202);
    EXPECT_EQ(side.sent[1].payload.size(), 42u);
    EXPECT_TRUE(session.HasAskedForTab());

    // Keeps only status-window calls and the tab request. This checks that each logon step shows
    // its text in order, and that the window hides before the tab is asked for.
    std::vector<std::string> statuses;
    for (const std::string& call : side.journal)
        if (call.rfind("ShowStatus", 0) == 0 || call == "HideStatus" || call == "AskForTab") statuses.push_back(call);
    EXPECT_EQ(statuses, (std::vector<std::string>{"ShowStatus 正在验证用户登录信息...", "ShowStatus 正在下载服务信息...",
                                                  "ShowStatus 正在下载用户列表...", "HideStatus", "AskForTab"}));
}

TEST_F(RoomSessionTest, NoLogonIsSentForNobody)
{
    // With user ID zero the connect sends nothing, yet the state still moves to logon.
    side.logon.dwUserID = 0;
    session.OnSocketConnect(0, "");
    EXPECT_TRUE(side.sent.empty());
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusLogon);
}

// A refused size changes nothing: no effect, the same state.
TEST_F(RoomSessionTest, EveryRefusedSizeOfTheTableEndsTheConnectionAndChangesNothing)
{
    // A match room is entered so that match commands are judged by their size. Outside a match
    // room they would be refused for the room type instead.
    EnterRoom(kServerTypeMatchRoom);
    for (const tagRoomSizeRule& rule : kRoomSizeRules) {
        // Wildcard entries are skipped unless they refuse every size. For those, sub 99 is sent,
        // which the wildcard covers.
        if (rule.dwSubCmdID == ROOM_ANY_SUB && rule.Rule != enRoomSizeRule::Refused) continue;
        const WORD sub = rule.dwSubCmdID == ROOM_ANY_SUB ? 99 : WORD(rule.dwSubCmdID);
        std::vector<std::vector<BYTE>> refused;
        // Each rule gets payloads just outside what it allows. That means a byte more or fewer
        // than an exact size, one short of a minimum, or one over a maximum or a multiple. For
        // counted records it is a count of 3 with one byte fewer than three records need.
        switch (rule.Rule) {
        case enRoomSizeRule::Any: break;
        case enRoomSizeRule::Exactly:
            refused.push_back(std::vector<BYTE>(rule.wSize + 1u));
            if (rule.wSize > 0) refused.push_back(std::vector<BYTE>(rule.wSize - 1u));
            break;
        case enRoomSizeRule::AtLeast: refused.push_back(std::vector<BYTE>(rule.wSize - 1u)); break;
        case enRoomSizeRule::AtMost: refused.push_back(std::vector<BYTE>(rule.wSize + 1u)); break;
        case enRoomSizeRule::MultipleOf: refused.push_back(std::vector<BYTE>(rule.wSize + 1u)); break;
        case enRoomSizeRule::CountedRecords:
            refused.push_back(RoomCountedBytes(3, std::vector<BYTE>(3u * rule.wSize - 1).data(), 3u * rule.wSize - 1));
            refused.push_back({1});
            break;
        case enRoomSizeRule::SizedText:
        case enRoomSizeRule::SizedTextNotEmpty: {
            // Two bytes past the rule's size, with a length of 3 written at the rule's length
            // offset, so the stated text length and the bytes sent disagree.
            std::vector<BYTE> sized(rule.wSize + 2u);
            sized[rule.wLengthAt] = 3;
            refused.push_back(sized);
            break;
        }
        case enRoomSizeRule::Refused: refused.push_back(std::vector<BYTE>(4)); break;
        }
        // Each refusal must return false, leave the journal empty and keep the serving state. In
        // other words, a refused payload reaches no handler and changes no state.
        for (const std::vector<BYTE>& payload : refused) {
            side.journal.clear();
            EXPECT_FALSE(Read(rule.wMainCmdID, sub, payload)) << rule.wMainCmdID << "/" << sub << " " << payload.size();
            EXPECT_TRUE(side.journal.empty()) << rule.wMainCmdID << "/" << sub;
            EXPECT_EQ(session.GetServiceStatus(), RoomStatusServing);
        }
    }
}

// One row per bad or closing packet, holding the command, the payload and every effect the loop
// checks.
struct tagMisbehaviour {
    const char* name;
    WORD main, sub;
    std::vector<BYTE> payload;
    bool kept;              // the handler's answer
    int status;             // the room state after it
    const char* boxText;    // the box posted, or null for none
    bool asksToClose;       // 1035 asked at once
    // Whether the session closed the socket, seen as socketOpen turning false.
    bool closesSocket;
};

TEST_F(RoomSessionTest, MisbehavioursEndAsTheRoomSays)
{
    // Sent without its terminating NUL, this text must still arrive whole in the box.
    const std::string unterminated = "断开";
    const tagMisbehaviour cases[] = {
        {"logon error with text", 1, 101, BuildLogonError(5, "密码错误"), true, RoomStatusEnded, "密码错误", false, true},
        {"logon error without NUL", 1, 101, BuildLogonError(5, unterminated, false), true, RoomStatusEnded, "断开", false,
         true},
        {"logon error of 4 bytes", 1, 101, BuildLogonError(5, "", false), true, RoomStatusEnded, nullptr, true, true},
        {"other known room", 1, 102, Bytes(tagLogonOtherRoom{0, DWORD(kOtherKindId) << 16 | 7}), true,
         RoomStatusEnded, "抱歉，您正在豆子游戏[象棋一]房间无法进入此房间！", false, true},
        {"other unknown room", 1, 102, Bytes(tagLogonOtherRoom{0, 0x00630063}), true, RoomStatusEnded,
         "抱歉，您还在其他豆子房间无法进入此房间！", false, true},
        {"system line and link closed", 10, 100, BuildSystemMessage(SMT_CLOSE_LINK | SMT_INFO, "维护"), true,
         RoomStatusEnded, nullptr, false, true},
        {"system box and room closed", 10, 100, BuildSystemMessage(SMT_CLOSE_ROOM | SMT_EJECT, "再见"), true,
         RoomStatusEnded, "再见", false, true},
        {"system room closed", 10, 100, BuildSystemMessage(SMT_CLOSE_ROOM, "再见"), true, RoomStatusEnded, nullptr,
         true, true},
        {"system box only", 10, 100, BuildSystemMessage(SMT_EJECT, "通知"), true, RoomStatusServing, "通知", false,
         false},
        {"manager sub 3", 5, 3, std::vector<BYTE>(4), false, RoomStatusServing, nullptr, false, false},
        {"match outside a match room", 500, 106, {}, false, RoomStatusServing, nullptr, false, false},
        {"short gift", 102, 550, std::vector<BYTE>(15), false, RoomStatusServing, nullptr, false, false},
        {"unknown main", 77, 1, std::vector<BYTE>(3), true, RoomStatusServing, nullptr, false, false},
        {"unknown logon sub", 1, 99, {}, true, RoomStatusServing, nullptr, false, false},
    };
    // Each case gets a fresh side and a fresh entry into the room. The socket is marked open so
    // that a close shows up as socketOpen turning false.
    for (const tagMisbehaviour& c : cases) {
        ResetSide();
        EnterRoom();
        side.socketOpen = true;
        // Packets that are handled but end the room return true. Refusals by size or context
        // return false: manager sub 3, a match command outside a match room, and a 15-byte gift.
        // Unknown mains and subs are kept and return true.
        EXPECT_EQ(Read(c.main, c.sub, c.payload), c.kept) << c.name;
        EXPECT_EQ(session.GetServiceStatus(), c.status) << c.name;
        if (c.boxText != nullptr) {
            ASSERT_EQ(side.boxes.size(), 1u) << c.name;
            EXPECT_EQ(side.boxes[0].strText, c.boxText) << c.name;
        } else {
            EXPECT_TRUE(side.boxes.empty()) << c.name;
        }
        // AskToClose comes at once only for the empty logon error and for the room closing without
        // an eject flag. When the link closes without a box, the room ends without asking.
        EXPECT_EQ(Journaled("AskToClose"), c.asksToClose) << c.name;
        EXPECT_EQ(!side.socketOpen, c.closesSocket) << c.name;
    }
}

TEST_F(RoomSessionTest, TheBoxesAnswersCloseOnlyAfterTheBox)
{
    EnterRoom();
    // A logon error after entry posts a box and waits. The close is asked for only once that box
    // is answered.
    ASSERT_TRUE(Read(1, 101, BuildLogonError(1, "禁止进入")));
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_FALSE(Journaled("AskToClose"));
    session.OnBoxAnswer(side.boxes[0], kRoomAnswerOk);
    EXPECT_TRUE(Journaled("AskToClose"));
}

TEST_F(RoomSessionTest, SystemLineAndNoticeGoWhereTheirFlagsSay)
{
    EnterRoom();
    // These flags select both the system line and the notice. The markup passes through unchanged,
    // and both chats receive the same two lines.
    ASSERT_TRUE(Read(10, 100, BuildSystemMessage(SMT_INFO | SMT_NOTICE, "<c=#FF0000>公告", false)));
    EXPECT_EQ(side.chatFirst, (std::vector<std::string>{"system:<c=#FF0000>公告", "notice:<c=#FF0000>公告"}));
    EXPECT_EQ(side.chatSecond, side.chatFirst);
    // Neither flag closes the link, so either the socket stays open or no close is journaled.
    EXPECT_TRUE(side.socketOpen || !Journaled("CloseSocket"));
}

TEST_F(RoomSessionTest, ChatGoesToTheRoomsChatAndABadSizeEndsTheConnection)
{
    EnterRoom();
    // A well-formed chat reaches the room's chat, and the journal logs its full size.
    const RoomBytes chat = BuildUserChat(2, 0, false, "hello");
    side.journal.clear();
    ASSERT_TRUE(Read(2, 200, chat));
    EXPECT_EQ(side.journal, (std::vector<std::string>{"ReceiveUserChat " + std::to_string(chat.size())}));
    // Its length one short of its text: refused before the chat hears of it.
    RoomBytes disagreeing = chat;
    // Lowering the first byte makes the declared length one short of the text actually sent.
    disagreeing[0] = BYTE(disagreeing[0] - 1);
    side.journal.clear();
    EXPECT_FALSE(Read(2, 200, disagreeing));
    EXPECT_TRUE(side.journal.empty());
}

TEST_F(RoomSessionTest, OnlyExactInvitationsAndSignsReachTheRoomsCommands)
{
    EnterRoom();
    // Both commands take exactly six bytes. The invitation reads two words, 2 and 8. The sign
    // reads a little-endian DWORD from the first four bytes, 2 + 8 × 65536 = 524290, then a word
    // of 0.
    const BYTE six[6] = {2, 0, 8, 0, 0, 0}, seven[7] = {};
    EXPECT_TRUE(session.OnSocketRead(2, 300, six, 6));
    EXPECT_TRUE(session.OnSocketRead(2, 302, six, 6));
    // Seven bytes and five bytes are each refused without reaching the room's commands.
    EXPECT_FALSE(session.OnSocketRead(2, 300, seven, 7));
    EXPECT_FALSE(session.OnSocketRead(2, 302, six, 5));
    EXPECT_EQ(side.journal, std::vector<std::string>({"OnUserInvite 2 8", "OnUserSign 524290 0"}));
}

TEST_F(RoomSessionTest, TableInfoSetsEveryTableItCounts)
{
    EnterRoom(1, 3);
    // Three tables need six bytes, a lock byte and a play byte for each, so five bytes are
    // refused.
    EXPECT_FALSE(Read(4, 100, RoomCountedBytes(3, "\1\0\0\1\1", 5)));
    ASSERT_TRUE(Read(4, 100, RoomCountedBytes(3, "\1\0\0\1\1\1", 6)));
    // The pairs (1,0), (0,1) and (1,1) set lock and play on tables 0, 1 and 2.
    EXPECT_TRUE(side.tables[0].locked && !side.tables[0].playing);
    EXPECT_TRUE(!side.tables[1].locked && side.tables[1].playing);
    EXPECT_TRUE(side.tables[2].locked && side.tables[2].playing);
    // A count of zero with no records is accepted.
    EXPECT_TRUE(Read(4, 100, RoomCountedBytes(0, nullptr, 0)));
}

TEST_F(RoomSessionTest, TableStatusMovesSeatedUsersAndTellsTheGameClient)
{
    EnterRoom(1, 2, 4);
    side.AddUser(10001, "me", "Me", 1, 0, 2);
    side.localUserId = 10001;
    side.AddUser(20, "b", "B", 1, 1, 2);
    side.AddUser(30, "c", "C", 1, 2, 6);
    // Table 1 starts playing. Seated users with status 2 become 5, while user 30 keeps status 6.
    // The table takes 3 watchers, and because the local user sits there, the game client is sent
    // 3/4.
    ASSERT_TRUE(Read(4, 101, Bytes(tagTableStatusNotice{1, 3, 1, 1})));
    EXPECT_EQ(side.users[10001].cbUserStatus, 5);
    EXPECT_EQ(side.users[20].cbUserStatus, 5);
    EXPECT_EQ(side.users[30].cbUserStatus, 6);
    EXPECT_TRUE(side.tables[1].playing && side.tables[1].locked);
    EXPECT_EQ(side.tables[1].watchers, 3);
    EXPECT_TRUE(Journaled("SendToGameClient 3/4"));

    side.journal.clear();
    // The same table with its play flag unchanged sends nothing to the game client.
    ASSERT_TRUE(Read(4, 101, Bytes(tagTableStatusNotice{1, 0, 1, 0})));
    EXPECT_FALSE(Journaled("SendToGameClient 3/4"));  // no change of play
    // A table number beyond the two tables is accepted but touches nothing.
    ASSERT_TRUE(Read(4, 101, Bytes(tagTableStatusNotice{9, 0, 0, 0})));  // no such table
    EXPECT_TRUE(side.journal.empty());
}

TEST_F(RoomSessionTest, ColumnsBeyondTheBlockAreNotKept)
{
    EnterRoom();
    // Sends 200 records of 20 bytes; only 32 columns are kept.
    std::vector<BYTE> records(200 * 20, 'x');
    ASSERT_TRUE(Read(3, 103, RoomCountedBytes(200, records.data(), records.size())));
    EXPECT_EQ(+side.columns.wColumnCount, 32);
    // Two records then set the count to 2 and zero the block from byte 40, right after the two
    // 20-byte records, so no columns from the earlier packet remain.
    ASSERT_TRUE(Read(3, 103, RoomCountedBytes(2, records.data(), 40)));
    EXPECT_EQ(+side.columns.wColumnCount, 2);
    EXPECT_EQ(+side.columns.cbColumns[40], 0);
}

TEST_F(RoomSessionTest, ManagerNoticeWritesOneLinePerSwitchInItsOrder)
{
    EnterRoom();
    side.AddUser(10001, "me", "Me");
    side.localUserId = 10001;
    side.AddUser(7, "boss", "Boss");
    side.AddUser(8, "bob", "Bob");
    // Manager 7 targets the local user with three of six switches set. Each set switch writes one
    // system line, in field order.
    tagUserRightNotice notice{7, {10001, 0, 1, 0, 1, 0, 1}};
    ASSERT_TRUE(Read(5, 6, Bytes(notice)));
    EXPECT_EQ(side.chatFirst, (std::vector<std::string>{"system:[boss]关闭了[你]游戏功能", "system:[boss]关闭了[你]旁观功能",
                                                        "system:[boss]关闭了[你]房间发言功能"}));
    side.chatFirst.clear();
    // A present target other than the local user is named by the first name AddUser gave it.
    notice.Request.dwTargetUserID = 8;
    ASSERT_TRUE(Read(5, 6, Bytes(notice)));
    EXPECT_EQ(side.chatFirst.front(), "system:[boss]关闭了[bob]游戏功能");
    side.chatFirst.clear();
    // If the manager is not in the room, no line is written at all.
    notice.dwManagerUserID = 99;  // no such manager in the room
    ASSERT_TRUE(Read(5, 6, Bytes(notice)));
    EXPECT_TRUE(side.chatFirst.empty());
}

TEST_F(RoomSessionTest, GiftNoticeNamesBothUsersOnlyWhenBothAreHere)
{
    EnterRoom();
    side.AddUser(10001, "me", "Me");
    side.localUserId = 10001;
    side.AddUser(5, "ann", "Ann");
    side.AddUser(6, "ben", "Ben");
    // Gifts go to the local user, to another present user and to absent user 77. The first line
    // adds the amount received, the second names both users, and the third writes nothing.
    ASSERT_TRUE(Read(102, 550, Bytes(tagGiftNotice{3, 2, 500, 5, 10001})));
    ASSERT_TRUE(Read(102, 550, Bytes(tagGiftNotice{3, 2, 500, 5, 6})));
    ASSERT_TRUE(Read(102, 550, Bytes(tagGiftNotice{3, 2, 500, 5, 77})));
    EXPECT_EQ(side.chatFirst, (std::vector<std::string>{
                                  "gift:Ann[<a>ann</a>] 赠送给您了2个/:63你的账户中增加了 <a>500</a> 澄岚豆",
                                  "gift:Ann[<a>ann</a>] 赠送给 Ben[<a>ben</a>] 2个/:63"}));
    // Gift lines go to the first chat only.
    EXPECT_TRUE(side.chatSecond.empty());
}

TEST_F(RoomSessionTest, LogonFinishWithoutALocalRecordStartsNoGame)
{
    std::string failure;
    // No user record was added, so the logon's end finds no local user and starts no game.
    session.Connect(failure);
    session.OnSocketConnect(0, "");
    ASSERT_TRUE(Read(1, 103, {}));
    EXPECT_FALSE(Journaled("StartGameClient"));
}

TEST_F(RoomSessionTest, LogonFinishBackAtATableStartsTheGameOrWaitsForTheTrustee)
{
    // Status 0x25 with trustee wait set makes the logon's end post the waiting box instead of
    // starting the game.
    ConfigureBackAtATable(0x25, true);
    ASSERT_TRUE(Read(1, 103, {}));
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, "抱歉,您刚才托管退出游戏,请等待至本局游戏结束！");
    EXPECT_FALSE(Journaled("StartGameClient"));
    // Status 5 lets a later logon's end start the game. Because the end is taken only once per
    // logon, a fresh Connect is needed before the second 1/103 counts.
    side.users[10001].cbUserStatus = 5;
    // The logon's end is taken once a logon: the next one's.
    std::string failure;
    ASSERT_TRUE(session.Connect(failure));
    ASSERT_TRUE(Read(1, 103, {}));
    EXPECT_TRUE(Journaled("StartGameClient"));
}

// A logon success after the logon takes the room nowhere: the logon's end
// that follows it would start the game, send the rule and ask for the tab
// again, each pair killing a client that had not yet shown its window.
TEST_F(RoomSessionTest, TheLogonEndsOnceHoweverOftenTheServerSaysItSucceeded)
{
    std::string failure;
    ASSERT_TRUE(session.Connect(failure));
    session.OnSocketConnect(0, "");
    // Logon success and configuration arrive before the first end, which brings the room to
    // serving and starts the game.
    ASSERT_TRUE(Read(1, 100, {}));
    ConfigureBackAtATable(2);
    ASSERT_TRUE(Read(1, 103, {}));
    // Each of the ten later success-and-end pairs must be ignored, with no second game start, tab
    // request, status text or rule packet.
    for (int pair = 0; pair < 10; ++pair) {
        ASSERT_TRUE(Read(1, 100, {}));
        ASSERT_TRUE(Read(1, 103, {}));
    }
    const auto count = [&](const std::string& call) { return std::count(side.journal.begin(), side.journal.end(), call); };
    EXPECT_EQ(count("StartGameClient"), 1);
    EXPECT_EQ(count("AskForTab"), 1);
    EXPECT_EQ(count("ShowStatus 正在下载服务信息..."), 1);
    EXPECT_EQ(count("SendPacket 2/202 42"), 1);
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusServing);
}

TEST_F(RoomSessionTest, ATableFrameThatFailsOffersTheDownloadThenCloses)
{
    // The side makes table frame creation fail, and the configuration is read with no logon before
    // it.
    side.tableFrameFails = true;
    tagRoomConfig config{};
    config.wTableCount = 1;
    EXPECT_FALSE(Read(3, 100, Bytes(config)));
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusEnded);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].Kind, enRoomBox::Download);
    EXPECT_FALSE(Journaled("AskToClose"));
    // Answering Yes to the download box downloads the room's program and then asks to close, in
    // that order.
    session.OnBoxAnswer(side.boxes[0], kRoomAnswerYes);
    EXPECT_EQ(side.journal[side.journal.size() - 2], "DownloadGame DemoCards.exe");
    EXPECT_EQ(side.journal.back(), "AskToClose");
}

TEST_F(RoomSessionTest, AConnectErrorShowsItsTextThenCloses)
{
    // A connect error code with its text ends the room and shows the text in a Close box.
    session.OnSocketConnect(10061, "目标服务器繁忙或者没有启动！");
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusEnded);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].Kind, enRoomBox::Close);
    EXPECT_EQ(side.boxes[0].strText, "目标服务器繁忙或者没有启动！");
}

TEST_F(RoomSessionTest, ALostConnectionAsksToReconnectAndTheReconnectStartsAfresh)
{
    EnterRoom();
    // A lost connection writes a system line and posts a Reconnect box.
    session.OnSocketClose(true);
    EXPECT_EQ(side.chatFirst.back(), "system:由于网络问题，您已经与服务器断开连接，请重新连接");
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].Kind, enRoomBox::Reconnect);
    // Answering No asks to close. Answering Yes on the same box posts a reconnect instead.
    session.OnBoxAnswer(side.boxes[0], kRoomAnswerNo);
    EXPECT_EQ(side.journal.back(), "AskToClose");
    session.OnBoxAnswer(side.boxes[0], kRoomAnswerYes);
    EXPECT_EQ(side.journal.back(), "PostReconnect");

    side.journal.clear();
    // The reconnect tears down the table frame, users and compact list, then connects to the same
    // room again. It resets the server type to 0 and skips the status window because the tab was
    // already asked for.
    session.OnReconnect();
    for (const char* call : {"DestroyTableFrame", "ClearUsers", "CompactClear"})
        EXPECT_TRUE(Journaled(call)) << call;
    // The room had its tab: no status window again.
    EXPECT_FALSE(std::any_of(side.journal.begin(), side.journal.end(),
                             [](const std::string& call) { return call.rfind("ShowStatus", 0) == 0; }));
    EXPECT_EQ(side.journal.back(), "ConnectSocket 16777343:4001");
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusConnecting);
    EXPECT_EQ(session.GetServerType(), 0);
}

TEST_F(RoomSessionTest, AMatchRoomsConfigurationAgainRemakesItsPanelOnlyWhenItsValuesChange)
{
    EnterRoom(kServerTypeMatchRoom);
    auto panelsMade = [&] {
        return std::count_if(side.journal.begin(), side.journal.end(),
                             [](const std::string& call) { return call.rfind("CreateMatchPanel", 0) == 0; });
    };
    tagRoomConfig config{};
    config.wServerType = kServerTypeMatchRoom;
    config.wTableCount = 4;
    config.wChairCount = 4;
    // Sending an unchanged configuration three times makes no panel.
    for (int again = 0; again < 3; ++again) ASSERT_TRUE(Read(3, 100, Bytes(config)));
    EXPECT_EQ(panelsMade(), 0);
    config.wMatchValue = 3;
    // A changed match value makes the panel once. The identical repeat makes no new panel but
    // still rebuilds the table frame, as the last journal line shows.
    ASSERT_TRUE(Read(3, 100, Bytes(config)));
    ASSERT_TRUE(Read(3, 100, Bytes(config)));
    EXPECT_EQ(side.journal.back(), "CreateTableFrame 4x4 hide 0");
    EXPECT_EQ(panelsMade(), 1);
    EXPECT_TRUE(Journaled("CreateMatchPanel 3 0 0"));
    // A reconnect's panel is a new one.
    session.OnReconnect();
    // Clearing after the reconnect means the count of 1 comes from the new configuration alone.
    side.journal.clear();
    ASSERT_TRUE(Read(3, 100, Bytes(config)));
    EXPECT_EQ(panelsMade(), 1);
}

TEST_F(RoomSessionTest, AReconnectThatCannotConnectIsARefusedConnection)
{
    // The side refuses to start the connect and supplies its failure text.
    side.connectStarts = false;
    side.connectFailure = "SOCKET.连接异常,代码:0x2741";
    session.OnReconnect();
    EXPECT_TRUE(Journaled("ShowStatus 正在连接房间请稍候..."));  // no tab yet
    // The failed start ends the room and shows that failure text in a Close box.
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusEnded);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].strText, "SOCKET.连接异常,代码:0x2741");
    EXPECT_EQ(side.boxes[0].Kind, enRoomBox::Close);
}

TEST_F(RoomSessionTest, CancelClosesWithoutATab)
{
    // Cancel before any tab closes the socket, hides the status window and asks to close, in that
    // order.
    session.OnCancel();
    EXPECT_EQ(side.journal, (std::vector<std::string>{"CloseSocket", "HideStatus", "AskToClose"}));
}

TEST_F(RoomSessionTest, SwitchInTheCompactTree)
{
    EnterRoom();
    // The compact list's own item of a room (it lives in the room's list).
    CListServer own(nullptr, ServerRecord(kKindId, 1, "新手房", 4001));
    CListServer same(nullptr, ServerRecord(kKindId, 2, "高手房", 4002));
    CListServer other(nullptr, ServerRecord(kOtherKindId, 7, "象棋一", 4007));
    CListServer unknown(nullptr, ServerRecord(kKindId, 55, "?", 1));

    // Null is refused. The bound room itself and an unknown room are accepted but do nothing.
    EXPECT_FALSE(session.OnTreeDoubleClick(nullptr));
    EXPECT_TRUE(session.OnTreeDoubleClick(&own));
    EXPECT_TRUE(session.OnTreeDoubleClick(&unknown));
    EXPECT_TRUE(side.journal.empty());

    // Another game: the frame enters it; this room stays.
    EXPECT_TRUE(session.OnTreeDoubleClick(&other));
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"SearchRoomViewItem 1 20", "EnterRoom"}));
    EXPECT_EQ(+session.GetServerRecord()->wServerID, 1);

    // The same game while its client runs: asked first, nothing changes.
    side.gameClientRunning = true;
    // A room of the same kind while the game client runs first asks with a Switch box. Cancel
    // leaves everything as it was.
    EXPECT_TRUE(session.OnTreeDoubleClick(&same));
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].Kind, enRoomBox::Switch);
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusServing);
    session.OnBoxAnswer(side.boxes[0], kRoomAnswerCancel);
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusServing);
    EXPECT_TRUE(side.tableFrame);

    // OK: the room empties and logs on to the other room, bound to the
    // global list's item with that room's options.
    session.OnBoxAnswer(side.boxes[0], kRoomAnswerOk);
    EXPECT_EQ(session.GetListServer(), Server(kKindId, 2));
    EXPECT_EQ(session.GetServerOption(), options.GetServerOption(Server(kKindId, 2)));
    EXPECT_NE(session.GetServerOption(), options.GetServerOption(Server(kKindId, 1)));
    EXPECT_EQ(side.journal.back(), "ConnectSocket 16777343:4002");
    EXPECT_TRUE(Journaled("RepaintFrame"));
    EXPECT_FALSE(side.tableFrame);
    EXPECT_EQ(session.GetServiceStatus(), RoomStatusConnecting);
}

TEST_F(RoomSessionTest, NoSwitchWhileTheStatusWindowShows)
{
    CListServer same(nullptr, ServerRecord(kKindId, 2, "高手房", 4002));
    // While the frame's status window is up, a switch is refused before any call reaches the side.
    frame.ShowTransitStatus(nullptr, "正在连接房间请稍候...");
    EXPECT_FALSE(session.OnTreeDoubleClick(&same));
    EXPECT_TRUE(side.journal.empty());
}

// The room bound to the item its server removes: the room lets go of it
// (through the frame, before the removal), the list frees it since nothing
// holds it, and the room goes on with its copies; its game's count is what
// the rooms left hold.
TEST_F(RoomSessionTest, RemovingTheRoomsOwnServerLeavesTheRoomWithItsCopies)
{
    EnterRoom();
    // Online counts of 7 and 3 for rooms 1 and 2 add up to 10 on their kind.
    tagServerOnlineItem onlines[] = {{kKindId, 0, 1, 7}, {kKindId, 0, 2, 3}};
    ASSERT_TRUE(Read(12, 102, RoomRecordArrayBytes(onlines, 2)));
    EXPECT_EQ(+frame.serverList.SearchKindItem(kKindId, kTypeId)->GetItemRecord()->dwOnLineCount, 10u);
    frame.calls.clear();

    // Removing room 1 first asks the frame to release it. The list frees the item at once, leaving
    // no retired item, and the kind's count drops to 3. The compact list deletes the room and
    // updates the kind.
    ASSERT_TRUE(Read(12, 103, Bytes(tagServerRemoveNotice{kKindId, kKindId, 1})));
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"ReleaseServerItem"}));
    EXPECT_EQ(Server(kKindId, 1), nullptr);
    EXPECT_EQ(frame.serverList.GetRetiredCount(), 0);
    EXPECT_EQ(+frame.serverList.SearchKindItem(kKindId, kTypeId)->GetItemRecord()->dwOnLineCount, 3u);
    EXPECT_TRUE(Journaled("CompactDeleteServer 10 1"));
    EXPECT_TRUE(Journaled("CompactUpdateKindOnline 10"));
    // The session drops its pointer but keeps its own copies of the room and kind records, so the
    // names still read back.
    session.ReleaseServerItem(session.GetListServer());
    EXPECT_EQ(session.GetListServer(), nullptr);
    ASSERT_NE(session.GetServerRecord(), nullptr);
    EXPECT_STREQ(session.GetServerRecord()->szServerName, "新手房");
    EXPECT_STREQ(session.GetKindRecord()->szKindName, "斗地主");

    // Its server lists the room again: a new item, which the room is not
    // bound to; counts and removals go on from the room's copies.
    tagGameServerItem again = ServerRecord(kKindId, 1, "新手房", 4001);
    // Listing room 1 again makes a new item, and the session stays unbound.
    ASSERT_TRUE(Read(12, 101, RoomRecordArrayBytes(&again, 1)));
    ASSERT_NE(Server(kKindId, 1), nullptr);
    EXPECT_EQ(session.GetListServer(), nullptr);
    // Room 1's count of 7 brings the kind back to 10. Removing room 2 then takes away its 3,
    // leaving 7.
    ASSERT_TRUE(Read(12, 102, RoomRecordArrayBytes(&onlines[0], 1)));
    EXPECT_EQ(+frame.serverList.SearchKindItem(kKindId, kTypeId)->GetItemRecord()->dwOnLineCount, 10u);
    ASSERT_TRUE(Read(12, 103, Bytes(tagServerRemoveNotice{kKindId, kKindId, 2})));
    EXPECT_EQ(+frame.serverList.SearchKindItem(kKindId, kTypeId)->GetItemRecord()->dwOnLineCount, 7u);
}

TEST_F(RoomSessionTest, ServerListsFillTheCompactListAndMergeIntoTheGlobalOne)
{
    EnterRoom();
    tagGameKindItem kind{};
    kind.wKindID = kKindId;
    // A kind record arrives, then two rooms: room 3 is new and room 1 is already listed. The
    // compact list gets both rooms, and the global list gains room 3.
    ASSERT_TRUE(Read(12, 100, RoomRecordArrayBytes(&kind, 1)));
    tagGameServerItem rooms[] = {ServerRecord(kKindId, 3, "新房", 4003), ServerRecord(kKindId, 1, "新手房", 4001)};
    ASSERT_TRUE(Read(12, 101, RoomRecordArrayBytes(rooms, 2)));
    EXPECT_EQ(side.compactKinds.size(), 1u);
    EXPECT_EQ(side.compactServers.size(), 2u);
    ASSERT_NE(Server(kKindId, 3), nullptr);
    tagServerOnlineItem online{kKindId, 0, 3, 42};
    // An online count for room 3 reaches its global item and updates the compact kind.
    ASSERT_TRUE(Read(12, 102, RoomRecordArrayBytes(&online, 1)));
    EXPECT_EQ(+Server(kKindId, 3)->GetItemRecord()->dwOnLineCount, 42u);
    EXPECT_TRUE(Journaled("CompactUpdateKindOnline 10"));
}

TEST_F(RoomSessionTest, MatchRoomMessages)
{
    EnterRoom(kServerTypeMatchRoom);
    // The journal line puts the two times first, then the two smaller values.
    ASSERT_TRUE(Read(3, 105, Bytes(tagMatchTimeNotice{0x0103, 4, 3600000, 79200000})));
    EXPECT_TRUE(Journaled("UpdateMatchTime 3600000 79200000 4 3"));
    // Code 19 sets the failed enrol state and posts its text with an extra value of 10. The table
    // test below covers every code.
    ASSERT_TRUE(Read(500, 101, Bytes(tagMatchEnrolResult{19, 0, 0})));
    EXPECT_TRUE(Journaled("SetEnrolState set enrol 1 0 quit 0 0"));
    EXPECT_EQ(side.boxes.back().nExtra, 10);
    EXPECT_EQ(side.boxes.back().strText, "此次报名失败,请联系客服！");
    // Code 1 with cost -1 activates the room and shows the success text with no cost.
    ASSERT_TRUE(Read(500, 101, Bytes(tagMatchEnrolResult{1, 0, -1})));
    EXPECT_TRUE(Journaled("ActivateRoom"));
    EXPECT_EQ(side.boxes.back().strText, "恭喜您，报名成功，请等待系统分配座位");
    // City 3 is stored in the logon. City 14 is refused and leaves it at 3.
    ASSERT_TRUE(Read(500, 108, Bytes(tagMatchCityResult{3, 0, 0})));
    EXPECT_EQ(side.logon.dwCityIndex, 3u);
    ASSERT_TRUE(Read(500, 108, Bytes(tagMatchCityResult{14, 0, 0})));
    EXPECT_EQ(side.logon.dwCityIndex, 3u);
    ASSERT_TRUE(Read(500, 107, Bytes(tagMatchCardOffer{5, 0, -2})));
    EXPECT_TRUE(Journaled("ShowCardOffer 5 -2"));
    // A one-byte payload posts the profile box, carrying that byte as its result.
    ASSERT_TRUE(Read(500, 109, {2}));
    EXPECT_EQ(side.boxes.back().Kind, enRoomBox::MatchProfile);
    EXPECT_EQ(+side.boxes.back().cbResult, 2);
}

TEST_F(RoomSessionTest, EachEnrolResultShowsItsTextWithItsDisplayValue)
{
    EnterRoom(kServerTypeMatchRoom);
    struct {
        WORD code;
        std::int32_t cost;
        const char* text;  // its start
        int extra;
        bool retry;
    } const cases[] = {
        {1, -1, "恭喜您，报名成功，请等待系统分配座位", 5, false},
        {1, 30, "恭喜您，报名成功，请等待系统分配座位！(本次比赛消耗您 30 个澄岚豆)", 5, false},
        {2, 0, "此次报名失败,请联系客服！", 5, true},
        {3, 0, "您已完成全部比赛，请等待组委会公布结果！", 5, false},
        {4, 0, "因为逃跑率过高您已被取消比赛资格！", 5, false},
        {5, 0, "未到开赛时间,暂时无法参赛！", 5, true},
        {6, 0, "您不是这次比赛的选手,无权参赛！", 5, false},
        {7, 0, "您的金币不足,请登录http", 5, true},
        {8, 0, "报名失败、团体赛玩家无法参加个人赛！", 5, true},
        {9, 0, "因违反公平竞技原则，您账号已被禁赛！", 5, false},
        {16, 0, "您已经报名本次比赛，等待系统安排！", 5, true},
        {18, 0, "有相同IP玩家正等待分配，请稍候再报名！", 5, true},
        {19, 0, "此次报名失败,请联系客服！", 10, false},
        {20, 0, "抱歉您的“参赛卡”数量不够，报名失败", 5, false},
        {21, 0, "您不是这次比赛的选手,无权参赛！请联系客服", 5, true},
        {99, 0, "", 5, true},
    };
    // Code 1 clears the enrol state, and every other code sets it with the retry flag from the
    // table. Only code 19 uses an extra value of 10, and a positive cost adds its amount to the
    // success text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        side.journal.clear();
        ASSERT_TRUE(Read(500, 101, Bytes(tagMatchEnrolResult{c.code, 0, c.cost})));
        ASSERT_FALSE(side.boxes.empty());
        EXPECT_EQ(side.boxes.back().strText.rfind(c.text, 0), 0u) << side.boxes.back().strText;
        EXPECT_EQ(side.boxes.back().nExtra, c.extra);
        if (c.code == 1) EXPECT_TRUE(Journaled("SetEnrolState clear enrol 0 1 quit 1 1"));
        else EXPECT_TRUE(Journaled(std::string("SetEnrolState set enrol 1 ") + (c.retry ? "1" : "0") + " quit 0 0"));
    }
}

TEST_F(RoomSessionTest, MatchUserListRemovesOthersButKeepsTableMates)
{
    EnterRoom(kServerTypeMatchRoom, 2, 4);
    side.AddUser(10001, "me", "Me", 1, 0, 2);
    side.localUserId = 10001;
    side.AddUser(2, "mate", "Mate", 1, 1, 2);
    side.AddUser(3, "away", "Away", 0, 1, 2);
    DWORD ids[] = {10001, 2, 3, 99};
    // The local user stays. A user at the local user's table loses only its list row, a user at
    // another table is deleted, and unknown id 99 is ignored.
    ASSERT_TRUE(Read(500, 104, RoomRecordArrayBytes(ids, 4)));
    EXPECT_TRUE(Journaled("DeleteUserRow 2"));
    EXPECT_FALSE(Journaled("DeleteUser 2"));
    EXPECT_TRUE(Journaled("DeleteUser 3"));
    EXPECT_FALSE(Journaled("DeleteUserRow 10001"));
}

TEST_F(RoomSessionTest, UserRuleCarriesTheOptions)
{
    // MakeUserRule reads the game options, the global options and the room's password. The
    // expected mask ORs four bits together.
    CGameOption& game = *session.GetGameOption();
    game.m_bWithMember = true;
    game.m_bLimitScore = true;
    game.m_lLessScore = -50;
    game.m_cbWinRate = 30;
    options.m_bLimitDetest = false;
    options.m_bCheckSameIP = true;
    CServerOption& room = *session.GetServerOption();
    room.m_bPassword = true;
    std::snprintf(room.m_szPassword, sizeof(room.m_szPassword), "secret");
    tagUserRule rule = MakeUserRule(session.GetGameOption(), options, session.GetServerOption());
    // Win rate and the score limit pass through as set. Flee rate and front-IP read 50 and 255
    // with these options, and the password is copied into the table password.
    EXPECT_EQ(+rule.wRuleMask, 0x0001 | 0x0040 | 0x0020 | 0x0080);
    EXPECT_EQ(+rule.cbWinRate, 30);
    EXPECT_EQ(+rule.cbFleeRate, 50);
    EXPECT_EQ(+rule.cbFrontSameIP, 255);
    EXPECT_EQ(+rule.lLessScore, -50);
    EXPECT_STREQ(rule.szTablePass, "secret");
}

TEST_F(RoomSessionTest, GameFolderOnlyForAPlainProgramName)
{
    const struct {
        const char* program;
        const char* folder;
    } cases[] = {{"DemoCards.exe", "DemoCards"}, {"Dezi.v2.exe", "Dezi"}, {"..\\x.exe", ""},
                 {"con.exe", ""},                {"abc .exe", ""},      {"game.dll", ""}};
    // A plain name gives the text before its first dot. A path, a reserved device name, a space
    // before the extension, or a name that isn't an exe gives an empty folder.
    for (auto [program, folder] : cases) {
        tagGameServerItem record = ServerRecord(kKindId, 9, "x", 1);
        std::memset(record.szProcessName, 0, sizeof(record.szProcessName));
        std::snprintf(record.szProcessName, sizeof(record.szProcessName), "%s", program);
        // Merging adds room 9 on the first pass. Copying the name straight into the listed item
        // makes each pass's name the one the bound record holds.
        frame.serverList.MergeServerItems(&record, 1);
        CListServer* server = Server(kKindId, 9);
        std::memcpy(server->GetItemRecord()->szProcessName, record.szProcessName, sizeof(record.szProcessName));
        // Rebinding on each pass makes GetGameFolder read the current name.
        ASSERT_TRUE(session.Bind(server));
        EXPECT_EQ(session.GetGameFolder(), folder) << program;
    }
}

}  // namespace

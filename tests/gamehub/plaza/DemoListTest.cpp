// The platform peer's game lists, as its login server sends them after a
// logon, taken by the plaza's packet reader into the list model: the demo
// list, each named list a test chooses on the control channel, the generated
// ones, and the rows the lists are written in.
#include "BoundedText.h"
#include "DemoList.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "ListType.h"
#include "LoginConversation.h"
#include "PeerServer.h"
#include "PlainName.h"
#include "PlazaLogonPackets.h"
#include "RoomEntry.h"
#include "RoomServer.h"
#include "ServerListManager.h"
#include "ServerTreeText.h"
#include "ShellHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The login server's packets as the connection would carry them.
struct CListLink : IPeerLink {
    // Records every packet the login conversation sends, in order; nothing goes onto a socket.
    void SendPacket(WORD main, WORD sub, const Bytes& payload) override { packets.push_back({main, sub, payload}); }
    // Close does nothing, so a conversation that closes the link still leaves its packets for the
    // test.
    void Close() override {}
    std::vector<tagListPacket> packets;
};
using Sent = std::vector<tagListPacket>;

// Logon host whose profile load and list expansion always succeed; it records each finished
// logon's account and hands the test's sink to the list manager.
class CRecordingHost : public IPlazaLogonHost {
public:
    explicit CRecordingHost(IServerListSink& sink) : m_Sink(sink) {}
    bool LoadUserProfile() override { return true; }
    // The place lookup always yields an empty string and ignores the size, so callers must pass a
    // buffer of at least one byte.
    void LookUpPlace(DWORD, char* place, std::size_t) override { place[0] = '\0'; }
    IServerListSink* GetListSink() override { return &m_Sink; }
    bool ExpandServerList() override { return true; }
    void OnLogonFinished(const char* account) override { m_Finished.push_back(account); }

    std::vector<std::string> m_Finished;

private:
    // Held by reference, so the sink must outlive the host; the fixture declares sink_ before
    // host_.
    IServerListSink& m_Sink;
};

// Reads a fixed char field up to its first NUL or its full size, whichever comes first. A 32-byte
// name with no NUL gives all 32 bytes, never more.
std::string Text(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}
// This overload takes the size from the array type, so Text(record.szName) needs no size argument.
template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return Text(field, N);
}

class DemoList : public ::testing::Test {
protected:
    // The rooms the peer serves give the list's rooms their ports.
    void SetUp() override
    {
        // The room server's registration result is passed into the login server's registration, so
        // rooms must be registered before login.
        CLoginServer::Register(peer_.Conversations(), peer_.Commands(), CRoomServer::Register(peer_, DemoListRead()));
        peer_.Start();
    }

    // What the login server sends a valid logon with the list chosen by the
    // control line.
    Sent Logon(const std::string& control)
    {
        // An empty control line keeps the list the peer holds now. Any other line must answer
        // "ok", and a failure reports the line itself.
        if (!control.empty()) { EXPECT_EQ(peer_.Execute(control), "ok") << control; }
        tagClientSerial serial{};
        BYTE buffer[PACKET_PAYLOAD_MAX];
        // The returned size is the number of bytes written, and only those bytes are handed to the
        // conversation.
        WORD size = BuildLogonRequest(buffer, "player1", "e10adc3949ba59abbe56e057f20f883e", serial);
        CListLink link;
        // Each call creates a new "login" conversation and feeds it the request directly, without
        // a connection; its replies collect in link.
        peer_.Conversations().Create("login")->OnPacket(link, tagCommand{MAIN_LS_LOGON, SUB_LS_LOGON_ACCOUNT},
                                                        Bytes(buffer, buffer + size));
        return link.packets;
    }

    // The packets through the plaza's reader, as the login window hands them
    // on, until one is refused (which ends the connection): its index, or -1.
    int Read(const Sent& sent)
    {
        // Stops at the first refused packet, as the plaza does when it drops the connection; the
        // reader never sees the packets after it.
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (!packets_.OnLogonPacket(sent[i].wMainCmdID, sent[i].wSubCmdID, sent[i].payload.data(), WORD(sent[i].payload.size())))
                return int(i);
        return -1;
    }

    std::vector<WORD> KindIds() const
    {
        std::vector<WORD> ids;
        // Walks the kinds by index until GetKindItemAt returns null, so the ids come out in the
        // model's index order.
        for (int i = 0; CListKind* kind = list_.GetKindItemAt(i); ++i) ids.push_back(kind->GetItemRecord()->wKindID);
        return ids;
    }
    int TypeCount() const
    {
        int count = 0;
        while (list_.GetTypeItemAt(count) != nullptr) ++count;
        return count;
    }
    std::string HallText() const
    {
        CListInside* hall = list_.GetInsideItemAt(0);
        // No expected hall text equals "<no hall>", so a missing hall fails the comparison instead
        // of dereferencing null.
        return hall != nullptr ? Text(hall->GetItemRecord()->szDisplayName) : "<no hall>";
    }
    int Count(const std::string& event) const
    {
        return int(std::count(sink_.m_Events.begin(), sink_.m_Events.end(), event));
    }
    // The demo list as the model holds it after any of the lists built on it.
    void ExpectDemoModel()
    {
        // The model must hold 4 types, 9 kinds, 11 rooms and exactly one hall. Kind 101 under type
        // 1 and room 6 under kind 201 are pinned by name.
        EXPECT_EQ(TypeCount(), 4);
        EXPECT_EQ(KindIds(), (std::vector<WORD>{101, 102, 201, 202, 203, 301, 1001, 1002, 1003}));
        EXPECT_EQ(list_.GetServerCount(), 11);
        EXPECT_EQ(HallText(), "在线玩家：3078");
        EXPECT_EQ(list_.GetInsideItemAt(1), nullptr);
        ASSERT_NE(list_.SearchKindItem(101, 1), nullptr);
        EXPECT_EQ(Text(list_.SearchKindItem(101, 1)->GetItemRecord()->szKindName), "斗地主");
        ASSERT_NE(list_.SearchServerItem(201, 6), nullptr);
        EXPECT_EQ(Text(list_.SearchServerItem(201, 6)->GetItemRecord()->szServerName), "象棋大厅");
    }

    // Declaration order matters: sink_ comes before host_, which keeps a reference to it, and
    // user_, list_ and host_ all come before packets_, which takes all three.
    CPeerServer peer_{tagPeerOptions{}};
    CRecordingSink sink_;
    CRecordingHost host_{sink_};
    tagLogonUserData user_{};
    CServerListManager list_;
    CPlazaLogonPackets packets_{user_, list_, host_};
};

TEST_F(DemoList, TheDemoListFillsTheModelWithEveryKindOfGameAndRoom)
{
    Sent sent = Logon("");
    std::vector<std::pair<WORD, WORD>> commands;
    for (const tagListPacket& s : sent) commands.push_back({s.wMainCmdID, s.wSubCmdID});
    // The demo list arrives as exactly these seven packets, in this order.
    EXPECT_EQ(commands, (std::vector<std::pair<WORD, WORD>>{{1, 100}, {2, 102}, {2, 103}, {2, 104}, {2, 105}, {3, 100}, {1, 102}}));
    EXPECT_EQ(Read(sent), -1);
    EXPECT_EQ(host_.m_Finished, std::vector<std::string>{"player1"});
    ExpectDemoModel();
    // The hall is inserted once, whichever of the two insert events the sink logged.
    EXPECT_EQ(Count("insert-first inside") + Count("insert inside"), 1);
    EXPECT_EQ(Count("insert kind"), 9);
    EXPECT_EQ(Count("insert room"), 11);

    // Every kind flag, the web games, the mobile game, modules with and without logo and a missing one.
    WORD flags = 0;
    std::set<std::string> modules;
    for (int i = 0; CListKind* kind = list_.GetKindItemAt(i); ++i) {
        // The OR of every kind's flags must equal exactly the four named flags, so each one
        // appears and no other bit does.
        flags |= kind->GetItemRecord()->wKindFlags;
        modules.insert(Text(kind->GetItemRecord()->szModuleName));
        // Every kind id from 1001 up must carry the web-game flag.
        if (kind->GetItemRecord()->wKindID >= 1001) { EXPECT_TRUE(kind->GetItemRecord()->wKindFlags & KIND_FLAG_WEB_GAME); }
    }
    EXPECT_EQ(flags, KIND_FLAG_SHOW_ONLINE | KIND_FLAG_WEB_GAME | KIND_FLAG_RED_NAME | KIND_FLAG_EXPAND);
    // The empty string stands for a kind that has no module name.
    EXPECT_EQ(modules, (std::set<std::string>{"", "DemoCards.exe", "DemoChess.exe", "DemoGone.exe", "DemoMahjong.exe",
                                              "DemoStars.exe"}));
    // Rooms of every tag, a room without server id, a text-only entry.
    std::set<WORD> tags, servers;
    for (int i = 0; CListServer* room = list_.GetServerItemAt(i); ++i) {
        tags.insert(room->GetItemRecord()->wRoomType);
        servers.insert(room->GetItemRecord()->wServerID);
    }
    EXPECT_EQ(tags, (std::set<WORD>{0, 1, 2, 3, 4, 12, 20}));
    EXPECT_EQ(servers.count(0), 1u);
    EXPECT_EQ(servers.count(SERVER_ID_TEXT_ONLY), 1u);

    // One room's every field, as its row names it.
    const CListServer* phone = list_.SearchServerItem(101, 3);
    ASSERT_NE(phone, nullptr);
    const tagGameServerItem& r = *phone->GetItemRecord();
    EXPECT_EQ(r.wListTypeID, 1);
    EXPECT_EQ(r.wListKindID, 101);
    EXPECT_EQ(r.wSortID, 4);
    EXPECT_EQ(r.wRoomType, 20);
    // The port must match the peer's live listener for room 3 and must not be 0.
    EXPECT_EQ(r.wServerPort, peer_.ListenerPort("room:3"));
    EXPECT_NE(r.wServerPort, 0);
    EXPECT_EQ(r.dwOnLineCount, 116u);
    EXPECT_EQ(r.dwClientVersion, 0x04030201u);  // 1.2.3.4, part 1 in byte 0
    EXPECT_EQ(r.dwServerAddr, 0x0100007Fu);    // 127.0.0.1 as on the wire
    EXPECT_EQ(Text(r.szProcessName), "DemoCards.exe");
    EXPECT_EQ(Text(r.szServerName), "话费赛场");
    // The room points back to the same kind object the model finds by id.
    EXPECT_EQ(phone->GetKindItem(), list_.SearchKindItem(101, 1));
}

// Expected outcome for one named list, with counts taken from the model after reading.
struct tagScenarioCase {
    const char* name;
    int refused;  // index of the refused packet, -1 for none
    int types, kinds, rooms;
    const char* hall;
};

TEST_F(DemoList, EachNamedListAsTheReaderTakesIt)
{
    const tagScenarioCase cases[] = {
        {"badcount", 3, 4, 9, 0, nullptr},  // the room message of 93 bytes; the rest never read
        {"empty", -1, 4, 9, 11, "在线玩家：3078"},
        {"orphans", -1, 4, 9, 11, "在线玩家：3078"},
        {"duplicates", -1, 4, 9, 11, "在线玩家：3078"},
        {"account-twice", -1, 4, 9, 11, "在线玩家：3078"},
        {"full-names", -1, 1, 1, 1, "在线玩家：32"},
        {"unsafe-names", -1, 1, 6, 7, "在线玩家：60"},
    };
    // Each case gets its own model, sink, host and user data, so no list's records carry into the
    // next. Only the peer is shared, and its gamelist command switches the list.
    for (const tagScenarioCase& c : cases) {
        SCOPED_TRACE(c.name);
        CServerListManager list;
        CRecordingSink sink;
        CRecordingHost host(sink);
        tagLogonUserData user{};
        CPlazaLogonPackets packets(user, list, host);
        Sent sent = Logon(std::string("gamelist ") + c.name);
        int refused = -1;
        // The same stop-at-first-refusal loop as Read, run against this case's reader instead of
        // the fixture's.
        for (std::size_t i = 0; i < sent.size() && refused < 0; ++i)
            if (!packets.OnLogonPacket(sent[i].wMainCmdID, sent[i].wSubCmdID, sent[i].payload.data(), WORD(sent[i].payload.size())))
                refused = int(i);
        EXPECT_EQ(refused, c.refused);
        if (refused >= 0) {
            // The refused packet must be the 93-byte room message.
            EXPECT_EQ(sent[size_t(refused)].wSubCmdID, SUB_LS_LIST_SERVER);
            EXPECT_EQ(sent[size_t(refused)].payload.size(), 93u);
        }
        int types = 0, kinds = 0;
        while (list.GetTypeItemAt(types) != nullptr) ++types;
        while (list.GetKindItemAt(kinds) != nullptr) ++kinds;
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(list.GetServerCount(), c.rooms);
        // This holds for badcount too, so the hall is built by packets before index 3.
        ASSERT_NE(list.GetInsideItemAt(0), nullptr);
        EXPECT_EQ(list.GetInsideItemAt(1), nullptr);  // one hall, a second account data or not
        // badcount's hall text is not checked.
        if (c.hall != nullptr) { EXPECT_EQ(Text(list.GetInsideItemAt(0)->GetItemRecord()->szDisplayName), c.hall); }
    }
}

TEST_F(DemoList, EmptyMessagesAreAcceptedAndAddNothing)
{
    Sent sent = Logon("gamelist empty");
    int empty = 0;
    // Counts the server-list messages, other than the finish message, that carry no payload.
    for (const tagListPacket& s : sent) empty += s.wMainCmdID == MAIN_LS_SERVER_LIST && s.wSubCmdID != SUB_LS_LIST_FINISH && s.payload.empty();
    EXPECT_EQ(empty, 3);
    // Empty payloads are accepted, and none of them is refused.
    EXPECT_EQ(Read(sent), -1);
    ExpectDemoModel();
}

TEST_F(DemoList, RecordsBeforeTheAccountDataAndRecordsWithoutParentAreSkipped)
{
    Sent sent = Logon("gamelist orphans");
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0].wSubCmdID, SUB_LS_LIST_TYPE);  // a list before the account data
    EXPECT_EQ(sent[3].wSubCmdID, SUB_LS_LOGON_USER_DATA);
    EXPECT_EQ(Read(sent), -1);
    ExpectDemoModel();
    EXPECT_EQ(list_.SearchTypeItem(7), nullptr);
    EXPECT_EQ(list_.SearchKindItem(701, 7), nullptr);
    EXPECT_EQ(list_.SearchKindItem(702, 1), nullptr);  // its type came later: it was not kept
    EXPECT_EQ(list_.SearchKindItem(901, 99), nullptr);
    // Twelve combinations of kind and room id from the orphans list; none of them may be in the
    // model.
    for (WORD id : {70, 90, 91, 92})
        for (WORD kind : {701, 999, 101}) EXPECT_EQ(list_.SearchServerItem(kind, id), nullptr) << kind << "/" << id;
}

TEST_F(DemoList, SecondCopiesDoNotTakeTheirNewValues)
{
    EXPECT_EQ(Read(Logon("gamelist duplicates")), -1);
    ExpectDemoModel();
    // The first copy's values are kept, checked on a type, a kind, a text-only entry and a room.
    EXPECT_EQ(Text(list_.SearchTypeItem(1)->GetItemRecord()->szTypeName), "棋牌游戏");
    const tagGameKindItem& kind = *list_.SearchKindItem(101, 1)->GetItemRecord();
    EXPECT_EQ(kind.dwOnLineCount, 1275u);
    EXPECT_EQ(kind.wSortID, 3);
    EXPECT_EQ(kind.wKindFlags, KIND_FLAG_SHOW_ONLINE | KIND_FLAG_EXPAND);
    EXPECT_EQ(Text(kind.szModuleName), "DemoCards.exe");
    EXPECT_EQ(Text(list_.SearchKindItem(1003, 4)->GetItemRecord()->szKindName), "手机斗地主");
    const tagGameServerItem& room = *list_.SearchServerItem(101, 1)->GetItemRecord();
    EXPECT_EQ(Text(room.szServerName), "新手场");
    EXPECT_EQ(room.dwOnLineCount, 512u);
    EXPECT_EQ(room.wRoomType, 1);
    EXPECT_EQ(Text(list_.SearchServerItem(101, SERVER_ID_TEXT_ONLY)->GetItemRecord()->szServerName), "更多房间敬请期待");
    // Still 11 room insertions, so a second copy raises no insert event.
    EXPECT_EQ(Count("insert room"), 11);
}

TEST_F(DemoList, ASecondAccountDataKeepsOneHall)
{
    Sent sent = Logon("gamelist account-twice");
    // Two account-data packets (main 1, sub 100) are sent.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const tagListPacket& s) { return s.wMainCmdID == 1 && s.wSubCmdID == 100; }), 2);
    EXPECT_EQ(Read(sent), -1);
    ExpectDemoModel();
    EXPECT_EQ(Count("insert inside"), 1);
}

TEST_F(DemoList, FullNamesAreReadWithinTheirFields)
{
    EXPECT_EQ(Read(Logon("gamelist full-names")), -1);
    const tagGameKindItem& kind = *list_.SearchKindItem(101, 1)->GetItemRecord();
    const tagGameServerItem& room = *list_.SearchServerItem(101, 1)->GetItemRecord();
    const tagGameTypeItem& type = *list_.SearchTypeItem(1)->GetItemRecord();
    // No NUL in any of them.
    for (auto [field, size] : {std::pair<const char*, std::size_t>{kind.szKindName, 32}, {kind.szModuleName, 32},
                               {room.szServerName, 32}, {room.szProcessName, 32}, {type.szTypeName, 32}})
        EXPECT_EQ(std::memchr(field, 0, size), nullptr) << Text(field, size);
    // FieldText reads the full 32-byte name; with true, FormatRoomText adds the online count in
    // parentheses.
    EXPECT_EQ(FieldText(room.szServerName), "满满当当的房间名称正好是十六个字");
    char text[128];
    FormatRoomText(room, true, text, sizeof(text));
    EXPECT_STREQ(text, "满满当当的房间名称正好是十六个字 (32)");
    EXPECT_EQ(Text(user_.szAccount), "player1");  // the record behind the names is untouched
}

TEST_F(DemoList, UnsafeNamesPassNoPlainNameCheck)
{
    EXPECT_EQ(Read(Logon("gamelist unsafe-names")), -1);
    // Six kinds and seven rooms, so every unsafe name reached the model.
    ASSERT_EQ(KindIds().size(), 6u);
    ASSERT_EQ(list_.GetServerCount(), 7);
    // No module is read for its logo, no program opened or offered for download.
    for (int i = 0; CListKind* kind = list_.GetKindItemAt(i); ++i)
        EXPECT_FALSE(IsPlainName(FieldText(kind->GetItemRecord()->szModuleName))) << kind->GetItemRecord()->szModuleName;
    for (int i = 0; CListServer* room = list_.GetServerItemAt(i); ++i) {
        const tagGameServerItem& record = *room->GetItemRecord();
        const std::string program(FieldText(record.szProcessName));
        // Each room's program must fail both the client-name check and the download request; a
        // true return would mean a request was built for it.
        EXPECT_FALSE(IsClientProgramName(program)) << program;
        tagDownloadRequest request;
        // The folder and portal arguments are fixed, so the outcome depends only on the program
        // name and the room's kind and version.
        EXPECT_FALSE(BuildDownloadRequest(program.c_str(), "游戏", record.wKindID, record.dwClientVersion, "C:\\hub",
                                          "http://portal", request))
            << program;
    }
}

TEST_F(DemoList, TenThousandRoomsArriveInFullPacketsInShuffledOrder)
{
    Sent sent = Logon("gamelist big");
    std::size_t roomPackets = 0, roomBytes = 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // Every packet, of any kind, fits within PACKET_SIZE_MAX together with its head.
        ASSERT_LE(sent[i].payload.size() + PACKET_HEAD_SIZE, PACKET_SIZE_MAX);
        if (sent[i].wMainCmdID != MAIN_LS_SERVER_LIST || sent[i].wSubCmdID != SUB_LS_LIST_SERVER) continue;
        ++roomPackets;
        roomBytes += sent[i].payload.size();
        // Room payloads hold whole records only.
        EXPECT_EQ(sent[i].payload.size() % sizeof(tagGameServerItem), 0u);
        // Full: one more record would not fit; only the last may carry fewer.
        if (sent[i + 1].wSubCmdID == SUB_LS_LIST_SERVER) {
            EXPECT_GT(sent[i].payload.size() + sizeof(tagGameServerItem) + PACKET_HEAD_SIZE, PACKET_SIZE_MAX - 3u);
        }
    }
    EXPECT_EQ(roomBytes, 10000 * sizeof(tagGameServerItem));
    // 44 records fill a packet, so 10000 rooms need (10000 + 43) / 44 = 228 packets, the last one
    // carrying 10000 - 227 * 44 = 12 records.
    EXPECT_EQ(roomPackets, (10000 + 43) / 44);
    EXPECT_EQ(Read(sent), -1);
    EXPECT_EQ(list_.GetServerCount(), 10000);
    EXPECT_EQ(KindIds().size(), 40u);
    EXPECT_EQ(HallText(), "在线玩家：100000");

    // Each game's rooms carry the sort ids 1..n, not in the order sent.
    std::map<WORD, std::vector<WORD>> sorts;
    for (int i = 0; CListServer* room = list_.GetServerItemAt(i); ++i)
        sorts[room->GetItemRecord()->wKindID].push_back(room->GetItemRecord()->wSortID);
    ASSERT_EQ(sorts.size(), 40u);
    for (auto& [kind, ids] : sorts) {
        // Each kind's rooms must be out of order in the model's index order. Once sorted, they
        // must be exactly 1..n, with no gap or repeat.
        EXPECT_FALSE(std::is_sorted(ids.begin(), ids.end())) << kind;
        std::sort(ids.begin(), ids.end());
        for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(ids[i], i + 1) << kind;
    }
}

TEST_F(DemoList, GeneratedListsFollowTheirSeed)
{
    // The same arguments give the same source, and changing only the third gives a different one.
    EXPECT_EQ(GeneratedListSource(50, 7, 3), GeneratedListSource(50, 7, 3));
    EXPECT_NE(GeneratedListSource(50, 7, 3), GeneratedListSource(50, 7, 4));
    EXPECT_EQ(Read(Logon("gamelist generate 50 7 3")), -1);
    EXPECT_EQ(list_.GetServerCount(), 50);
    EXPECT_EQ(KindIds().size(), 7u);
    std::set<WORD> kindSorts;
    for (int i = 0; CListKind* kind = list_.GetKindItemAt(i); ++i) kindSorts.insert(kind->GetItemRecord()->wSortID);
    // The seven kinds' sort ids are exactly 1 through 7.
    EXPECT_EQ(kindSorts, (std::set<WORD>{1, 2, 3, 4, 5, 6, 7}));
    // Too many rooms, zero kinds and an unknown subcommand must each answer with the usage error
    // at the start of the reply.
    for (const char* line : {"gamelist generate 65535 1 1", "gamelist generate 1 0 1", "gamelist nonsense"})
        EXPECT_EQ(peer_.Execute(line).rfind("error usage: gamelist", 0), 0u) << line;
    // login reset brings the demo list back.
    ASSERT_EQ(peer_.Execute("login reset"), "ok");
    CServerListManager list;
    CRecordingSink sink;
    CRecordingHost host(sink);
    tagLogonUserData user{};
    CPlazaLogonPackets packets(user, list, host);
    // Every packet of the restored demo list is accepted, and its 11 rooms return.
    for (const tagListPacket& s : Logon("")) ASSERT_TRUE(packets.OnLogonPacket(s.wMainCmdID, s.wSubCmdID, s.payload.data(), WORD(s.payload.size())));
    EXPECT_EQ(list.GetServerCount(), 11);
}

TEST_F(DemoList, RowsThatAreNotRowsNameTheirLine)
{
    // Each malformed source must fail with an error that starts with the line it names.
    struct Case {
        const char* source;
        const char* line;
    } cases[] = {
        {"type id=1 name=a\nbogus 1\n", "line 2"},
        {"type id=70000 name=a\n", "line 1"},
        {"type name=a\n", "line 1"},                   // no id
        {"type id=1 id=2 name=a\n", "line 1"},         // a field twice
        {"type id=1 colour=red name=a\n", "line 1"},   // no such field
        {"type id=1 name=\"a\n", "line 1"},            // no closing quote
        {"type id=1 name=\"a\"b\n", "line 1"},
        {"kind type=1 id=2 name=\"012345678901234567890123456789012\"\n", "line 1"},  // 33 bytes
        {"kind type=1 id=2 flags=online+blue name=a\n", "line 1"},
        {"room type=1 kind=2 id=3 version=1.2.3 name=r\n", "line 1"},
        {"room type=1 kind=2 id=3 address=1.2.3.256 name=r\n", "line 1"},
        {"pad 1\n", "line 1"},  // no message to pad
        {"empty servers\n", "line 1"},
        {"account now\n", "line 1"},
    };
    for (const Case& c : cases) {
        tagDemoList demo;
        std::string error;
        EXPECT_FALSE(ParseDemoList(c.source, demo, error)) << c.source;
        // rfind with position 0 tests only whether the error starts with the text.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
    }
    // Every named list reads.
    for (const std::string& name : ListScenarioNames()) {
        std::string source;
        tagDemoList demo;
        std::string error;
        ASSERT_TRUE(ListScenarioSource(name, source)) << name;
        EXPECT_TRUE(ParseDemoList(source, demo, error)) << name << ": " << error;
    }
}

}  // namespace

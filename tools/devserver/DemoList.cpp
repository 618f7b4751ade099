#include "DemoList.h"

#include "ListRows.h"
#include "LobbyShell.h"
#include "LogonPackets.h"
#include "RecordRow.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

constexpr WORD kSubTypes = 102, kSubKinds = 103, kSubRooms = 104, kSubEnd = 105;

// The demo list's parts, which the named lists build on. The demo game
// clients (tools/demogames) are at 1.2.3.4: DemoCards and DemoMahjong carry a
// logo, DemoChess none; DemoGone is not installed. Games are sent out of their
// sort order; 星际棋 takes the sort id of 斗地主, which it goes before. A
// game's count is the sum of its rooms', as a room's update would make it.
const char* const kDemoTypes = R"(
type id=1 sort=1 name="棋牌游戏"
type id=2 sort=2 name="休闲游戏"
type id=3 sort=3 name="比赛专区"
type id=4 sort=4 name="网页游戏"
)";

const char* const kDemoKinds = R"(
kind type=1 id=101 sort=3 flags=online+expand online=1275 name="斗地主" module=DemoCards.exe
kind type=1 id=102 sort=5 flags=red online=864 name="二人麻将" module=DemoMahjong.exe
kind type=2 id=201 sort=1 flags=expand online=322 name="中国象棋" module=DemoChess.exe
kind type=2 id=202 sort=3 online=95 name="星际棋" module=DemoStars.exe
kind type=2 id=203 sort=6 flags=online online=0 name="五子棋" module=DemoGone.exe
kind type=3 id=301 sort=2 flags=online+red+expand online=410 name="斗地主比赛" module=DemoCards.exe
kind type=4 id=1001 sort=8 flags=web online=40 name="我的资料"
kind type=4 id=1002 sort=9 flags=web online=60 name="气球大作战"
kind type=4 id=1003 sort=7 flags=web online=12 name="手机斗地主"
)";

// Rooms of every tag (1, 2, 4, 20, and 3, 12 and 0 beside them), a room
// without server id (shown without its count) and a text-only entry.
const char* const kDemoRooms = R"(
room type=1 kind=101 id=1 sort=2 tag=1 online=512 version=1.2.3.4 process=DemoCards.exe name="新手场"
room type=1 kind=101 id=2 sort=1 tag=2 online=640 version=1.2.3.4 process=DemoCards.exe name="欢乐豆场"
room type=1 kind=101 id=3 sort=4 tag=20 online=116 version=1.2.3.4 process=DemoCards.exe name="话费赛场"
room type=1 kind=101 id=0 sort=3 tag=1 online=7 version=1.2.3.4 process=DemoCards.exe name="维护中"
room type=1 kind=101 id=65535 sort=5 name="更多房间敬请期待"
room type=1 kind=102 id=4 sort=2 tag=12 online=364 version=1.2.3.4 process=DemoMahjong.exe name="麻将锦标赛"
room type=1 kind=102 id=5 sort=1 tag=3 online=500 version=1.2.3.4 process=DemoMahjong.exe name="麻将一区"
room type=2 kind=201 id=6 sort=1 tag=1 online=322 version=1.2.3.4 process=DemoChess.exe name="象棋大厅"
room type=2 kind=202 id=7 sort=1 tag=2 online=95 version=1.2.3.4 process=DemoStars.exe name="星际一区"
room type=3 kind=301 id=8 sort=2 tag=4 online=300 version=1.2.3.4 process=DemoCards.exe name="每日斗地主赛"
room type=3 kind=301 id=9 sort=1 tag=20 online=110 version=1.2.3.4 process=DemoCards.exe name="话费争夺赛"
)";

std::string DemoSource()
{
    return std::string("# The demo platform's games.\n") + kDemoTypes + kDemoKinds + kDemoRooms;
}

// The demo list with its 欢乐豆场 naming another program.
std::string RoomProgramSource(const std::string& program)
{
    const std::string plain = "process=DemoCards.exe name=\"欢乐豆场\"";
    std::string source = DemoSource();
    source.replace(source.find(plain), plain.size(), "process=" + program + " name=\"欢乐豆场\"");
    return source;
}

// The lobby's own programs, which are no game clients.
const char* const kOwnPrograms[] = {"gamehub", "update", "uninstall"};

// Records that arrive before the account data, and records whose parent is
// not in the list: a game of no type, rooms of no game and a room listed
// under a game with another type id.
const char* const kOrphans = R"(
type id=7 name="早到的类型"
kind type=7 id=701 sort=1 online=5000 name="早到的游戏" module=DemoCards.exe
kind type=1 id=702 sort=1 online=6000 name="早到的斗地主" module=DemoCards.exe
room type=7 kind=701 id=70 online=5000 version=1.2.3.4 process=DemoCards.exe name="早到的房间"
account
)";
const char* const kOrphanKinds = R"(
kind type=99 id=901 sort=1 online=7000 name="无类型的游戏" module=DemoCards.exe
)";
const char* const kOrphanRooms = R"(
room type=1 kind=999 id=90 online=8000 version=1.2.3.4 process=DemoCards.exe name="无游戏的房间"
room type=2 kind=101 id=91 online=8000 version=1.2.3.4 process=DemoCards.exe name="类型不符的房间"
room type=1 kind=101 listkind=901 id=92 online=8000 version=1.2.3.4 process=DemoCards.exe name="无类型游戏的房间"
)";

// Second copies with other values, each already in the list: kept as first
// received. One room comes twice in one message.
const char* const kDuplicates = R"(
type id=1 sort=9 name="改名的类型"
kind type=1 id=101 sort=1 flags=web online=9999 name="改名的斗地主" module=DemoStars.exe
kind type=4 id=1003 sort=1 online=9999 name="改名的手机游戏"
room type=1 kind=101 id=1 sort=9 tag=4 online=9999 version=1.2.3.4 process=DemoStars.exe name="改名的新手场"
room type=1 kind=101 id=65535 sort=0 name="改名的文字"
room type=2 kind=201 id=6 sort=9 online=9999 version=1.2.3.4 process=DemoChess.exe name="改名的象棋大厅"
room type=2 kind=201 id=6 sort=9 online=9999 version=1.2.3.4 process=DemoChess.exe name="改名的象棋大厅"
)";

// Every text 32 bytes long: 16 GBK characters, or 32 ASCII ones.
const char* const kFullNames = R"(
type id=1 name="满满当当的游戏类型名称正好十六字"
kind type=1 id=101 sort=1 flags=online+expand online=32 name="满满当当的游戏名称正好是十六个字" module=DemoCardsWithAVeryLongName12.exe
room type=1 kind=101 id=1 sort=1 tag=1 online=32 version=1.2.3.4 process=DemoCardsWithAVeryLongName34.exe name="满满当当的房间名称正好是十六个字"
)";

// Names that must never become a path: in another folder, absolute, no
// program, a device, or one that the system would trim to an existing file.
// Each game's module would give a logo (or image 13) if it were loaded.
const char* const kUnsafeNames = R"(
type id=1 name="棋牌游戏"
kind type=1 id=101 sort=1 flags=expand online=10 name="上一层" module=..\DemoCards.exe
kind type=1 id=102 sort=2 flags=expand online=10 name="当前层" module=.\DemoCards.exe
kind type=1 id=103 sort=3 flags=expand online=10 name="绝对路径" module=C:\windows\notepad.exe
kind type=1 id=104 sort=4 flags=expand online=10 name="尾随点" module=DemoCards.exe.
kind type=1 id=105 sort=5 flags=expand online=10 name="设备名" module=con.exe
kind type=1 id=106 sort=6 flags=expand online=10 name="子目录" module=res\..\DemoCards.exe
room type=1 kind=101 id=1 sort=1 tag=1 online=1 version=1.2.3.4 process=..\x.exe name="上一层房间"
room type=1 kind=102 id=2 sort=1 tag=1 online=1 version=1.2.3.4 process=C:\x.exe name="绝对路径房间"
room type=1 kind=103 id=3 sort=1 tag=1 online=1 version=1.2.3.4 process=x.bat name="批处理房间"
room type=1 kind=104 id=4 sort=1 tag=1 online=1 version=1.2.3.4 process=con.exe name="设备名房间"
room type=1 kind=105 id=5 sort=1 tag=1 online=1 version=1.2.3.4 process=DemoCards.exe. name="尾随点房间"
room type=1 kind=106 id=6 sort=1 tag=1 online=1 version=1.2.3.4 process=.\DemoCards.exe name="当前层房间"
room type=1 kind=106 id=7 sort=2 tag=1 online=1 version=1.2.3.4 process="DemoCards.exe " name="尾随空格房间"
)";

const char* const kDemoMessage[] = {"types", "kinds", "rooms"};

// The message being written and the packets made so far.
class CListWriter {
public:
    explicit CListWriter(tagDemoList& list) : m_List(list) {}

    Bytes& Message(WORD sub)
    {
        if (m_bOpen && m_wSub != sub) Flush();
        m_bOpen = true;
        m_wSub = sub;
        return m_Message;
    }
    // Zero bytes more at the end of the open message, which is sent then;
    // false when none is open.
    bool Pad(std::size_t count)
    {
        if (!m_bOpen || m_Message.size() + count > PACKET_PAYLOAD_MAX - 3) return false;
        m_Message.insert(m_Message.end(), count, 0);
        Flush();
        return true;
    }
    // The message in packets of whole records within the packet size limit
    // (less the cipher's fill of up to 3 bytes); a padded message, which is
    // no whole number of records, goes as it is.
    void Flush()
    {
        if (!m_bOpen) return;
        m_bOpen = false;
        for (Bytes& packet : SplitRecords(m_Message, RecordSize(m_wSub))) Add(MAIN_LS_SERVER_LIST, m_wSub, std::move(packet));
        m_Message.clear();
    }
    void Add(WORD main, WORD sub, Bytes payload)
    {
        Flush();
        if (main == MAIN_LS_LOGON) m_bAccount = true;
        if (main == MAIN_LS_SERVER_LIST && sub == kSubEnd) m_bEnd = true;
        m_List.packets.push_back(tagListPacket{main, sub, std::move(payload)});
    }
    // The account data first and the end last, unless the rows placed them.
    void Finish()
    {
        Flush();
        if (!m_bAccount) m_List.packets.insert(m_List.packets.begin(), tagListPacket{MAIN_LS_LOGON, SUB_LS_LOGON_USER_DATA, {}});
        if (!m_bEnd) Add(MAIN_LS_SERVER_LIST, kSubEnd, {});
    }

    static std::size_t RecordSize(WORD sub)
    {
        return sub == kSubTypes ? sizeof(tagGameTypeItem) : sub == kSubKinds ? sizeof(tagGameKindItem) : sizeof(tagGameServerItem);
    }

private:
    tagDemoList& m_List;
    Bytes m_Message;
    WORD m_wSub = 0;
    bool m_bOpen = false;
    bool m_bAccount = false;
    bool m_bEnd = false;
};

}  // namespace

const char* const kDemoListSource = [] {
    static const std::string source = DemoSource();
    return source.c_str();
}();

bool ParseDemoList(const std::string& source, tagDemoList& list, std::string& error)
{
    list = tagDemoList{};
    CListWriter writer(list);
    std::istringstream lines(source);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line.substr(0, line.find('#')));
        std::string key;
        if (!(in >> key)) continue;
        bool ok = false;
        if (key == "type" || key == "kind" || key == "room") {
            CRecordRow row;
            std::string rest;
            std::getline(in, rest);
            if (CRecordRow::Parse(rest, row)) {
                Bytes record;
                ok = (key == "type"   ? ReadTypeRow(row, record)
                      : key == "kind" ? ReadKindRow(row, record)
                                      : ReadRoomRow(row, record)) &&
                     row.Done();
                Bytes& message = writer.Message(key == "type" ? kSubTypes : key == "kind" ? kSubKinds : kSubRooms);
                message.insert(message.end(), record.begin(), record.end());
                Bytes& all = key == "type" ? list.types : key == "kind" ? list.kinds : list.servers;
                all.insert(all.end(), record.begin(), record.end());
            }
        } else if (key == "account" || key == "end") {
            ok = true;
            if (key == "account") writer.Add(MAIN_LS_LOGON, SUB_LS_LOGON_USER_DATA, {});
            else writer.Add(MAIN_LS_SERVER_LIST, kSubEnd, {});
        } else if (key == "empty") {
            std::string which;
            in >> which;
            for (WORD i = 0; i < 3; ++i)
                if (which == kDemoMessage[i]) writer.Add(MAIN_LS_SERVER_LIST, WORD(kSubTypes + i), {}), ok = true;
        } else if (key == "pad") {
            unsigned long count = 0;
            ok = (in >> count) && count > 0 && count < PACKET_PAYLOAD_MAX && writer.Pad(count);
        }
        std::string extra;
        if (!ok || in >> extra) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    writer.Finish();
    return true;
}

const std::shared_ptr<const tagDemoList>& DemoListRead()
{
    static const std::shared_ptr<const tagDemoList> list = [] {
        auto read = std::make_shared<tagDemoList>();
        std::string error;
        if (!ParseDemoList(kDemoListSource, *read, error)) throw std::logic_error("demo list: " + error);
        return read;
    }();
    return list;
}

const std::vector<std::string>& ListScenarioNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"demo",       "badcount",     "empty",       "orphans", "duplicates", "account-twice",
                                        "full-names", "unsafe-names", "unsafe-room", "big"};
        for (const char* program : kOwnPrograms) all.push_back(std::string("own-") + program);
        return all;
    }();
    return names;
}

bool ListScenarioSource(const std::string& name, std::string& source)
{
    const std::string types = kDemoTypes, kinds = kDemoKinds, rooms = kDemoRooms;
    if (name == "demo") source = DemoSource();
    // One room and one byte more: 93 bytes, refused; the rest would follow.
    else if (name == "badcount")
        source = types + kinds +
                 "room type=1 kind=101 id=1 sort=2 tag=1 online=512 version=1.2.3.4 process=DemoCards.exe name=\"新手场\"\n"
                 "pad 1\n" +
                 rooms;
    else if (name == "empty") source = "empty types\n" + types + "empty kinds\n" + kinds + "empty rooms\n" + rooms;
    else if (name == "orphans") source = kOrphans + types + kinds + kOrphanKinds + rooms + kOrphanRooms;
    else if (name == "duplicates") source = DemoSource() + kDuplicates;
    else if (name == "account-twice") source = "account\n" + types + kinds + "account\n" + rooms;
    else if (name == "full-names") source = kFullNames;
    else if (name == "unsafe-names") source = kUnsafeNames;
    else if (name == "unsafe-room") source = RoomProgramSource("..\\DemoCards.exe");
    else if (name == "big") source = GeneratedListSource(10000, 40, 1);
    else if (const std::vector<std::string>& names = ListScenarioNames();
             name.rfind("own-", 0) == 0 && std::find(names.begin(), names.end(), name) != names.end())
        source = RoomProgramSource(name.substr(4) + ".exe");
    else return false;
    return true;
}

std::string GeneratedListSource(unsigned rooms, unsigned kinds, unsigned seed)
{
    static const char* const modules[] = {"DemoCards.exe", "DemoChess.exe", "DemoStars.exe", "DemoMahjong.exe"};
    std::mt19937 random(seed);
    // Fisher-Yates over the engine's own numbers, which the standard fixes.
    const auto shuffled = [&](unsigned count) {
        std::vector<unsigned> order(count);
        for (unsigned i = 0; i < count; ++i) order[i] = i + 1;
        for (unsigned i = count; i > 1; --i) std::swap(order[i - 1], order[random() % i]);
        return order;
    };
    std::ostringstream out;
    out << "type id=1 sort=1 name=\"生成的游戏\"\n";
    kinds = std::max(1u, kinds);
    std::vector<unsigned> kindSorts = shuffled(kinds);
    std::vector<unsigned> counts(kinds, 0);
    for (unsigned kind = 0; kind < kinds; ++kind) {
        const unsigned count = rooms / kinds + (kind < rooms % kinds ? 1 : 0);
        counts[kind] = count;
        out << "kind type=1 id=" << 2001 + kind << " sort=" << kindSorts[kind] << " flags=online online=" << count * 10
            << " name=\"生成的游戏" << kind + 1 << "\" module=" << modules[kind % 4] << "\n";
    }
    std::vector<std::vector<unsigned>> roomSorts(kinds);
    std::vector<unsigned> next(kinds, 0);
    for (unsigned kind = 0; kind < kinds; ++kind) roomSorts[kind] = shuffled(counts[kind]);
    for (unsigned room = 0; room < rooms; ++room) {
        const unsigned kind = room % kinds;
        out << "room type=1 kind=" << 2001 + kind << " id=" << room + 1 << " sort=" << roomSorts[kind][next[kind]++]
            << " tag=1 port=" << 10000 + room % 50000 << " online=10 version=1.2.3.4 process=" << modules[kind % 4]
            << " name=\"房间" << room + 1 << "\"\n";
    }
    return out.str();
}

#include "DemoList.h"

#include "LobbyShell.h"
#include "LogonPackets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sstream>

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
room type=1 kind=101 id=1 sort=2 tag=1 port=9101 online=512 version=1.2.3.4 process=DemoCards.exe name="新手场"
room type=1 kind=101 id=2 sort=1 tag=2 port=9102 online=640 version=1.2.3.4 process=DemoCards.exe name="欢乐豆场"
room type=1 kind=101 id=3 sort=4 tag=20 port=9103 online=116 version=1.2.3.4 process=DemoCards.exe name="话费赛场"
room type=1 kind=101 id=0 sort=3 tag=1 port=9100 online=7 version=1.2.3.4 process=DemoCards.exe name="维护中"
room type=1 kind=101 id=65535 sort=5 name="更多房间敬请期待"
room type=1 kind=102 id=4 sort=2 tag=12 port=9104 online=364 version=1.2.3.4 process=DemoMahjong.exe name="麻将锦标赛"
room type=1 kind=102 id=5 sort=1 tag=3 port=9105 online=500 version=1.2.3.4 process=DemoMahjong.exe name="麻将一区"
room type=2 kind=201 id=6 sort=1 tag=1 port=9201 online=322 version=1.2.3.4 process=DemoChess.exe name="象棋大厅"
room type=2 kind=202 id=7 sort=1 tag=2 port=9202 online=95 version=1.2.3.4 process=DemoStars.exe name="星际一区"
room type=3 kind=301 id=8 sort=2 tag=4 port=9301 online=300 version=1.2.3.4 process=DemoCards.exe name="每日斗地主赛"
room type=3 kind=301 id=9 sort=1 tag=20 port=9302 online=110 version=1.2.3.4 process=DemoCards.exe name="话费争夺赛"
)";

std::string DemoSource()
{
    return std::string("# The demo platform's games.\n") + kDemoTypes + kDemoKinds + kDemoRooms;
}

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

// ---------------------------------------------------------------------------
// Rows

// "key=value" fields of one row; a value is a word or "quoted".
bool ReadFields(const std::string& text, std::map<std::string, std::string>& fields)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    for (std::size_t at = 0;;) {
        while (at < text.size() && blank(text[at])) ++at;
        if (at == text.size()) return true;
        std::size_t equals = text.find('=', at);
        if (equals == std::string::npos || equals == at) return false;
        std::string key = text.substr(at, equals - at);
        if (key.find_first_of(" \t\r\"") != std::string::npos || fields.count(key) != 0) return false;
        at = equals + 1;
        std::string value;
        if (at < text.size() && text[at] == '"') {
            std::size_t close = text.find('"', at + 1);
            if (close == std::string::npos) return false;
            value = text.substr(at + 1, close - at - 1);
            at = close + 1;
            if (at < text.size() && !blank(text[at])) return false;
        } else {
            while (at < text.size() && !blank(text[at])) value += text[at++];
            if (value.empty() || value.find('"') != std::string::npos) return false;
        }
        fields[key] = value;
    }
}

class CRow {
public:
    explicit CRow(std::map<std::string, std::string> fields) : m_Fields(std::move(fields)) {}

    bool Number(const char* name, unsigned long max, unsigned long& value, bool required = false)
    {
        const std::string* field = Take(name);
        if (field == nullptr) return !required;
        if (field->empty() || field->find_first_not_of("0123456789") != std::string::npos || field->size() > 10)
            return false;
        value = std::stoul(*field);
        return value <= max;
    }
    template <class Word>
    bool Word16(const char* name, Word& value, bool required = false)
    {
        unsigned long number = value;
        if (!Number(name, 0xFFFF, number, required)) return false;
        value = Word(number);
        return true;
    }
    bool Dword(const char* name, DWORD& value)
    {
        unsigned long number = value;
        if (!Number(name, 0xFFFFFFFF, number)) return false;
        value = DWORD(number);
        return true;
    }
    // The text fills the field at most; a full field has no NUL.
    template <std::size_t N>
    bool Text(const char* name, char (&field)[N], bool required = false)
    {
        const std::string* text = Take(name);
        if (text == nullptr) return !required;
        if (text->size() > N) return false;
        std::memcpy(field, text->data(), text->size());
        return true;
    }
    // A.B.C.D into four bytes, A first.
    bool Quad(const char* name, DWORD& value)
    {
        const std::string* text = Take(name);
        if (text == nullptr) return true;
        unsigned parts[4];
        char rest;
        if (std::sscanf(text->c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &rest) != 4 ||
            text->find_first_not_of("0123456789.") != std::string::npos)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (parts[i] > 255) return false;
            value |= DWORD(parts[i]) << (8 * i);
        }
        return true;
    }
    bool Flags(const char* name, WORD& value)
    {
        const std::string* text = Take(name);
        if (text == nullptr) return true;
        if (!text->empty() && text->find_first_not_of("0123456789") == std::string::npos && text->size() <= 5) {
            unsigned long number = std::stoul(*text);
            value = WORD(number);
            return number <= 0xFFFF;
        }
        static const std::pair<const char*, WORD> names[] = {
            {"online", KIND_FLAG_SHOW_ONLINE}, {"web", KIND_FLAG_WEB_GAME},
            {"red", KIND_FLAG_RED_NAME},       {"expand", KIND_FLAG_EXPAND}};
        value = 0;
        std::istringstream parts(*text);
        for (std::string part; std::getline(parts, part, '+');) {
            bool known = false;
            for (const auto& [flagName, flag] : names)
                if (part == flagName) value |= flag, known = true;
            if (!known) return false;
        }
        return true;
    }
    bool Hex(const char* name, BYTE* bytes, std::size_t size)
    {
        const std::string* text = Take(name);
        if (text == nullptr) return true;
        if (text->size() > size * 2 || text->size() % 2 != 0 ||
            text->find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
            return false;
        for (std::size_t i = 0; i < text->size(); i += 2) bytes[i / 2] = BYTE(std::stoul(text->substr(i, 2), nullptr, 16));
        return true;
    }
    // Every field was taken.
    bool Done() const { return m_Fields.empty(); }

private:
    const std::string* Take(const char* name)
    {
        auto found = m_Fields.find(name);
        if (found == m_Fields.end()) return nullptr;
        m_Taken = found->second;
        m_Fields.erase(found);
        return &m_Taken;
    }

    std::map<std::string, std::string> m_Fields;
    std::string m_Taken;
};

template <class Record>
void Append(Bytes& bytes, const Record& record)
{
    const BYTE* at = reinterpret_cast<const BYTE*>(&record);
    bytes.insert(bytes.end(), at, at + sizeof(record));
}

bool TypeRow(CRow& row, Bytes& out)
{
    tagGameTypeItem item{};
    bool ok = row.Word16("id", item.wTypeID, true) && row.Word16("sort", item.wReserved0) &&
              row.Hex("reserved", item.cbReserved4, sizeof(item.cbReserved4)) && row.Text("name", item.szTypeName, true);
    if (ok) Append(out, item);
    return ok;
}

bool KindRow(CRow& row, Bytes& out)
{
    tagGameKindItem item{};
    bool ok = row.Word16("type", item.wTypeID, true) && row.Word16("id", item.wKindID, true) &&
              row.Word16("sort", item.wSortID) && row.Flags("flags", item.wKindFlags) &&
              row.Dword("online", item.dwOnLineCount) && row.Text("name", item.szKindName, true) &&
              row.Text("module", item.szModuleName);
    if (ok) Append(out, item);
    return ok;
}

bool RoomRow(CRow& row, Bytes& out)
{
    tagGameServerItem item{};
    item.dwServerAddr = 0x0100007F;  // 127.0.0.1
    bool ok = row.Word16("type", item.wListTypeID, true) && row.Word16("kind", item.wKindID, true) &&
              row.Word16("id", item.wServerID, true);
    item.wListKindID = item.wKindID;
    ok = ok && row.Word16("listkind", item.wListKindID) && row.Word16("sort", item.wSortID) &&
         row.Word16("tag", item.wRoomType) && row.Word16("port", item.wServerPort) &&
         row.Word16("reserved", item.wReserved14) && row.Quad("version", item.dwClientVersion) &&
         row.Dword("online", item.dwOnLineCount) && row.Quad("address", item.dwServerAddr) &&
         row.Text("process", item.szProcessName) && row.Text("name", item.szServerName, true);
    if (ok) Append(out, item);
    return ok;
}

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
        const std::size_t record = RecordSize(m_wSub);
        const std::size_t perPacket = (PACKET_PAYLOAD_MAX - 3) / record * record;
        if (m_Message.size() % record != 0 || m_Message.size() <= perPacket) {
            Add(MAIN_LS_SERVER_LIST, m_wSub, m_Message);
        } else {
            for (std::size_t at = 0; at < m_Message.size(); at += perPacket) {
                std::size_t size = std::min(perPacket, m_Message.size() - at);
                Add(MAIN_LS_SERVER_LIST, m_wSub, Bytes(m_Message.begin() + std::ptrdiff_t(at),
                                                       m_Message.begin() + std::ptrdiff_t(at + size)));
            }
        }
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
            std::map<std::string, std::string> fields;
            std::string rest;
            std::getline(in, rest);
            if (ReadFields(rest, fields)) {
                CRow row(std::move(fields));
                Bytes record;
                ok = (key == "type" ? TypeRow(row, record) : key == "kind" ? KindRow(row, record) : RoomRow(row, record)) &&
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

const std::vector<std::string>& ListScenarioNames()
{
    static const std::vector<std::string> names = {"demo",          "badcount",   "empty",        "orphans", "duplicates",
                                                   "account-twice", "full-names", "unsafe-names", "big"};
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
    else if (name == "big") source = GeneratedListSource(10000, 40, 1);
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

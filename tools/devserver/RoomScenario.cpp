/*
 * Turns readable rows into the packets a room peer sends after a good room logon, and writes the
 * row text of the demo scenarios. AddRows parses a whole text on a copy and keeps it only when
 * every row parses; AddRow turns each keyed row into the packed configuration, column records, the
 * match notice, the table marks or the raw list bytes. Sequence lays these out in the fixed step
 * order, giving each room record to the addressing callback and splitting each list message into
 * packets. DemoRoomRows writes, for one room of the game list and a scenario name, the text that
 * AddRows then reads.
 */
#include "RoomScenario.h"

#include "DemoList.h"
#include "ListRows.h"
#include "RecordRow.h"
#include "RoomPackets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// Server-type bit of a match room.
constexpr std::size_t kColumnTitleSize = 16;
// The most column records one 3/103 holds: the payload less the 2-byte count word that
// RoomCountedBytes puts before them, divided by the record size.
constexpr std::size_t kColumnsMax = (PACKET_PAYLOAD_MAX - 2) / ROOM_COLUMN_RECORD_SIZE;

// The rows of a text: line ends and ';' outside quotes end a row, '#'
// outside quotes starts a comment.
std::vector<std::string> SplitRows(const std::string& text)
{
    // Starts with one empty row so the first characters have a row to go to; empty rows from blank
    // lines or ";;" stay, and AddRows skips them.
    std::vector<std::string> rows(1);
    bool quoted = false, comment = false;
    for (char c : text) {
        // A line end ends a row even inside quotes and clears both flags, so an unclosed quote or
        // a comment lasts only to the end of its line; a ';' also ends a comment.
        if (c == '\n' || (c == ';' && !quoted)) {
            rows.emplace_back();
            quoted = comment = false;
        } else if (!comment) {
            // Each '"' flips the quote state and is kept, so the row parser still sees quoted
            // texts. Example: a "x;y" # z; b gives the rows [a "x;y" ] and [ b].
            if (c == '#' && !quoted) comment = true;
            else rows.back() += c, quoted = c == '"' ? !quoted : quoted;
        }
    }
    return rows;
}

// A linear search; Sequence calls it twice per table, so the cost grows with tables times listed
// ids.
bool Contains(const std::vector<unsigned long>& ids, unsigned long id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <class Record>
void AppendRoomRecord(Bytes& bytes, const Record& record)
{
    // The record goes in as RoomRecordBytes writes it, so m_Onlines holds wire bytes ready to
    // split.
    const RoomBytes written = RoomRecordBytes(record);
    bytes.insert(bytes.end(), written.begin(), written.end());
}

void AddPackets(tagRoomStep& step, WORD main, WORD sub, const Bytes& message, std::size_t recordSize)
{
    // An empty message adds no packet, so a step with no rows sends nothing at all rather than an
    // empty packet.
    if (message.empty()) return;
    // Each piece SplitRecords yields becomes one packet of the same main and sub command.
    for (Bytes& packet : SplitRecords(message, recordSize)) step.packets.push_back({main, sub, std::move(packet)});
}

}  // namespace

// Sequence sends the steps in this order, and "room halt" names one of them.
const std::vector<std::string>& CRoomScenario::StepNames()
{
    static const std::vector<std::string> names = {"success", "config", "columns", "match", "info",
                                                   "kinds",   "rooms",  "onlines", "tables", "users",  "finish"};
    return names;
}

bool CRoomScenario::IsMatchRoom() const { return (m_Config.wServerType & kServerTypeMatchRoom) != 0; }

bool CRoomScenario::AddRows(const std::string& rows, std::string& error)
{
    // Rows go into a copy; the first bad row returns its text and leaves this scenario as it was.
    CRoomScenario changed = *this;
    for (const std::string& row : SplitRows(rows)) {
        std::istringstream in(row);
        std::string key, fields;
        // The key is the first whitespace-separated word; rows of spaces only are skipped, and the
        // rest of the row, leading space included, goes to AddRow as fields.
        if (!(in >> key)) continue;
        std::getline(in, fields);
        if (!changed.AddRow(key, fields)) {
            error = "bad row: " + row;
            return false;
        }
    }
    *this = std::move(changed);
    return true;
}

bool CRoomScenario::AddRow(const std::string& key, const std::string& fields)
{
    CRecordRow row;
    // An unknown key also leaves ok false, so its row is refused as bad.
    if (!CRecordRow::Parse(fields, row)) return false;
    bool ok = false;
    // The records are packed: their fields go through locals.
    if (key == "config") {
        tagRoomConfig& c = m_Config;
        // The locals start from the current configuration, so a field a later config row leaves
        // out keeps its earlier value.
        WORD match = c.wMatchValue, attrib = c.wServerAttrib, type = c.wServerType, tables = c.wTableCount,
             chairs = c.wChairCount, param = c.wTableParam;
        BYTE mode = c.cbMatchMode, trustee = c.cbTrusteeWait;
        ok = row.Word16("match", match) && row.Word16("attrib", attrib) && row.Word16("type", type) &&
             row.Word16("tables", tables) && row.Word16("chairs", chairs) && row.Word16("param", param) &&
             row.Byte("mode", mode) && row.Byte("trustee", trustee);
        // Assigned even when a field failed; AddRows then drops the whole changed copy.
        c = tagRoomConfig{match, attrib, type, tables, chairs, param, mode, trustee};
    } else if (key == "column") {
        WORD width = 0, data = 0;
        char title[kColumnTitleSize] = {};
        unsigned long repeat = 1;
        // Repeat starts at 1 and the column total may not pass kColumnsMax. Example: with the
        // seven demo columns present, a repeat of kColumnsMax - 6 is refused.
        ok = row.Word16("width", width, true) && row.Word16("data", data, true) && row.Text("title", title) &&
             row.Number("repeat", kColumnsMax, repeat) && repeat >= 1 && m_wColumnCount + repeat <= kColumnsMax;
        for (unsigned long i = 0; ok && i < repeat; ++i) {
            // Written field by field through CByteWriter: width, data, then all 16 title bytes.
            // The title is zeroed first, so a short title ends in NULs and a 16-byte one fills the
            // field with none.
            BYTE record[ROOM_COLUMN_RECORD_SIZE];
            CByteWriter writer(record, sizeof(record));
            writer.WriteU16(width);
            writer.WriteU16(data);
            writer.Write(title, sizeof(title));
            m_Columns.insert(m_Columns.end(), record, record + sizeof(record));
            ++m_wColumnCount;
        }
    } else if (key == "match") {
        WORD type = 0, hours = 0;
        DWORD now = 0, start = 0;
        ok = row.Word16("type", type) && row.Word16("hours", hours) && row.Dword("now", now) && row.Dword("start", start);
        // Replaces any earlier match row; once set, Sequence sends a 3/105.
        if (ok) m_Match = tagMatchTimeNotice{type, hours, now, start};
    } else if (key == "tables") {
        // Without a count field, Ids gets 0xFFFF as its count.
        unsigned long count = 0xFFFF;
        const bool counted = row.Has("count");
        std::vector<unsigned long> locked, playing;
        ok = row.Number("count", kTablesMax, count) && row.Ids("locked", count, locked) &&
             row.Ids("playing", count, playing);
        if (ok) {
            // Only a given count is kept; otherwise Sequence falls back to the configuration's
            // table count.
            m_wTableCount = counted ? std::optional<WORD>(WORD(count)) : std::nullopt;
            // A tables row replaces both lists of any earlier one rather than adding to them.
            m_Locked = std::move(locked), m_Playing = std::move(playing);
        }
    } else if (key == "kind") {
        ok = ReadKindRow(row, m_Kinds);
    } else if (key == "room") {
        ok = ReadRoomRow(row, m_Rooms);
    } else if (key == "online") {
        WORD kind = 0, id = 0;
        DWORD count = 0;
        ok = row.Word16("kind", kind, true) && row.Word16("id", id, true) && row.Dword("count", count, true);
        if (ok) AppendRoomRecord(m_Onlines, tagServerOnlineItem{kind, 0, id, count});
    }
    // A row with ok true is still refused unless row.Done() agrees.
    return ok && row.Done();
}

std::vector<tagRoomStep> CRoomScenario::Sequence(const Addressing& address) const
{
    std::vector<tagRoomStep> steps;
    // Every step gets an entry even when it sends nothing, so a halt by name always finds its step
    // and Logon can fill "users".
    for (const std::string& name : StepNames()) steps.push_back({name, {}});
    auto step = [&](const char* name) -> tagRoomStep& {
        // The names come from StepNames itself, so the search never runs off the end.
        return *std::find_if(steps.begin(), steps.end(), [&](const tagRoomStep& s) { return s.name == name; });
    };
    step("success").packets.push_back({MAIN_RS_LOGON, SUB_RS_LOGON_SUCCESS, {}});
    step("config").packets.push_back({MAIN_RS_INFO, SUB_RS_INFO_SERVER, RoomRecordBytes(m_Config)});
    step("columns").packets.push_back(
        {MAIN_RS_INFO, SUB_RS_INFO_COLUMNS, RoomCountedBytes(m_wColumnCount, m_Columns.data(), m_Columns.size())});
    // The match step stays empty unless a match row was given.
    if (m_Match) step("match").packets.push_back({MAIN_RS_INFO, SUB_RS_INFO_MATCH, RoomRecordBytes(*m_Match)});
    step("info").packets.push_back({MAIN_RS_INFO, SUB_RS_INFO_FINISH, {}});

    AddPackets(step("kinds"), MAIN_RS_SERVER_LIST, SUB_RS_LIST_KIND, m_Kinds, sizeof(tagGameKindItem));
    Bytes rooms = m_Rooms;
    // Room records are copied out of the byte buffer, given to the addressing callback, and copied
    // back into a local copy, so m_Rooms keeps the port-less records for the next logon. Without a
    // callback nothing is changed.
    for (std::size_t at = 0; address && at < rooms.size(); at += sizeof(tagGameServerItem)) {
        tagGameServerItem room;
        std::memcpy(&room, rooms.data() + at, sizeof(room));
        address(room);
        std::memcpy(rooms.data() + at, &room, sizeof(room));
    }
    AddPackets(step("rooms"), MAIN_RS_SERVER_LIST, SUB_RS_LIST_SERVER, rooms, sizeof(tagGameServerItem));
    AddPackets(step("onlines"), MAIN_RS_SERVER_LIST, SUB_RS_LIST_ONLINE, m_Onlines, sizeof(tagServerOnlineItem));

    // The tables row's count when given, else the configuration's count capped at kTablesMax.
    // Example: config tables=65535 sends kTablesMax items; tables=0 sends a count of 0 and no
    // item.
    const WORD count = m_wTableCount.value_or(std::min(m_Config.wTableCount, kTablesMax));
    std::vector<tagTableInfoItem> tables(count);
    for (WORD i = 0; i < count; ++i)
        tables[i] = tagTableInfoItem{BYTE(Contains(m_Locked, i)), BYTE(Contains(m_Playing, i))};
    step("tables").packets.push_back(
        {MAIN_RS_TABLE, SUB_RS_TABLE_INFO, RoomCountedBytes(count, tables.data(), tables.size() * sizeof(tagTableInfoItem))});
    step("finish").packets.push_back({MAIN_RS_LOGON, SUB_RS_LOGON_FINISH, {}});
    return steps;
}

// ---------------------------------------------------------------------------
// The demo rooms

namespace {

// The user list's columns for the demo rooms, read by AddRows like any other rows.
const char* const kDemoColumns = R"(
column width=90 data=3 title="昵称"
column width=70 data=308 title="积分"
column width=50 data=100 title="桌号"
column width=50 data=300 title="胜局"
column width=50 data=301 title="负局"
column width=60 data=304 title="胜率"
column width=70 data=312 title="等级"
)";

// A match list shows its own values (the player's, the score, the result
// and the counts).
const char* const kMatchColumns = R"(
column width=90 data=1 title="选手"
column width=70 data=3 title="积分"
column width=70 data=4 title="成绩"
column width=50 data=10 title="胜"
column width=50 data=11 title="负"
)";

// Sent only for the 60-table demo rooms; the two table-count scenarios leave it out.
const char* const kDemoTables = "tables locked=3,7,12 playing=0-2,5,9,13\n";
// Ten in the morning, the match at eleven.
const char* const kDemoMatch = "match type=1 hours=2 now=36000000 start=39600000\n";

// Names that fill their fields: 32 bytes of GBK, a column title of 16.
const char kFullKindName[] = "满满当当的游戏名称正好是十六个字";
const char kFullRoomName[] = "满满当当的房间名称正好是十六个字";
const char kFullTitle[] = "满满当当的列标题";
// Each text is its field's size plus the NUL, so Fill copies exactly the field and leaves the NUL
// out.
static_assert(sizeof(kFullKindName) == 33 && sizeof(kFullRoomName) == 33 && sizeof(kFullTitle) == 17);

// Chairs per table of the demo games' table files.
WORD ChairsOf(const tagGameServerItem& room)
{
    // Two chairs for the one process named here, four for every other room.
    return FieldText(room.szProcessName) == "DemoChess.exe" ? 2 : 4;
}

template <class Record>
std::vector<Record> Records(const Bytes& bytes)
{
    // Only whole records are taken; a trailing partial record is dropped. Copying into values
    // avoids reading packed bytes in place.
    std::vector<Record> records(bytes.size() / sizeof(Record));
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
    return records;
}

template <std::size_t N>
void Fill(char (&field)[N], const char* text)
{
    // Copies exactly N bytes, so text must hold at least N; with the 33-byte names and a 32-byte
    // field, the name fills it with no NUL.
    std::memcpy(field, text, N);
}

}  // namespace

const std::vector<std::string>& RoomScenarioNames()
{
    // The names "room scenario" accepts; DemoRoomRows refuses any other.
    static const std::vector<std::string> names = {"demo",    "full-names",    "columns-200", "tables-65535",
                                                   "tables-0", "unknown-kinds", "match"};
    return names;
}

bool DemoRoomRows(const tagGameServerItem& room, const tagDemoList& list, const std::string& name, std::string& rows)
{
    const std::vector<std::string>& names = RoomScenarioNames();
    // An unknown name returns false and leaves rows unchanged.
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    const bool full = name == "full-names";
    // A room whose own type has the match bit is a match room under every scenario, and the config
    // row sets that bit.
    const bool match = name == "match" || (room.wRoomType & kServerTypeMatchRoom) != 0;
    std::ostringstream out;
    out << "config type=" << (room.wRoomType | (match ? kServerTypeMatchRoom : 0)) << " chairs=" << ChairsOf(room)
        << " tables=" << (name == "tables-65535" ? 65535 : name == "tables-0" ? 0 : 60) << "\n";
    // columns-200 sends 200 copies of one column in place of the usual list; full-names sends the
    // usual list plus one column whose title fills its 16 bytes.
    if (name == "columns-200") out << "column width=40 data=2 title=\"名字\" repeat=200\n";
    else out << (match ? kMatchColumns : kDemoColumns);
    if (full) out << "column width=120 data=2 title=\"" << kFullTitle << "\"\n";
    if (match) out << kDemoMatch;
    if (name != "tables-65535" && name != "tables-0") out << kDemoTables;

    // The room's game and the game's rooms, as the game list has them.
    for (tagGameKindItem kind : Records<tagGameKindItem>(list.kinds)) {
        // Only the first kind of the room's list kind and type is written; kind is a copy, so Fill
        // leaves the list itself unchanged.
        if (kind.wKindID != room.wListKindID || kind.wTypeID != room.wListTypeID) continue;
        if (full) Fill(kind.szKindName, kFullKindName);
        out << "kind " << KindRowFields(kind) << "\n";
        break;
    }
    int number = 0;
    for (tagGameServerItem other : Records<tagGameServerItem>(list.servers)) {
        // Every room of the same list kind and type is written, the room itself included.
        if (other.wListKindID != room.wListKindID || other.wListTypeID != room.wListTypeID) continue;
        if (full && other.wServerID == room.wServerID) Fill(other.szServerName, kFullRoomName);
        else if (full) {
            char name32[sizeof(other.szServerName) + 1];
            // 27 letters and five digits fill 32 bytes; the memcpy leaves out snprintf's NUL.
            // Example: the second other room is named ...Number00002.
            std::snprintf(name32, sizeof(name32), "FullNameOfAnotherRoomNumber%05d", ++number);
            std::memcpy(other.szServerName, name32, sizeof(other.szServerName));
        }
        out << "room " << RoomRowFields(other) << "\n";
        // Each room but the text-only id also gets its online count.
        if (other.wServerID != SERVER_ID_TEXT_ONLY)
            out << "online kind=" << other.wKindID << " id=" << other.wServerID << " count=" << other.dwOnLineCount << "\n";
    }
    // Adds a room of kind 999, which has no kind row, and kind 998 with one room and its online
    // count.
    if (name == "unknown-kinds") {
        const WORD type = room.wListTypeID;
        out << "room type=" << type << " kind=999 id=90 sort=9 tag=1 online=9 name=\"无人知道的游戏的房间\"\n"
            << "kind type=" << type << " id=998 sort=9 online=8 name=\"列表里没有的游戏\" module=DemoCards.exe\n"
            << "room type=" << type << " kind=998 id=91 sort=1 tag=1 online=8 process=DemoCards.exe name=\"没有的游戏的房间\"\n"
            << "online kind=998 id=91 count=8\n";
    }
    rows = out.str();
    return true;
}

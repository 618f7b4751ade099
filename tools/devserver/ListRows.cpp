/*
 * Turns the peer's readable type, kind and room rows into packed records appended to a byte
 * buffer, writes kind and room records back as rows, and cuts a message of records into packets.
 * Each Read*Row asks a CRecordRow for its fields one after another, stopping at the first that
 * fails, then copies its locals into the record and appends the record's bytes only on success.
 * SplitRecords comes last before sending: it keeps each packet a whole number of records below the
 * payload limit less the cipher's room.
 */
#include "ListRows.h"

#include "RecordRow.h"

#include <cstring>
#include <sstream>

namespace {

// The names a kind row's flags may join with '+', each with its bit; "online+expand" gives 1 | 8 =
// 9.
const std::vector<std::pair<const char*, WORD>> kKindFlags = {
    {"online", KIND_FLAG_SHOW_ONLINE}, {"web", KIND_FLAG_WEB_GAME}, {"red", KIND_FLAG_RED_NAME},
    {"expand", KIND_FLAG_EXPAND}};

// The cipher fills a packet to whole words inside the packet buffer: up to 3
// bytes are kept free behind the payload.
constexpr std::size_t kPacketRecordsMax = PACKET_PAYLOAD_MAX - 3;

// Copies the record's bytes as they lie in memory, so the packed layout goes out exactly as
// declared.
template <class Record>
void Append(Bytes& bytes, const Record& record)
{
    const BYTE* at = reinterpret_cast<const BYTE*>(&record);
    bytes.insert(bytes.end(), at, at + sizeof(record));
}

template <std::size_t N>
std::string Quoted(const char (&field)[N])
{
    return "\"" + std::string(FieldText(field)) + "\"";
}

// Writes the lowest byte first, the order Quad reads: 0x0100007F gives 127.0.0.1.
std::string QuadText(DWORD value)
{
    return std::to_string(value & 0xFF) + "." + std::to_string((value >> 8) & 0xFF) + "." +
           std::to_string((value >> 16) & 0xFF) + "." + std::to_string(value >> 24);
}

}  // namespace

// The records are packed: their fields are read into locals, never bound to
// references where they may lie at any address.
bool ReadTypeRow(CRecordRow& row, Bytes& out)
{
    tagGameTypeItem item{};
    WORD id = 0, sort = 0;
    // Fields passed true must be present; a missing optional field leaves its local at 0 (or the
    // text empty). The && chain stops at the first bad field and leaves the later ones unread.
    bool ok = row.Word16("id", id, true) && row.Word16("sort", sort) &&
              row.Hex("reserved", item.cbReserved4, sizeof(item.cbReserved4)) && row.Text("name", item.szTypeName, true);
    // The row's sort lands in wReserved0, the record's first word.
    item.wTypeID = id, item.wReserved0 = sort;
    // Nothing is appended on failure, so out only ever grows by whole records.
    if (ok) Append(out, item);
    return ok;
}

bool ReadKindRow(CRecordRow& row, Bytes& out)
{
    tagGameKindItem item{};
    WORD type = 0, id = 0, sort = 0, flags = 0;
    DWORD online = 0;
    // flags takes a number or names joined by '+', both read by Flags against kKindFlags.
    bool ok = row.Word16("type", type, true) && row.Word16("id", id, true) && row.Word16("sort", sort) &&
              row.Flags("flags", kKindFlags, flags) && row.Dword("online", online) &&
              row.Text("name", item.szKindName, true) && row.Text("module", item.szModuleName);
    item.wTypeID = type, item.wKindID = id, item.wSortID = sort, item.wKindFlags = flags, item.dwOnLineCount = online;
    if (ok) Append(out, item);
    return ok;
}

bool ReadRoomRow(CRecordRow& row, Bytes& out)
{
    tagGameServerItem item{};
    WORD type = 0, kind = 0, id = 0, sort = 0, tag = 0, port = 0, reserved = 0;
    DWORD version = 0, online = 0, address = 0x0100007F;  // 127.0.0.1
    bool ok = row.Word16("type", type, true) && row.Word16("kind", kind, true) && row.Word16("id", id, true);
    // listkind is seeded from kind before its optional read, so a row that gives no listkind lists
    // the room under its own kind; this has to follow the read of kind.
    WORD listKind = kind;
    ok = ok && row.Word16("listkind", listKind) && row.Word16("sort", sort) && row.Word16("tag", tag) &&
         row.Word16("port", port) && row.Word16("reserved", reserved) && row.Quad("version", version) &&
         row.Dword("online", online) && row.Quad("address", address) && row.Text("process", item.szProcessName) &&
         row.Text("name", item.szServerName, true);
    item.wListTypeID = type, item.wKindID = kind, item.wServerID = id, item.wListKindID = listKind;
    item.wSortID = sort, item.wRoomType = tag, item.wServerPort = port, item.wReserved14 = reserved;
    item.dwClientVersion = version, item.dwOnLineCount = online, item.dwServerAddr = address;
    if (ok) Append(out, item);
    return ok;
}

// Writes every field, zeros included, in the form ReadKindRow takes back, so reading the row
// rebuilds the same record.
std::string KindRowFields(const tagGameKindItem& kind)
{
    std::ostringstream row;
    row << "type=" << kind.wTypeID << " id=" << kind.wKindID << " sort=" << kind.wSortID
        << " flags=" << kind.wKindFlags << " online=" << kind.dwOnLineCount << " name=" << Quoted(kind.szKindName)
        << " module=" << Quoted(kind.szModuleName);
    return row.str();
}

std::string RoomRowFields(const tagGameServerItem& room)
{
    std::ostringstream row;
    row << "type=" << room.wListTypeID << " kind=" << room.wKindID << " id=" << room.wServerID
        << " listkind=" << room.wListKindID << " sort=" << room.wSortID << " tag=" << room.wRoomType
        << " port=" << room.wServerPort << " reserved=" << room.wReserved14
        << " version=" << QuadText(room.dwClientVersion) << " online=" << room.dwOnLineCount
        << " address=" << QuadText(room.dwServerAddr) << " process=" << Quoted(room.szProcessName)
        << " name=" << Quoted(room.szServerName);
    return row.str();
}

std::vector<Bytes> SplitRecords(const Bytes& message, std::size_t recordSize)
{
    // The largest whole number of records within kPacketRecordsMax: with a limit of 100 and
    // 30-byte records it is 90.
    const std::size_t perPacket = kPacketRecordsMax / recordSize * recordSize;
    // A message that is no whole number of records, or that fits, goes unchanged in one packet; an
    // empty message gives one empty packet, so a message without records is still sent.
    if (message.size() % recordSize != 0 || message.size() <= perPacket) return {message};
    std::vector<Bytes> packets;
    for (std::size_t at = 0; at < message.size(); at += perPacket) {
        // The last packet takes what is left: 250 records at 100 per packet go as 100, 100 and 50.
        const std::size_t size = std::min(perPacket, message.size() - at);
        packets.emplace_back(message.begin() + std::ptrdiff_t(at), message.begin() + std::ptrdiff_t(at + size));
    }
    return packets;
}

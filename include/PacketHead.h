#pragma once
// The 8-byte header that starts every packet on the login, room and
// synchronisation connections, the size limit and the main commands.

#include "ByteReader.h"
#include "ByteWriter.h"
#include "PlatformTypes.h"

constexpr BYTE PACKET_VERSION_MARK = 0x43;  // 'C'
constexpr WORD PACKET_SIZE_MAX = 4096;      // header included

#pragma pack(push, 1)
// Main command in the low half, sub command in the high half when read as
// one 32-bit value, which is how sinks receive it.
struct tagCommand {
    WORD wMainCmdID;
    WORD wSubCmdID;
};

struct tagPacketHead {
    WORD wPacketSize;   // header included
    BYTE cbCheckCode;   // TCP: see the cipher; datagrams: not computed
    BYTE cbVersion;     // PACKET_VERSION_MARK
    tagCommand CommandInfo;
};
#pragma pack(pop)
static_assert(sizeof(tagCommand) == 4);
static_assert(sizeof(tagPacketHead) == 8);

constexpr WORD PACKET_HEAD_SIZE = sizeof(tagPacketHead);
constexpr WORD PACKET_PAYLOAD_MAX = PACKET_SIZE_MAX - PACKET_HEAD_SIZE;

// Why a received header is refused before its packet is read.
enum class PacketHeadFault { None, BadMark, TooSmall, TooLarge };

inline PacketHeadFault CheckPacketHead(const tagPacketHead& head)
{
    if (head.wPacketSize > PACKET_SIZE_MAX) return PacketHeadFault::TooLarge;
    if (head.cbVersion != PACKET_VERSION_MARK) return PacketHeadFault::BadMark;
    if (head.wPacketSize < PACKET_HEAD_SIZE) return PacketHeadFault::TooSmall;
    return PacketHeadFault::None;
}

// The header at the reader's position; false when fewer than its 8 bytes
// are left.
[[nodiscard]] inline bool ReadPacketHead(CByteReader& reader, tagPacketHead& head)
{
    // The header is packed: its words are read into locals, never bound to
    // fields that may lie at any address.
    WORD size = 0, main = 0, sub = 0;
    BYTE check = 0, version = 0;
    if (!reader.ReadU16(size) || !reader.ReadU8(check) || !reader.ReadU8(version) || !reader.ReadU16(main) ||
        !reader.ReadU16(sub))
        return false;
    head = tagPacketHead{size, check, version, {main, sub}};
    return true;
}

// The header at the start of a buffer that holds a whole packet (or at least
// its header); a reader's checked form above serves everything else.
inline tagPacketHead ReadPacketHead(const void* bytes)
{
    CByteReader reader(bytes, PACKET_HEAD_SIZE);
    tagPacketHead head{};
    return ReadPacketHead(reader, head) ? head : tagPacketHead{};
}

// A whole packet of length bytes in a receive buffer as its header and its
// payload (which the sinks may change in place); false when it is shorter
// than a header.
[[nodiscard]] inline bool ReadPacket(BYTE* packet, std::size_t length, tagPacketHead& head, BYTE*& payload,
                                     WORD& payloadSize)
{
    CByteReader reader(packet, length);
    payload = nullptr;
    payloadSize = 0;
    if (!ReadPacketHead(reader, head) || reader.GetRemaining() > PACKET_PAYLOAD_MAX) return false;
    payload = packet + reader.GetPosition();
    payloadSize = WORD(reader.GetRemaining());
    return true;
}

inline bool WritePacketHead(CByteWriter& writer, const tagPacketHead& head)
{
    return writer.WriteU16(head.wPacketSize) && writer.WriteU8(head.cbCheckCode) && writer.WriteU8(head.cbVersion) &&
           writer.WriteU16(head.CommandInfo.wMainCmdID) && writer.WriteU16(head.CommandInfo.wSubCmdID);
}

// Main commands of the login connection.
constexpr WORD MAIN_LS_LOGON = 1;
constexpr WORD MAIN_LS_SERVER_LIST = 2;
constexpr WORD MAIN_LS_OTHER = 3;

// Main commands of a room connection; 100 to 102 are relayed between the room
// server and the game client.
constexpr WORD MAIN_RS_LOGON = 1;
constexpr WORD MAIN_RS_USER = 2;
constexpr WORD MAIN_RS_INFO = 3;
constexpr WORD MAIN_RS_TABLE = 4;
constexpr WORD MAIN_RS_MANAGER = 5;
constexpr WORD MAIN_RS_SYSTEM = 10;
constexpr WORD MAIN_RS_SERVER_LIST = 12;
constexpr WORD MAIN_RS_GAME_FIRST = 100;
constexpr WORD MAIN_RS_GAME_LAST = 102;
constexpr WORD MAIN_RS_MATCH = 500;

// Main command of the UDP start-up synchronisation.
constexpr WORD MAIN_SYNC = 100;

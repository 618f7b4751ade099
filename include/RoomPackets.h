#pragma once
// Payloads of the room connection built from their records (RoomProtocol.h):
// what the client sends, and what a room server (the platform peer, the
// room's tests) sends it. Each builder writes through CByteWriter; texts are
// cut inside their fields on a GBK boundary and terminated.

#include "ByteWriter.h"
#include "RoomProtocol.h"

#include <string_view>
#include <vector>

using RoomBytes = std::vector<BYTE>;

template <class Record>
RoomBytes RoomRecordBytes(const Record& record)
{
    RoomBytes bytes(sizeof(Record));
    CByteWriter writer(bytes.data(), bytes.size());
    WriteRoomRecord(writer, record);
    return bytes;
}

// Records back to back (the server list's kinds, rooms and counts, the
// match's user ids).
template <class Record>
RoomBytes RoomRecordArrayBytes(const Record* records, std::size_t count)
{
    RoomBytes bytes(sizeof(Record) * count);
    CByteWriter writer(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < count; ++i) WriteRoomRecord(writer, records[i]);
    return bytes;
}

// A u16 count and then the records (3/103's columns, 4/100's tables). The
// count is written as given, so that a test can make it disagree.
inline RoomBytes RoomCountedBytes(WORD count, const void* records, std::size_t recordsSize)
{
    RoomBytes bytes(2 + recordsSize);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(count);
    writer.Write(records, recordsSize);
    return bytes;
}

// 10/100: flags, the text's length n and its n bytes; terminated adds the
// NUL to the text and to n.
inline RoomBytes BuildSystemMessage(WORD flags, std::string_view text, bool terminated = true)
{
    const std::size_t length = text.size() + (terminated ? 1 : 0);
    RoomBytes bytes(sizeof(tagSystemMessageHead) + length);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(flags);
    writer.WriteU16(WORD(length));
    writer.Write(text.data(), text.size());
    if (terminated) writer.WriteU8(0);
    return bytes;
}

// 1/101: the code, then the text to the payload's end.
inline RoomBytes BuildLogonError(DWORD code, std::string_view text, bool terminated = true)
{
    RoomBytes bytes(4 + text.size() + (terminated ? 1 : 0));
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU32(code);
    writer.Write(text.data(), text.size());
    if (terminated) writer.WriteU8(0);
    return bytes;
}

// 1/2 from the logged-on user's values; each text cut to 32 bytes and a NUL.
inline tagRoomLogon MakeRoomLogon(DWORD cityDisplay, DWORD userId, std::string_view name, std::string_view token)
{
    BYTE bytes[sizeof(tagRoomLogon)] = {};
    CByteWriter writer(bytes, sizeof(bytes));
    writer.WriteU32(cityDisplay);
    writer.WriteU32(userId);
    writer.WriteText(name, sizeof(tagRoomLogon::szName));
    writer.WriteText(token, sizeof(tagRoomLogon::szToken));
    tagRoomLogon logon{};
    std::memcpy(&logon, bytes, sizeof(logon));
    return logon;
}

// 2/1 and 2/2: the seat and the table password with its NUL, 5 + n bytes.
inline RoomBytes BuildSitRequest(WORD table, WORD chair, std::string_view password)
{
    BYTE field[sizeof(tagSitRequest::szTablePass)] = {};
    CByteWriter text(field, sizeof(field));
    text.WriteText(password, sizeof(field));
    const std::size_t length = std::string_view(reinterpret_cast<const char*>(field)).size() + 1;
    RoomBytes bytes(5 + length);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(table);
    writer.WriteU16(chair);
    writer.WriteU8(BYTE(length));
    writer.Write(field, length);
    return bytes;
}

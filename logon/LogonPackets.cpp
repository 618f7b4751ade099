/*
 * Builds the logon request's bytes and reads the failure reply, field by field through the byte
 * writer and reader, so the packed layouts never depend on how the compiler lays out a struct.
 */
#include "LogonPackets.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "LogonRecords.h"
#include "PacketItem.h"

#include <cstring>

WORD BuildLogonRequest(BYTE* buffer, const char* account, const char* passwordText, const tagClientSerial& serial)
{
    // Zero-filled first, so the password's 33rd byte stays NUL after strncpy cuts at 32.
    tagLogonAccount request{};
    CopyField(request.szAccount, sizeof(request.szAccount), account);
    // The password field is 33 bytes of ASCII text: a plain cut, no GBK rule.
    std::strncpy(request.szPassword, passwordText, sizeof(request.szPassword) - 1);
    CByteWriter fixed(buffer, sizeof(request));
    fixed.WriteU8(0);
    fixed.WriteU32(LOGON_CLIENT_VERSION);
    fixed.Write(request.szAccount, sizeof(request.szAccount));
    fixed.Write(request.szPassword, sizeof(request.szPassword));
    // The item list starts right after the 70 fixed bytes, and the size returned counts both
    // parts.
    CSendPacketHelper items(buffer + sizeof(request), 4010);
    items.AddPacket(&serial, sizeof(serial), PACK_ITEM_CLIENT_SERIAL);
    return WORD(sizeof(request) + items.GetDataSize());
}

std::optional<LogonError> ReadLogonError(const void* data, WORD size)
{
    CByteReader reply(data, size);
    LogonError error{};
    // Under 4 bytes gives nullopt; with 4 to 8 bytes the code comes back with empty text, since
    // the skip or the read fails.
    if (!reply.ReadU32(error.code)) return std::nullopt;
    std::string_view text;
    if (reply.Skip(sizeof(DWORD)) && reply.ReadText(reply.GetRemaining(), text)) error.text = text;
    return error;
}

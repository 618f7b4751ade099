#include "LogonPackets.h"

#include "LogonRecords.h"
#include "PacketItem.h"

#include <cstring>

WORD BuildLogonRequest(BYTE* buffer, const char* account, const char* passwordText, const tagClientSerial& serial)
{
    tagLogonAccount request{};
    request.dwClientVersion = LOGON_CLIENT_VERSION;
    CopyField(request.szAccount, sizeof(request.szAccount), account);
    // The password field is 33 bytes of ASCII text: a plain cut, no GBK rule.
    std::strncpy(request.szPassword, passwordText, sizeof(request.szPassword) - 1);
    std::memcpy(buffer, &request, sizeof(request));
    CSendPacketHelper items(buffer + sizeof(request), 4010);
    items.AddPacket(&serial, sizeof(serial), PACK_ITEM_CLIENT_SERIAL);
    return WORD(sizeof(request) + items.GetDataSize());
}

std::optional<LogonError> ReadLogonError(const void* data, WORD size)
{
    if (data == nullptr || size < sizeof(DWORD)) return std::nullopt;
    const auto* bytes = static_cast<const char*>(data);
    LogonError error{};
    std::memcpy(&error.code, bytes, sizeof(error.code));
    if (size > 8) error.text.assign(bytes + 8, strnlen(bytes + 8, size - 8));
    return error;
}

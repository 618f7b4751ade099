#pragma once
// The packets of the logon conversation that the login window itself reads or
// writes: the logon request (main 1, sub 1) and the failure reply (main 1,
// sub 101).

#include "PacketHead.h"  // the main commands
#include "PlatformTypes.h"
#include "Utility.h"  // tagClientSerial

#include <optional>
#include <string>

constexpr WORD SUB_LS_LOGON_ACCOUNT = 1;
constexpr WORD SUB_LS_LOGON_USER_DATA = 100;
constexpr WORD SUB_LS_LOGON_ERROR = 101;
constexpr WORD SUB_LS_LOGON_FINISH = 102;
constexpr WORD SUB_LS_OTHER_IGNORED = 100;

constexpr DWORD LOGON_CLIENT_VERSION = 0x00070008;
constexpr WORD LOGON_PORT = 2015;
constexpr WORD PACK_ITEM_CLIENT_SERIAL = 200;

#pragma pack(push, 1)
struct tagLogonAccount {
    BYTE cbReserved;         // 0
    DWORD dwClientVersion;   // LOGON_CLIENT_VERSION
    char szAccount[32];
    char szPassword[33];     // MD5 text of the password, or the joint-login credential
};
#pragma pack(pop)
static_assert(sizeof(tagLogonAccount) == 70);

constexpr WORD kLogonRequestSize = sizeof(tagLogonAccount) + 4 + sizeof(tagClientSerial);  // 90

// Fills the logon request's payload into buffer (at least kLogonRequestSize
// bytes) and returns its size. passwordText is what travels: the digest, or
// for a joint logon the credential (cut to 32 bytes).
WORD BuildLogonRequest(BYTE* buffer, const char* account, const char* passwordText, const tagClientSerial& serial);

struct LogonError {
    DWORD code;
    std::string text;
};

// Reads the failure reply: the code needs 4 bytes; the text is taken only from
// bytes 8 to the end of the payload and ends at its first NUL or there.
std::optional<LogonError> ReadLogonError(const void* data, WORD size);

#pragma once
// The records of the login window's files, as their decoded bytes lie
// (little-endian, no alignment): the remembered accounts of userEx.db, the
// login lines of nexusEx.dat and the date skins of solarEx.dat.

#include "PlatformTypes.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct tagAccountFileHead {
    WORD wLineIndex;   // selected login line, 0xFFFF for none
    WORD wItemCount;
    WORD wHeadSize;    // 6
};

struct tagAccountRecord {
    WORD wFlags;
    char szAccount[32];
    char szPassword[33];
};

struct tagLoginLineRecord {
    BYTE cbAddress[4];  // IPv4, first octet first
    char szName[64];
};
#pragma pack(pop)
static_assert(sizeof(tagAccountFileHead) == 6);
static_assert(sizeof(tagAccountRecord) == 67);
static_assert(sizeof(tagLoginLineRecord) == 68);

// Account flags: low byte 1 = terms accepted, high byte 1 = remember the
// password. ACCOUNT_FLAG_DIGEST (a spare bit) marks a password field that holds
// the MD5 text of the password rather than the password itself; nothing else
// is ever written to the file.
constexpr WORD ACCOUNT_FLAG_TERMS = 0x0001;
constexpr WORD ACCOUNT_FLAG_REMEMBER = 0x0100;
constexpr WORD ACCOUNT_FLAG_DIGEST = 0x0200;

constexpr size_t kNexusLinesOffset = 144;

struct AccountFile {
    WORD lineIndex = 0;
    std::vector<tagAccountRecord> records;  // empty when the file is not whole
};

// Reads userEx.db's decoded bytes. The line index comes from a head that is
// there even when the records do not match it (then none is loaded).
AccountFile ParseAccountFile(const std::vector<BYTE>& bytes);

// The MD5 text of a password (32 lower-case hexadecimal characters).
using PasswordDigest = std::string (*)(const char* password);

// Writes userEx.db's bytes. A record stores no password unless it is to be
// remembered, and then only its digest, marked by ACCOUNT_FLAG_DIGEST; a plain
// password from an older file is converted here.
std::vector<BYTE> BuildAccountFile(WORD lineIndex, const std::vector<tagAccountRecord>& records,
                                   PasswordDigest digest);

struct LoginLine {
    std::string name;     // at most 31 bytes
    std::string address;  // dotted IPv4 text or a host name, at most 31 bytes
};

// Reads the login lines of nexusEx.dat's decoded bytes: the count at offset 0,
// the 68-byte records from offset 144. Records that the bytes do not hold are
// not read. nullopt when the bytes are too short for the head.
std::optional<std::vector<LoginLine>> ParseLoginLines(const std::vector<BYTE>& bytes);

// Reads the extra lines of Server.ini, section "Address": entries i = 1..9
// from "Name%d" and "Addr%d", each name followed by "_" (which marks lines of
// this file and keeps their names non-empty; a long name is cut so that the
// mark fits). The entry whose address is empty ends the list and is returned
// as its last element, as the line list keeps it.
using IniValue = std::string (*)(void* context, const char* key);
std::vector<LoginLine> ReadServerIniLines(IniValue value, void* context);

// Copies text into a fixed field: at most size - 1 bytes, never splitting a
// double-byte GBK character, always terminated.
void CopyField(char* field, size_t size, const char* text);

// The alert's text cut at every backslash-n pair (the two characters) into at
// most 6 lines of at most 127 bytes; only the first 512 bytes are used.
std::vector<std::string> SplitAlertText(const char* text);

// One line of the failure log: the local time as "%Y-%m-%d %H:%M:%S [LGN] "
// (empty when it cannot be formatted), the subject, then "@error@detail@code"
// or, for code 0, "@error@detail", and CR LF.
std::string FormatLogonLogLine(const struct tm* localTime, const char* subject, const char* detail, int code);

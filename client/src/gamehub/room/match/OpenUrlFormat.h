#pragma once
// Addresses the room's dialogs open with the shell: formatted into at most
// kOpenUrlSize - 1 bytes, cut between two characters when longer. The
// portal's links carry the user's token: the address is never logged.

#include <cstdarg>
#include <cstddef>
#include <string>

constexpr std::size_t kOpenUrlSize = 512;

std::string FormatOpenUrl(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string FormatOpenUrlV(const char* format, std::va_list args);

#ifdef _WIN32
// Formats the same way and opens the address with the shell's "open" verb.
bool OpenUrlFormat(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
#endif

/*
 * Formats a printf-style address into a kOpenUrlSize buffer and returns it as a string.
 */
#include "OpenUrlFormat.h"

#include "BoundedText.h"

#include <cstdarg>

std::string FormatOpenUrl(const char* format, ...)
{
    char address[kOpenUrlSize];
    std::va_list args;
    va_start(args, format);
    FormatGbkV(address, sizeof(address), format, args);
    va_end(args);
    return address;
}

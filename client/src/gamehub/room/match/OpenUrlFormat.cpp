/*
 * Formats a printf-style shell address into a 512-byte buffer. The va_list form serves callers
 * that already hold an argument list, such as the shell opener.
 */
#include "OpenUrlFormat.h"

#include "BoundedText.h"

std::string FormatOpenUrlV(const char* format, std::va_list args)
{
    char address[kOpenUrlSize];
    FormatGbkV(address, sizeof(address), format, args);
    return address;
}

std::string FormatOpenUrl(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string address = FormatOpenUrlV(format, args);
    va_end(args);
    return address;
}

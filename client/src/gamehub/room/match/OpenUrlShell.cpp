/*
 * Formats the address as FormatOpenUrl does and returns whether HubOpenUrl returned anything other
 * than FALSE.
 */
#include "OpenUrlFormat.h"

#include "WinApp.h"

bool OpenUrlFormat(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string address = FormatOpenUrlV(format, args);
    va_end(args);
    return HubOpenUrl(address.c_str()) != FALSE;
}

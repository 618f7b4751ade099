/*
 * Opens a portal link built from the format, signed on when the user id is nonzero.
 */
#include "ShellHelpers.h"

#include "WinApp.h"

bool OpenUrlWithArgs(const char* format, DWORD userId, const char* token, const char* address)
{
    return HubOpenUrl(FormatPortalLink(format, userId, token, address).c_str()) != FALSE;
}

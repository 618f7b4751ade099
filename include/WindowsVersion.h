#pragma once
// The running Windows's major version (5 for XP, 6 from Vista on), 0 when it
// cannot be read. Several steps of the tools differ from Vista on (the
// elevation of a token, the taskbar's pin verbs).
#include <windows.h>

inline unsigned WindowsMajorVersion()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&version)) return 0;
#pragma GCC diagnostic pop
    return version.dwMajorVersion;
}

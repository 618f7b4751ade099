#pragma once
// The version of a program or library from its version resource (the lobby
// compares an installed game client with the version a room server names).

#include "CommonExport.h"
#include "PlatformTypes.h"

#include <vector>

class COMMON_CLASS CWinFileInfo {
public:
    CWinFileInfo();
    ~CWinFileInfo();

    // False when the file is missing or has no version resource.
    bool OpenWinFile(const char* path);
    // Major and minor in the high and low halves of ms, build and revision in
    // those of ls; false when no file is open.
    bool GetFileVersion(DWORD& ms, DWORD& ls) const;

private:
    bool m_bOpen = false;
    DWORD m_dwVersionMS = 0;
    DWORD m_dwVersionLS = 0;
};

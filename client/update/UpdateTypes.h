#pragma once
// The records that the updater's window, its download thread and its
// portable core share.

#include "PlatformTypes.h"
#include "ServerAddressRecord.h"

#include <atomic>
#include <memory>
#include <string>

// One line of the update list.
struct FileItem {
    DWORD m_nPass = 0;   // 0 first pass, 1 handed to a retry
    DWORD m_bDone = 0;   // 1 after its download succeeded
    DWORD m_dwSize = 0;  // bytes, from the list
    std::string m_szLocalName;   // the installed name (MakeLocalName)
    std::string m_szServerName;  // the name on the server and in the update folder
    std::string m_szMD5;         // the listed digest
};

// The download under way. The thread works on a copy; the received count is
// shared with it (and kept alive by it while it runs).
struct tagUpdateRequest {
    static constexpr std::size_t kNameSize = 64;
    static constexpr std::size_t kPathSize = 255;

    DWORD m_nSource = 1;  // 1 primary, 2 secondary
    // Progress position; the thread adds what it writes.
    std::shared_ptr<std::atomic<DWORD>> m_pReceived = std::make_shared<std::atomic<DWORD>>(0);
    DWORD m_dwTotal = 0;                 // progress range
    DWORD m_dwExpected = 0;              // the listed size of the file being fetched
    char m_szName[kNameSize] = "";       // server name of the file
    char m_szURL[kPathSize] = "";        // base URL + name
    char m_szLocalPath[kPathSize] = "";  // update folder + name: the file the thread writes
};

// Result classes of one download (code = class << 16 | detail).
constexpr DWORD kLoopCheck = 1;     // a check of the thread: HTTP status or 600..900
constexpr DWORD kLoopNetwork = 2;   // an internet error
constexpr DWORD kLoopFile = 3;      // a file error
constexpr DWORD kLoopOther = 4;     // anything else

inline DWORD LoopCode(DWORD kind, DWORD detail)
{
    return (kind << 16) | (detail & 0xFFFF);
}

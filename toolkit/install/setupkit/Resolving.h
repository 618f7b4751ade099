#pragma once
// The installer's worker: one thread that opens the payload (a ZIP archive in
// the program's resources) and extracts every item below the target folder,
// pausing before each, and tells the wizard by posted messages
// (WM_RESOLVE_OPEN, WM_RESOLVE_PROGRESS after each item, WM_RESOLVE_FINISH
// at the end). The wizard reads the totals and whether anything failed after
// WM_RESOLVE_FINISH. The object owns its thread; the destructor waits for it.

#include "ZipPackage.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

class CResolving {
public:
    CResolving() = default;
    CResolving(const CResolving&) = delete;
    CResolving& operator=(const CResolving&) = delete;
    ~CResolving() { Stop(INFINITE); }

    // False while the thread runs.
    bool SetPayloadResource(HMODULE module, UINT resourceId);
    // `folder` ends with a backslash. True when the thread opened the payload;
    // otherwise the thread has ended (after posting WM_RESOLVE_FINISH).
    bool Start(HWND notify, const std::string& folder, DWORD pauseMs);
    // False on a time-out.
    bool Stop(DWORD waitMs);

    std::uint32_t TotalBytes() const { return m_dwTotalBytes; }
    std::uint32_t ItemCount() const { return m_dwItemCount; }
    // The payload did not open, or an item could not be read or extracted.
    bool Failed() const { return m_bFailed; }
    unsigned FailedItems() const { return m_nFailedItems; }

private:
    static unsigned __stdcall ThreadProc(void* self);
    bool OpenPayload();
    bool Resolve();

    std::atomic<bool> m_bRunning{false};
    unsigned m_nThreadId = 0;
    HWND m_hNotify = nullptr;
    HANDLE m_hThread = nullptr;
    std::uint32_t m_dwTotalBytes = 0;
    std::uint32_t m_dwItemCount = 0;
    UINT m_nResourceId = 0;
    HZIPPACKAGE m_hPackage = nullptr;
    DWORD m_dwPause = 0;
    HMODULE m_hModule = nullptr;
    std::string m_strFolder;
    HANDLE m_hStarted = nullptr;
    bool m_bOpened = false;
    bool m_bFailed = false;
    unsigned m_nFailedItems = 0;
};

#pragma once
// The installer's worker: one job on the programs' worker thread that opens
// the payload (a ZIP archive in the program's resources) and extracts every
// item below the target folder, pausing before each, and tells the wizard by
// posted messages (WM_RESOLVE_OPEN, WM_RESOLVE_PROGRESS after each item,
// WM_RESOLVE_FINISH at the end). The wizard reads the totals and whether
// anything failed after WM_RESOLVE_FINISH. Everything the job uses lives in
// the job; the destructor waits for it.

#include "WorkerThread.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class CResolving {
public:
    CResolving() = default;
    CResolving(const CResolving&) = delete;
    CResolving& operator=(const CResolving&) = delete;
    ~CResolving() { Stop(INFINITE); }

    // False while the worker runs.
    bool SetPayloadResource(HMODULE module, UINT resourceId);
    // `folder` ends with a backslash. True when the worker opened the
    // payload; otherwise it ends by itself (after posting WM_RESOLVE_FINISH).
    bool Start(HWND notify, const std::string& folder, DWORD pauseMs);
    // Asks the worker to stop before its next item; false on a time-out.
    bool Stop(DWORD waitMs);

    std::uint32_t TotalBytes() const;
    std::uint32_t ItemCount() const;
    // The payload did not open, or an item could not be read or extracted.
    bool Failed() const;
    unsigned FailedItems() const;

private:
    class CExtractJob;

    HMODULE m_hModule = nullptr;
    UINT m_nResourceId = 0;
    CWorkerThread m_Worker;
    std::shared_ptr<CExtractJob> m_pJob;
};

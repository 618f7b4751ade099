#pragma once
// The start-up check's worker: one pass over the version server's addresses
// (CVersionFetch) with WinINet and, where WinINet cannot make the request,
// element.dll's CUrlSocket. It posts each failed attempt (1726, a copy that
// the dialog takes over), then 1724 with the list in its buffer or 1725.

#include "ServiceThread.h"
#include "SynchroSource.h"
#include "VersionFetch.h"

#include <windows.h>

#include <memory>
#include <string>

class CInternetSession;

class CSynThread : public CServiceThread {
public:
    CSynThread();
    ~CSynThread() override;

    // 0, or 3 when it is no window.
    int SetNotifyWindow(HWND window);
    // 0 when started; 3 without starting when a host name is empty.
    int StartSynchro(const CSynchroSource& source);
    // Asks a running pass to give up: open requests fail at once, and no
    // further address nor the second reader is tried.
    void Abort();

    // Read only after 1724 (the worker has ended).
    const std::string& Document() const { return m_strDocument; }
    // The last failure's code, for the UDP query.
    DWORD LastFailureCode() const { return m_LastFailure.dwCode; }

private:
    bool RepetitionRun() override;
    void Post(UINT message, LPARAM lParam = 0);

    HWND m_hNotifyWnd = nullptr;
    int m_nResult = 3;
    tagSyncFailure m_LastFailure;
    CSynchroSource m_Source;
    std::unique_ptr<CInternetSession> m_pSession;
    std::string m_strDocument;
};

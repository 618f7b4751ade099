#pragma once
// The updater's download worker: one run per file that fetches the request's
// URL over HTTP into its local path, adds what it writes to the request's
// received count, and posts WM_LOOP_RESULT with its result. It runs on the
// programs' one worker thread (CWorkerThread); everything a download uses
// (its copy of the request, its connection, its result) lives in its job,
// which the worker keeps until it has ended.
//
// Changes to the behaviour it was specified with, each a fault mended:
// - the read loop counts this file's bytes (the progress count stays
//   cumulative); a body shorter than its Content-Length fails as class 2
//   (connection reset), one longer than the listed size is cut there and fails;
// - connect and receive time-outs (30 s) make a stall a class-2 failure, and
//   Stop closes the connection so that a blocked read returns;
// - redirects are followed at most 5 times, a final redirect fails (class 1);
// - no wait is without a limit: a download that does not end within the
//   wait goes on alone with its own job, and nothing it uses is freed.

#include "InternetSession.h"
#include "UpdateTypes.h"
#include "WorkerThread.h"

#include <windows.h>

#include <memory>

struct tagLoopResult {
    DWORD m_dwCode = 0;       // 0 success, else class << 16 | detail
    char m_szText[128] = "";  // empty for success
};

class CLoopThread {
public:
    static constexpr DWORD kChunk = 8192;
    static constexpr DWORD kStopWaitMs = 40000;

    CLoopThread();
    virtual ~CLoopThread();
    CLoopThread(const CLoopThread&) = delete;
    CLoopThread& operator=(const CLoopThread&) = delete;

    // False for a null window, or while a download of this object runs;
    // otherwise starts one download of a copy of the request (sharing its
    // received count) and returns once the worker took it.
    bool Start(HWND notify, const tagUpdateRequest& request, DWORD listedSize);
    // Ends a download under way (closing its connection) and waits for it.
    void Stop();
    bool IsRunning() const { return m_Worker.IsRunning(); }
    // The record that the last download's WM_LOOP_RESULT points to; null
    // before the first. Read once that message has arrived.
    const tagLoopResult* Result() const;

    // The texts of class 1.
    static const char* CheckText(DWORD number);

private:
    class CDownloadJob;

    CWorkerThread m_Worker;
    std::shared_ptr<CDownloadJob> m_pJob;
};

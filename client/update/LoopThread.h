#pragma once
// The updater's download worker: one thread run per file that fetches the
// request's URL over HTTP into its local path, adds what it writes to the
// request's received count, and posts WM_LOOP_RESULT with its result.
//
// Changes to the behaviour it was specified with, each a fault mended:
// - the read loop counts this file's bytes (the progress count stays
//   cumulative); a body shorter than its Content-Length fails as class 2
//   (connection reset), one longer than the listed size is cut there and fails;
// - connect and receive time-outs (30 s) make a stall a class-2 failure, and
//   Stop closes the connection so that a blocked read returns;
// - redirects are followed at most 5 times, a final redirect fails (class 1);
// - the owner joins and closes the thread's handle, never the thread itself;
//   no wait is without a limit.

#include "InternetSession.h"
#include "UpdateTypes.h"

#include <windows.h>

struct tagLoopResult {
    DWORD m_dwCode = 0;       // 0 success, else class << 16 | detail
    char m_szText[128] = "";  // empty for success
};

class CLoopThread {
public:
    static constexpr DWORD kChunk = 8192;
    static constexpr DWORD kStartWaitMs = 10000;
    static constexpr DWORD kStopWaitMs = 40000;

    CLoopThread();
    virtual ~CLoopThread();
    CLoopThread(const CLoopThread&) = delete;
    CLoopThread& operator=(const CLoopThread&) = delete;

    // False for a null window or request, or while a thread of this object
    // runs; otherwise starts one download and returns once the thread took it.
    bool Start(HWND notify, tagUpdateRequest* request, DWORD listedSize);
    // Ends a download under way (closing its connection) and joins the thread.
    void Stop();
    bool IsRunning() const;
    const tagLoopResult& Result() const { return m_Result; }

    // The texts of class 1.
    static const char* CheckText(DWORD number);

private:
    static unsigned __stdcall ThreadProc(void* self);
    void Download();
    void Fail(DWORD kind, DWORD detail, const std::string& text);

    volatile BYTE m_bReading = 1;
    volatile BYTE m_bRunning = 0;
    volatile BYTE m_bPosted = 0;  // the thread's result is on its way: it is ending
    unsigned m_nThreadId = 0;
    HANDLE m_hThread = nullptr;
    HWND m_hNotify = nullptr;
    tagLoopResult m_Result;
    tagUpdateRequest* m_pRequest = nullptr;
    DWORD m_dwListedSize = 0;
    HANDLE m_hStarted = nullptr;
    CInternetSession* m_pSession = nullptr;
};

#pragma once
// A small HTTP client on WinINet for the lobby's start-up check and the
// updater: a session with time-outs that another thread may close (a read
// blocked on it then returns), and a file opened from a URL that follows
// redirects itself, at most a given number of times, so that a loop ends.

#include "HubFrame.h"

#include <wininet.h>

#include <atomic>
#include <string>

class HUBFRAME_API CInternetSession {
public:
    static constexpr DWORD kDefaultTimeoutMs = 30000;

    // No agent name, the system's preconfigured access; connect, send and
    // receive time-outs of timeoutMs.
    explicit CInternetSession(DWORD timeoutMs = kDefaultTimeoutMs);
    ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    HINTERNET Handle() const { return m_hSession.load(); }
    DWORD Timeout() const { return m_dwTimeoutMs; }
    // From any thread: requests of the session fail from now on.
    void Close();

private:
    std::atomic<HINTERNET> m_hSession;
    DWORD m_dwTimeoutMs;
};

class HUBFRAME_API CHttpFile {
public:
    static constexpr int kMaxRedirects = 5;
    // The error of a redirect loop (a chain longer than kMaxRedirects).
    static constexpr DWORD kTooManyRedirects = ERROR_HTTP_REDIRECT_FAILED;

    CHttpFile() = default;
    ~CHttpFile() { Close(); }
    CHttpFile(const CHttpFile&) = delete;
    CHttpFile& operator=(const CHttpFile&) = delete;

    // GET with the flags (INTERNET_FLAG_NO_AUTO_REDIRECT is added); false
    // with Error() set when no answer came, or when redirects did not end.
    bool Open(CInternetSession& session, const char* url, DWORD flags);
    DWORD StatusCode() const { return m_dwStatus; }
    // False when the answer has no readable Content-Length.
    bool ContentLength(DWORD& length) const;
    // Bytes read, 0 at the end of the body, -1 on failure (Error()).
    long Read(void* buffer, DWORD size);
    void Close();

    DWORD Error() const { return m_dwError; }
    // The system's text of a WinINet error number.
    static std::string ErrorText(DWORD error);

private:
    // One request: the connection with the session's time-outs, then the GET.
    bool Request(CInternetSession& session, const std::string& url, DWORD flags);

    HINTERNET m_hConnection = nullptr;
    HINTERNET m_hFile = nullptr;
    DWORD m_dwStatus = 0;
    DWORD m_dwError = 0;
};

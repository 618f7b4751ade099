/*
 * The start-up check's worker thread, which makes one pass over the version-list addresses through
 * CVersionFetch. It tries a WinINet reader and a CUrlSocket reader, both behind IVersionReader,
 * and keeps the fetched document in m_strDocument. Each failed attempt is posted to the notify
 * window as a heap copy that the receiver frees. A final message then tells whether the fetch
 * succeeded. Abort closes the shared internet session so that an open request fails instead of
 * holding the thread.
 */
#include "SynThread.h"

#include "InternetSession.h"
#include "SynchroLog.h"
#include "UrlSocket.h"
#include "WindowMessages.h"

#include <ctime>

namespace {

// Each address gives up after this long without an answer, so that dead
// addresses do not hold the splash for minutes.
constexpr DWORD kAddressTimeoutMs = 10000;

// Borrows the session that CSynThread owns, so the session must outlive each reader, which lives
// only for one RepetitionRun.
class CWinInetReader : public IVersionReader {
public:
    explicit CWinInetReader(CInternetSession& session) : m_Session(session) {}
    bool Open(const std::string& url, DWORD& error) override
    {
        // The flags ask for a fresh copy from the server: nothing comes from or goes into the
        // local cache, and proxies are told not to serve a cached one.
        if (m_File.Open(m_Session, url.c_str(),
                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                            INTERNET_FLAG_TRANSFER_ASCII) &&
            m_File.StatusCode() != 0)
            return true;
        // A connection closed before any answer can leave the request "sent"
        // with no status at all: that is no answer either.
        error = m_File.Error() != 0 ? m_File.Error() : DWORD(ERROR_INTERNET_CONNECTION_RESET);
        // Closed on failure so that the next Open starts from a fresh request.
        m_File.Close();
        return false;
    }
    DWORD StatusCode() override { return m_File.StatusCode(); }
    bool ContentLength(DWORD& length) override { return m_File.ContentLength(length); }
    long Read(void* buffer, DWORD size, DWORD& error) override
    {
        long got = m_File.Read(buffer, size);
        if (got < 0) error = m_File.Error();
        return got;
    }
    void Close() override { m_File.Close(); }

private:
    CInternetSession& m_Session;
    CHttpFile m_File;
};

class CUrlSocketReader : public IVersionReader {
public:
    bool Open(const std::string& url, DWORD& error) override
    {
        if (m_Socket.Connect(url.c_str())) return true;
        error = m_Socket.GetError();
        return false;
    }
    DWORD StatusCode() override { return m_Socket.GetStatusCode(); }
    bool ContentLength(DWORD& length) override
    {
        long known = m_Socket.GetFileLength();
        // A negative length means unknown, which is reported as 0 and false.
        length = known < 0 ? 0 : DWORD(known);
        return known >= 0;
    }
    long Read(void* buffer, DWORD size, DWORD& error) override
    {
        long got = m_Socket.Read(buffer, size);
        if (got < 0) error = m_Socket.GetError();
        return got;
    }
    void Close() override { m_Socket.Close(); }

private:
    CUrlSocket m_Socket{kAddressTimeoutMs};
};

}  // namespace

CSynThread::CSynThread() = default;

CSynThread::~CSynThread()
{
    // Abort comes first, so a request in progress fails at once rather than holding the thread's
    // conclusion.
    Abort();
    ConcludeThread();
}

int CSynThread::SetNotifyWindow(HWND window)
{
    // 3 is the failure code, shared with StartSynchro.
    if (!IsWindow(window)) return 3;
    m_hNotifyWnd = window;
    return 0;
}

int CSynThread::StartSynchro(const CSynchroSource& source)
{
    if (!source.HasHostNames()) return 3;
    m_Source = source;
    // A new session for each start, replacing any earlier one; its timeout is the per-address
    // limit.
    m_pSession = std::make_unique<CInternetSession>(kAddressTimeoutMs);
    return StartThead() ? 0 : 3;
}

void CSynThread::Abort()
{
    ConcludeThread(0);  // asks only
    // Closing the session makes open WinINet requests fail at once.
    if (m_pSession) m_pSession->Close();
}

void CSynThread::Post(UINT message, LPARAM lParam)
{
    // Every post carries wParam 0; the meaning goes in the message and lParam.
    PostMessageA(m_hNotifyWnd, message, 0, lParam);
}

bool CSynThread::RepetitionRun()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_s(&utc, &now);
    // The UTC month, day, hour and minute go into the number that picks the list addresses.
    const long loc = CSynchroSource::LocNumber(utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min);

    CWinInetReader http(*m_pSession);
    CUrlSocketReader urlSocket;
    // The fetch logs through WriteSynLog and polls the stop predicate, so an Abort halts it
    // between steps.
    CVersionFetch fetch(http, urlSocket, [](const std::string& text) { WriteSynLog(text); },
                        [this] { return IsConcludeRequested(); });
    bool fetched = fetch.Run(
        m_Source.VersionListUrls(loc), m_strDocument,
        [this](const tagSyncFailure& failure) {
            // The dialog logs this attempt's failure, not a later one: it gets a copy of its own.
            auto* copy = new tagSyncFailure(failure);
            // If the post fails, the copy is freed here; otherwise OnAttemptFailed takes ownership
            // and frees it.
            if (!PostMessageA(m_hNotifyWnd, WM_SYNCHRO_ATTEMPT, 0, reinterpret_cast<LPARAM>(copy))) delete copy;
        },
        m_LastFailure);
    // The result code is set before the final post.
    m_nResult = fetched ? 0 : 1;
    Post(fetched ? WM_SYNCHRO_FETCHED : WM_SYNCHRO_FAILED);
    // Returns false after its one pass.
    return false;
}

/*
 * Downloads one URL per Start on a CWorkerThread. Each job holds a copy of the request, its own
 * connection and its result record. The job writes the body to the local path in kChunk blocks,
 * adds every written byte to the request's shared received counter, and posts a pointer to its
 * result when it finishes. The owner keeps the last job in m_pJob, so that pointer stays readable
 * until the next Start. A failure is coded as a class shifted over a detail number, plus a short
 * text.
 */
#include "LoopThread.h"
#include "InternetSession.h"
#include "UpdateLog.h"
#include "WindowMessages.h"
#include "WindowPost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Creates or truncates the local file; the partial file of a failure stays.
class CLocalFile {
public:
    // CREATE_ALWAYS truncates an existing file; while it is open, other processes may only read
    // it.
    explicit CLocalFile(const char* path)
        : m_hFile(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~CLocalFile() { Close(); }
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    bool Write(const void* data, DWORD size)
    {
        DWORD written = 0;
        return WriteFile(m_hFile, data, size, &written, nullptr) && written == size;
    }
    void Close()
    {
        if (!IsOpen()) return;
        // Flushed before closing on every path, including a failed download, which closes through
        // the destructor.
        FlushFileBuffers(m_hFile);
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_hFile;
};

bool StartsWith(const std::vector<char>& chunk, long size, const char* marker)
{
    std::size_t length = std::strlen(marker);
    // A read shorter than the marker never matches, so the comparison stays inside the bytes that
    // were read.
    return std::size_t(size) >= length && std::memcmp(chunk.data(), marker, length) == 0;
}

}  // namespace

// One download: a copy of the request, its own connection and result.
class CLoopThread::CDownloadJob : public CWorkerJob {
public:
    CDownloadJob(const tagUpdateRequest& request, DWORD listedSize) : m_Request(request), m_dwListedSize(listedSize) {}

    void Run() override
    {
        std::srand(unsigned(std::time(nullptr)));
        if (!StopRequested()) Download();
    }
    void OnFinish() override
    {
        // Set before posting, so Start can see that only the thread's end remains and wait for it.
        m_bPosted = true;
        Post(WM_LOOP_RESULT, 0, std::intptr_t(&m_Result));
    }

    tagLoopResult m_Result;
    // The result is on its way: the worker only has to end.
    std::atomic<bool> m_bPosted{false};

protected:
    // A read blocked on the connection returns.
    void OnStopRequested() override { m_Session.Close(); }

private:
    void Download();
    void Fail(DWORD kind, DWORD detail, const std::string& text);

    const tagUpdateRequest m_Request;
    const DWORD m_dwListedSize;
    CInternetSession m_Session;
};

CLoopThread::CLoopThread() = default;

CLoopThread::~CLoopThread()
{
    Stop();
}

const char* CLoopThread::CheckText(DWORD number)
{
    switch (number) {
    case 400: return "unintelligble request";
    case 404: return "requested URL not found";
    case 405: return "server does not support requested method";
    case 500: return "unknown server error";
    case 503: return "server capacity reached";
    case 600: return "queryinfo func return error";
    case 700: return "for the length of the data error for the first time";
    case 701: return "the body is longer than the listed size";
    case 800: return "buffer being in collision with html1 error";
    case 900: return "buffer being in collision with html2 error";
    }
    return "";
}

bool CLoopThread::Start(HWND notify, const tagUpdateRequest& request, DWORD listedSize)
{
    if (notify == nullptr) return false;
    // A job that has posted still occupies the worker briefly; waiting up to kStopWaitMs lets a
    // new download start right after a result.
    if (m_pJob != nullptr && m_pJob->m_bPosted) m_Worker.Wait(kStopWaitMs);
    // A download still running, or one that outlived the wait, refuses the new start.
    if (m_Worker.IsRunning()) return false;
    auto job = std::make_shared<CDownloadJob>(request, listedSize);
    job->SetPost(PostToWindow(notify));
    // Replacing the job frees the previous result once the worker no longer holds it.
    m_pJob = job;
    return m_Worker.Start(job);
}

void CLoopThread::Stop()
{
    m_Worker.Stop(kStopWaitMs);
}

const tagLoopResult* CLoopThread::Result() const
{
    // Points into the job, which m_pJob keeps alive until the next Start.
    return m_pJob != nullptr ? &m_pJob->m_Result : nullptr;
}

void CLoopThread::CDownloadJob::Fail(DWORD kind, DWORD detail, const std::string& text)
{
    m_Result.m_dwCode = LoopCode(kind, detail);
    // A text longer than the record's buffer is cut and always ends in a terminator.
    std::snprintf(m_Result.m_szText, sizeof(m_Result.m_szText), "%s", text.c_str());
}

void CLoopThread::CDownloadJob::Download()
{
    const tagUpdateRequest& request = m_Request;
    std::atomic<DWORD>& received = *request.m_pReceived;
    char url[260];
    std::snprintf(url, sizeof(url), "%s", request.m_szURL);
    WriteUpdateLog(url);

    CHttpFile http;
    if (!http.Open(m_Session, url, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_TRANSFER_ASCII)) {
        // A final redirect is reported in the check class with detail 302.
        if (http.Error() == CHttpFile::kTooManyRedirects) return Fail(kLoopCheck, 302, "too many redirects");
        return Fail(kLoopNetwork, http.Error(), CHttpFile::ErrorText(http.Error()));
    }
    DWORD status = http.StatusCode();
    if (status < 200 || status >= 300) return Fail(kLoopCheck, status, CheckText(status));
    DWORD length = 0;
    if (!http.ContentLength(length)) return Fail(kLoopCheck, 600, CheckText(600));
    std::vector<char> chunk(kChunk);
    // The first block is read before the length and page checks, so an HTML page served with a 2xx
    // status can be recognised.
    long read = http.Read(chunk.data(), kChunk);
    if (read < 0) return Fail(kLoopNetwork, http.Error(), CHttpFile::ErrorText(http.Error()));
    // A zero Content-Length fails only after a successful first read, so a read error is reported
    // first.
    if (length == 0) return Fail(kLoopCheck, 700, CheckText(700));
    if (StartsWith(chunk, read, "<html>")) return Fail(kLoopCheck, 800, CheckText(800));
    if (StartsWith(chunk, read, "<!DOCTYPE HTML PUBLIC")) return Fail(kLoopCheck, 900, CheckText(900));

    CLocalFile file(request.m_szLocalPath);
    if (!file.IsOpen()) {
        DWORD error = GetLastError();
        return Fail(kLoopFile, error, CHttpFile::ErrorText(error));
    }
    // This file's bytes, and never more than the list says it has.
    DWORD limit = m_dwListedSize != 0 ? m_dwListedSize : length;
    DWORD counted = 0;
    while (read > 0) {
        DWORD take = DWORD(read);
        // Example: with a limit of 10000 and two blocks of 8192, the total would be 16384, so only
        // 1808 bytes of the second block are written and counted before failing with 701.
        bool tooLong = counted + take > limit;
        if (tooLong) take = limit - counted;
        if (!file.Write(chunk.data(), take)) {
            DWORD error = GetLastError();
            return Fail(kLoopFile, error, CHttpFile::ErrorText(error));
        }
        counted += take;
        // The shared counter is cumulative across files; counted covers only this file.
        received += take;
        if (tooLong) return Fail(kLoopCheck, 701, CheckText(701));
        // Stops at Content-Length even when the connection would deliver more.
        if (counted >= length || StopRequested()) break;
        read = http.Read(chunk.data(), kChunk);
        if (read < 0) return Fail(kLoopNetwork, http.Error(), CHttpFile::ErrorText(http.Error()));
    }
    // A body that ended short without a stop fails as a reset connection; a stopped download keeps
    // code 0.
    if (counted < length && !StopRequested())
        return Fail(kLoopNetwork, ERROR_INTERNET_CONNECTION_RESET, CHttpFile::ErrorText(ERROR_INTERNET_CONNECTION_RESET));
}

#include "LoopThread.h"
#include "UpdateLog.h"
#include "WindowMessages.h"

#include <process.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Creates or truncates the local file; the partial file of a failure stays.
class CLocalFile {
public:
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
    return std::size_t(size) >= length && std::memcmp(chunk.data(), marker, length) == 0;
}

}  // namespace

CLoopThread::CLoopThread() : m_pSession(new CInternetSession()) {}

CLoopThread::~CLoopThread()
{
    Stop();
    delete m_pSession;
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

bool CLoopThread::IsRunning() const
{
    return m_hThread != nullptr && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

bool CLoopThread::Start(HWND notify, tagUpdateRequest* request, DWORD listedSize)
{
    if (notify == nullptr || request == nullptr) return false;
    if (m_bPosted) Stop();  // a thread that has posted its result only has to end: join it
    if (IsRunning()) return false;
    Stop();  // closes a finished thread's handle
    m_hNotify = notify;
    m_pRequest = request;
    m_dwListedSize = listedSize;
    m_bReading = 1;
    m_bRunning = 1;
    m_bPosted = 0;
    m_Result = tagLoopResult{};
    if (m_pSession->Handle() == nullptr) {  // a session closed by an earlier Stop
        delete m_pSession;
        m_pSession = new CInternetSession();
    }
    m_hStarted = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (m_hStarted == nullptr) return false;
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &m_nThreadId));
    bool started = m_hThread != nullptr && WaitForSingleObject(m_hStarted, kStartWaitMs) == WAIT_OBJECT_0;
    CloseHandle(m_hStarted);
    m_hStarted = nullptr;
    if (!started) Stop();
    return started;
}

void CLoopThread::Stop()
{
    if (m_hThread == nullptr) return;
    if (!m_bPosted && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) {
        m_bReading = 0;
        m_bRunning = 0;
        m_pSession->Close();  // a read blocked on the connection returns
    }
    if (WaitForSingleObject(m_hThread, kStopWaitMs) == WAIT_OBJECT_0) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_nThreadId = 0;
    }
}

unsigned __stdcall CLoopThread::ThreadProc(void* self)
{
    auto* thread = static_cast<CLoopThread*>(self);
    std::srand(unsigned(std::time(nullptr)));
    bool accepted = thread->m_hNotify != nullptr && thread->m_pRequest != nullptr;
    SetEvent(thread->m_hStarted);
    if (accepted && thread->m_bRunning) thread->Download();
    thread->m_bPosted = 1;
    if (thread->m_hNotify != nullptr) PostMessageA(thread->m_hNotify, WM_LOOP_RESULT, 0, LPARAM(&thread->m_Result));
    return 0;
}

void CLoopThread::Fail(DWORD kind, DWORD detail, const std::string& text)
{
    m_Result.m_dwCode = LoopCode(kind, detail);
    std::snprintf(m_Result.m_szText, sizeof(m_Result.m_szText), "%s", text.c_str());
}

void CLoopThread::Download()
{
    tagUpdateRequest& request = *m_pRequest;
    char url[260];
    std::snprintf(url, sizeof(url), "%s", request.m_szURL);
    WriteUpdateLog(url);

    CHttpFile http;
    if (!http.Open(*m_pSession, url, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_TRANSFER_ASCII)) {
        if (http.Error() == CHttpFile::kTooManyRedirects) return Fail(kLoopCheck, 302, "too many redirects");
        return Fail(kLoopNetwork, http.Error(), CHttpFile::ErrorText(http.Error()));
    }
    DWORD status = http.StatusCode();
    if (status < 200 || status >= 300) return Fail(kLoopCheck, status, CheckText(status));
    DWORD length = 0;
    if (!http.ContentLength(length)) return Fail(kLoopCheck, 600, CheckText(600));
    std::vector<char> chunk(kChunk);
    long read = http.Read(chunk.data(), kChunk);
    if (read < 0) return Fail(kLoopNetwork, http.Error(), CHttpFile::ErrorText(http.Error()));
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
        bool tooLong = counted + take > limit;
        if (tooLong) take = limit - counted;
        if (!file.Write(chunk.data(), take)) {
            DWORD error = GetLastError();
            return Fail(kLoopFile, error, CHttpFile::ErrorText(error));
        }
        counted += take;
        request.m_dwReceived += take;
        if (tooLong) return Fail(kLoopCheck, 701, CheckText(701));
        if (counted >= length || !m_bReading) break;
        read = http.Read(chunk.data(), kChunk);
        if (read < 0) return Fail(kLoopNetwork, http.Error(), CHttpFile::ErrorText(http.Error()));
    }
    if (counted < length && m_bReading)
        return Fail(kLoopNetwork, ERROR_INTERNET_CONNECTION_RESET, CHttpFile::ErrorText(ERROR_INTERNET_CONNECTION_RESET));
}

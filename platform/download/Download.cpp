/*
 * Implements the download component. DownloadFile checks a request and starts a thread that runs
 * Fetch on its own copy of it; Fetch passes the object's single internet session to FetchToFile
 * and logs any failure. m_Lock guards the session handle, the closing flag and the worker list.
 * The destructor sets the flag, closes the session and joins every worker in the list.
 */
#include "Download.h"

#include "FetchFile.h"
#include "PlainName.h"

#include <cstring>
#include <string_view>

namespace {

// True when the fixed-size field holds a zero byte somewhere within its N bytes, so reading it as
// a C string stays inside the field.
template <std::size_t N>
bool Terminated(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

bool IsWebAddress(std::string_view address)
{
    auto startsWith = [&](std::string_view scheme) {
        if (address.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

constexpr DWORD kConnectTimeoutMs = 15000;
constexpr DWORD kReceiveTimeoutMs = 30000;

}  // namespace

CDownload::CDownload() = default;

CDownload::~CDownload()
{
    // Workers are moved out under the lock and joined only after it is released, because each
    // Fetch takes m_Lock itself and would wait on a held lock.
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_bClosing = true;
        // Closing the session ends the fetches under way.
        if (m_hSession != nullptr) InternetCloseHandle(m_hSession);
        m_hSession = nullptr;
        workers.swap(m_Workers);
    }
    for (std::thread& worker : workers) worker.join();
}

// Called with m_Lock held. It opens the session on first use; an open that fails leaves the handle
// null and is tried again on the next call.
HINTERNET CDownload::Session()
{
    if (m_hSession == nullptr) {
        m_hSession = InternetOpenA("Taloria", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        if (m_hSession != nullptr) {
            DWORD connect = kConnectTimeoutMs, receive = kReceiveTimeoutMs;
            InternetSetOptionA(m_hSession, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof(connect));
            InternetSetOptionA(m_hSession, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof(receive));
        }
    }
    return m_hSession;
}

bool CDownload::DownloadFile(void* reserved, const tagDownloadRequest* request)
{
    if (request == nullptr) return false;
    if (!Terminated(request->szFileName) || !Terminated(request->szTitle) || !Terminated(request->szTargetFolder) ||
        !Terminated(request->szAddress) || !IsPlainName(request->szFileName) || request->szTargetFolder[0] == '\0' ||
        !IsWebAddress(request->szAddress)) {
        LogDownloadFailure("refused a download request that is not well formed");
        return false;
    }
    std::lock_guard<std::mutex> hold(m_Lock);
    if (m_bClosing || Session() == nullptr) return false;
    // The thread gets its own copy of the request, so the caller's structure may change or go away
    // once this returns.
    m_Workers.emplace_back(&CDownload::Fetch, this, *request);
    return true;
}

void CDownload::Fetch(tagDownloadRequest request)
{
    HINTERNET session;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        session = m_hSession;
    }
    std::string error;
    if (session == nullptr ||
        !FetchToFile(session, request.szAddress, request.szTargetFolder, request.szFileName, error))
        LogDownloadFailure(std::string("download of ") + request.szFileName + " from " + request.szAddress +
                           " failed: " + (session == nullptr ? "closed" : error));
}

extern "C" __declspec(dllexport) void* CreateDownload(const IID& iid, DWORD version)
{
    return CreateComponentObject<CDownload>(iid, version);
}

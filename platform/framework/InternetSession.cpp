#include "InternetSession.h"

#include <cstring>

CInternetSession::CInternetSession(DWORD timeoutMs)
    : m_hSession(InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0))
{
    HINTERNET session = m_hSession.load();
    if (session == nullptr) return;
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        InternetSetOptionA(session, option, &timeoutMs, sizeof(timeoutMs));
}

CInternetSession::~CInternetSession()
{
    Close();
}

void CInternetSession::Close()
{
    HINTERNET session = m_hSession.exchange(nullptr);
    if (session != nullptr) InternetCloseHandle(session);
}

namespace {

DWORD QueryNumber(HINTERNET file, DWORD what, bool* ok)
{
    DWORD value = 0, size = sizeof(value), index = 0;
    *ok = HttpQueryInfoA(file, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, &index) != FALSE;
    return value;
}

// The redirect's target as an absolute URL ("" when it has none).
std::string Target(HINTERNET file, const std::string& from)
{
    char location[2048];
    DWORD size = sizeof(location), index = 0;
    if (!HttpQueryInfoA(file, HTTP_QUERY_LOCATION, location, &size, &index)) return "";
    std::string to(location, size);
    if (to.rfind("http://", 0) == 0 || to.rfind("https://", 0) == 0) return to;
    if (to.empty() || to[0] != '/') return "";
    std::size_t host = from.find("://");
    std::size_t path = host == std::string::npos ? std::string::npos : from.find('/', host + 3);
    return (path == std::string::npos ? from : from.substr(0, path)) + to;
}

}  // namespace

bool CHttpFile::Open(CInternetSession& session, const char* url, DWORD flags)
{
    Close();
    std::string current = url != nullptr ? url : "";
    for (int redirects = 0;; ++redirects) {
        HINTERNET handle = session.Handle();
        m_hFile = handle != nullptr ? InternetOpenUrlA(handle, current.c_str(), nullptr, 0,
                                                       flags | INTERNET_FLAG_NO_AUTO_REDIRECT, 1)
                                    : nullptr;
        if (m_hFile == nullptr) {
            m_dwError = handle != nullptr ? GetLastError() : ERROR_INTERNET_OPERATION_CANCELLED;
            return false;
        }
        bool ok = false;
        m_dwStatus = QueryNumber(m_hFile, HTTP_QUERY_STATUS_CODE, &ok);
        if (!ok) {
            m_dwError = GetLastError();
            Close();
            return false;
        }
        bool redirect = m_dwStatus == 301 || m_dwStatus == 302 || m_dwStatus == 303 || m_dwStatus == 307 ||
                        m_dwStatus == 308;
        std::string next = redirect ? Target(m_hFile, current) : "";
        if (next.empty()) return true;
        Close();
        if (redirects >= kMaxRedirects) {
            m_dwError = kTooManyRedirects;
            return false;
        }
        current = next;
    }
}

bool CHttpFile::ContentLength(DWORD& length) const
{
    bool ok = false;
    length = m_hFile != nullptr ? QueryNumber(m_hFile, HTTP_QUERY_CONTENT_LENGTH, &ok) : 0;
    return ok;
}

long CHttpFile::Read(void* buffer, DWORD size)
{
    DWORD read = 0;
    if (m_hFile == nullptr || !InternetReadFile(m_hFile, buffer, size, &read)) {
        m_dwError = m_hFile == nullptr ? ERROR_INTERNET_INCORRECT_HANDLE_STATE : GetLastError();
        return -1;
    }
    return long(read);
}

void CHttpFile::Close()
{
    if (m_hFile != nullptr) InternetCloseHandle(m_hFile);
    m_hFile = nullptr;
}

std::string CHttpFile::ErrorText(DWORD error)
{
    char text[256] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, GetModuleHandleA("wininet.dll"),
                                  error, 0, text, sizeof(text), nullptr);
    if (length == 0) length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                             text, sizeof(text), nullptr);
    std::string result(text, length);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) result.pop_back();
    return result.empty() ? "internet error " + std::to_string(error) : result;
}

/*
 * Fetches HTTP resources over WinINet. A CInternetSession holds the session handle and the
 * time-out its requests share; CHttpFile::Open issues a GET through Request, reads the status, and
 * follows redirects itself, closing the previous connection each hop. After Open, ContentLength
 * and Read use the open request handle, and failures leave their code in m_dwError for ErrorText.
 */
#include "InternetSession.h"

#include <cstring>

CInternetSession::CInternetSession(DWORD timeoutMs)
    : m_hSession(InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)), m_dwTimeoutMs(timeoutMs)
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
    // Exchanging for null means the handle is closed only once even if Close runs twice, and later
    // requests see no session.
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
    // Only absolute URLs and host-relative paths are followed; a relative path such as "next.html"
    // gives "" and ends the redirects.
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
        // Automatic redirects are turned off so every hop goes through Target and the count below.
        if (!Request(session, current, flags | INTERNET_FLAG_NO_AUTO_REDIRECT)) {
            Close();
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
        // Any non-redirect status, or a redirect with no usable target, ends here with the request
        // open and m_dwStatus set for the caller.
        if (next.empty()) return true;
        Close();
        // The check comes after a redirect is seen, so kMaxRedirects hops are followed and one
        // more fails.
        if (redirects >= kMaxRedirects) {
            m_dwError = kTooManyRedirects;
            return false;
        }
        current = next;
    }
}

bool CHttpFile::Request(CInternetSession& session, const std::string& url, DWORD flags)
{
    char host[256] = "", path[2048] = "";
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    char extra[2048] = "";
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra);
    HINTERNET handle = session.Handle();
    // A closed session makes every request fail as cancelled.
    if (handle == nullptr) {
        m_dwError = ERROR_INTERNET_OPERATION_CANCELLED;
        return false;
    }
    // Any scheme but http, or a URL that cannot be split, fails here.
    if (!InternetCrackUrlA(url.c_str(), DWORD(url.size()), 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTP) {
        m_dwError = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
        return false;
    }
    m_hConnection = InternetConnectA(handle, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1);
    if (m_hConnection == nullptr) {
        m_dwError = GetLastError();
        return false;
    }
    // Set on the connection, the time-outs reach its requests' reads.
    DWORD timeout = session.Timeout();
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        InternetSetOptionA(m_hConnection, option, &timeout, sizeof(timeout));
    std::string object = std::string(*path != '\0' ? path : "/") + extra;
    m_hFile = HttpOpenRequestA(m_hConnection, "GET", object.c_str(), nullptr, nullptr, nullptr, flags, 1);
    if (m_hFile == nullptr || !HttpSendRequestA(m_hFile, nullptr, 0, nullptr, 0)) {
        m_dwError = GetLastError();
        return false;
    }
    return true;
}

bool CHttpFile::ContentLength(DWORD& length) const
{
    bool ok = false;
    // False when the header is missing or is not a number.
    length = m_hFile != nullptr ? QueryNumber(m_hFile, HTTP_QUERY_CONTENT_LENGTH, &ok) : 0;
    return ok;
}

long CHttpFile::Read(void* buffer, DWORD size)
{
    DWORD read = 0;
    if (m_hFile == nullptr || !InternetReadFile(m_hFile, buffer, size, &read)) {
        m_dwError = m_hFile == nullptr ? ERROR_INTERNET_INCORRECT_HANDLE_STATE : GetLastError();
        // Some WinINet builds hand the socket's own time-out through.
        if (m_dwError == 10060 /* WSAETIMEDOUT */) m_dwError = ERROR_INTERNET_TIMEOUT;
        return -1;
    }
    // Zero bytes read with success means the body has ended.
    return long(read);
}

void CHttpFile::Close()
{
    if (m_hFile != nullptr) InternetCloseHandle(m_hFile);
    if (m_hConnection != nullptr) InternetCloseHandle(m_hConnection);
    m_hFile = m_hConnection = nullptr;
}

std::string CHttpFile::ErrorText(DWORD error)
{
    char text[256] = "";
    // WinINet's own messages are looked up in its module first; other codes fall back to the
    // system table.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, GetModuleHandleA("wininet.dll"),
                                  error, 0, text, sizeof(text), nullptr);
    if (length == 0) length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                             text, sizeof(text), nullptr);
    std::string result(text, length);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) result.pop_back();
    // Trailing line breaks and spaces are stripped; when no text was found the result is "internet
    // error " followed by the code.
    return result.empty() ? "internet error " + std::to_string(error) : result;
}

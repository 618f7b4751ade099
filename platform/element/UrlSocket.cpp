#include <winsock2.h>
#include <ws2tcpip.h>

#include "UrlSocket.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kLongestHead = 16384;

struct tagUrlParts {
    std::string host;
    std::string port = "80";
    std::string path = "/";
};

bool SplitUrl(const char* url, tagUrlParts& parts)
{
    if (url == nullptr || _strnicmp(url, "http://", 7) != 0) return false;
    std::string rest = url + 7;
    std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) parts.path = rest.substr(slash);
    std::size_t colon = authority.rfind(':');
    parts.host = authority.substr(0, colon);
    if (colon != std::string::npos) parts.port = authority.substr(colon + 1);
    // An empty host, or a colon with no port after it, is refused.
    if (parts.host.empty() || parts.port.empty()) return false;
    for (char c : parts.host + parts.path)
        if (static_cast<unsigned char>(c) <= ' ') return false;  // nothing may break the request's lines
    for (char c : parts.port)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

CUrlSocket::CUrlSocket(DWORD timeoutMs) : m_dwTimeoutMs(timeoutMs)
{
    WSADATA data;
    // Each object starts Winsock and its destructor ends it, so starts and ends pair up.
    WSAStartup(MAKEWORD(2, 2), &data);
}

CUrlSocket::~CUrlSocket()
{
    Close();
    WSACleanup();
}

bool CUrlSocket::Fail(DWORD error)
{
    // Every failing step returns through here: the error is kept for GetError, and the socket and
    // the pending bytes are dropped.
    m_dwError = error;
    Close();
    return false;
}

bool CUrlSocket::Connect(const char* url)
{
    // Each call starts afresh, dropping any earlier connection, status, length and error.
    Close();
    m_dwStatus = 0;
    m_nLength = -1;
    m_dwError = 0;
    tagUrlParts parts;
    if (!SplitUrl(url, parts)) return Fail(ERROR_INVALID_DATA);

    addrinfo hints{}, *found = nullptr;
    // IPv4 only; only the first address found is tried.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(parts.host.c_str(), parts.port.c_str(), &hints, &found) != 0 || found == nullptr)
        return Fail(WSAHOST_NOT_FOUND);
    m_hSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_hSocket == INVALID_SOCKET) {
        freeaddrinfo(found);
        return Fail(WSAGetLastError());
    }
    // Connect without blocking, so that a dead address gives up after the time-out.
    u_long nonBlocking = 1;
    ioctlsocket(m_hSocket, FIONBIO, &nonBlocking);
    int connected = connect(m_hSocket, found->ai_addr, int(found->ai_addrlen));
    freeaddrinfo(found);
    // A non-blocking connect normally reports WSAEWOULDBLOCK; anything else fails at once.
    if (connected != 0 && WSAGetLastError() != WSAEWOULDBLOCK) return Fail(WSAGetLastError());
    if (connected != 0) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(m_hSocket, &writable);
        FD_SET(m_hSocket, &failed);
        // The time-out is split for select: 10000 ms gives {10, 0} and 2500 ms gives {2, 500000}.
        timeval wait{long(m_dwTimeoutMs / 1000), long(m_dwTimeoutMs % 1000) * 1000};
        int ready = select(0, nullptr, &writable, &failed, &wait);
        if (ready == 0) return Fail(WSAETIMEDOUT);
        // Winsock reports a failed non-blocking connect in the except set; SO_ERROR names why, and
        // refused is used when it names nothing.
        if (ready < 0 || FD_ISSET(m_hSocket, &failed)) {
            int error = 0, size = sizeof(error);
            getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
            return Fail(error != 0 ? DWORD(error) : DWORD(WSAECONNREFUSED));
        }
    }

    // The Host line carries the port only when it is not 80; Connection: close ends the body with
    // the connection.
    std::string request = "GET " + parts.path + " HTTP/1.0\r\nHost: " + parts.host +
                          (parts.port == "80" ? "" : ":" + parts.port) +
                          "\r\nAccept: */*\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    // The socket stays non-blocking, so when the send buffer is full the loop waits for
    // writability up to the time-out.
    for (std::size_t sent = 0; sent < request.size();) {
        int count = send(m_hSocket, request.data() + sent, int(request.size() - sent), 0);
        if (count == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            fd_set writable;
            FD_ZERO(&writable);
            FD_SET(m_hSocket, &writable);
            timeval wait{long(m_dwTimeoutMs / 1000), long(m_dwTimeoutMs % 1000) * 1000};
            if (select(0, nullptr, &writable, nullptr, &wait) <= 0) return Fail(WSAETIMEDOUT);
            continue;
        }
        if (count <= 0) return Fail(WSAGetLastError());
        sent += std::size_t(count);
    }
    return ReadHead();
}

bool CUrlSocket::WaitReadable()
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_hSocket, &readable);
    timeval wait{long(m_dwTimeoutMs / 1000), long(m_dwTimeoutMs % 1000) * 1000};
    return select(0, &readable, nullptr, nullptr, &wait) > 0;
}

bool CUrlSocket::ReadHead()
{
    std::string head;
    std::size_t end;
    while ((end = head.find("\r\n\r\n")) == std::string::npos) {
        // The size is checked before each receive, so a head may pass the limit by one block
        // before it is refused.
        if (head.size() > kLongestHead) return Fail(ERROR_INVALID_DATA);
        if (!WaitReadable()) return Fail(WSAETIMEDOUT);
        char block[2048];
        int count = recv(m_hSocket, block, sizeof(block), 0);
        if (count == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
        if (count < 0) return Fail(WSAGetLastError());
        // The peer closed: with nothing received that is a reset, and with a partial head it is
        // invalid data.
        if (count == 0) return Fail(head.empty() ? DWORD(WSAECONNRESET) : DWORD(ERROR_INVALID_DATA));
        head.append(block, std::size_t(count));
    }
    // Bytes after the blank line are the start of the body, which Read gives out first.
    m_strPending = head.substr(end + 4);
    // The last header line keeps its CRLF, so the loop below finds an end for every line.
    head.resize(end + 2);
    // "HTTP/1.x NNN text"
    if (head.compare(0, 5, "HTTP/") != 0) return Fail(ERROR_INVALID_DATA);
    std::size_t space = head.find(' ');
    if (space == std::string::npos) return Fail(ERROR_INVALID_DATA);
    // "HTTP/1.0 200 OK" has its first space at 8, and strtoul reads 200 from what follows it.
    m_dwStatus = DWORD(std::strtoul(head.c_str() + space + 1, nullptr, 10));
    // Starts after the status line and stops once only the kept final CRLF remains.
    for (std::size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
        std::size_t next = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, next - at - 2);
        if (_strnicmp(line.c_str(), "Content-Length:", 15) == 0) {
            char* stop = nullptr;
            unsigned long value = std::strtoul(line.c_str() + 15, &stop, 10);
            // strtoul skips the space after the colon; no digits, or a value above 0x7FFFFFFF,
            // leaves the length at -1.
            if (stop != line.c_str() + 15 && value <= 0x7FFFFFFFul) m_nLength = long(value);
        }
        at = next;
    }
    return true;
}

long CUrlSocket::Read(void* buffer, DWORD size)
{
    if (size == 0) return 0;
    // Body bytes read with the head come first, at most size of them per call.
    if (!m_strPending.empty()) {
        std::size_t count = std::min<std::size_t>(size, m_strPending.size());
        std::memcpy(buffer, m_strPending.data(), count);
        m_strPending.erase(0, count);
        return long(count);
    }
    // A closed socket, as after a failure, reads as the end.
    if (m_hSocket == INVALID_SOCKET) return 0;
    for (;;) {
        if (!WaitReadable()) {
            m_dwError = WSAETIMEDOUT;
            return -1;
        }
        // The size is capped to fit recv's int; a return of 0 means the peer closed, which is the
        // body's end.
        int count = recv(m_hSocket, static_cast<char*>(buffer), int(std::min<DWORD>(size, 0x7FFFFFFF)), 0);
        if (count == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
        if (count < 0) {
            m_dwError = WSAGetLastError();
            return -1;
        }
        return count;
    }
}

void CUrlSocket::Close()
{
    if (m_hSocket != INVALID_SOCKET) closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
    m_strPending.clear();
}

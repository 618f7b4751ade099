#pragma once
// The HTTP reader of element.dll: one GET over a plain Winsock connection,
// for callers whose framework request could not be made. HTTP/1.0, so the
// body ends with the connection; the answer's head is read at Connect.
// Connecting and every receive give up after the time-out.

#include "ElementApi.h"

#include <string>

class ELEMENT_API CUrlSocket {
public:
    static constexpr DWORD kDefaultTimeoutMs = 10000;

    explicit CUrlSocket(DWORD timeoutMs = kDefaultTimeoutMs);
    ~CUrlSocket();
    CUrlSocket(const CUrlSocket&) = delete;
    CUrlSocket& operator=(const CUrlSocket&) = delete;

    // "http://host[:port]/path": connects, sends the request and reads the
    // answer's head. False (GetError()) when no answer came.
    bool Connect(const char* url);
    DWORD GetStatusCode() const { return m_dwStatus; }
    // The answer's Content-Length, or -1 when it has none.
    long GetFileLength() const { return m_nLength; }
    // Bytes of the body, 0 at its end, -1 on failure (GetError()).
    long Read(void* buffer, DWORD size);
    void Close();
    // A Winsock error number, or WSAHOST_NOT_FOUND, WSAETIMEDOUT, or
    // ERROR_INVALID_DATA for an address or an answer that is not HTTP.
    DWORD GetError() const { return m_dwError; }

private:
    bool Fail(DWORD error);
    bool ReadHead();
    // Waits until the socket can be read; false after the time-out.
    bool WaitReadable();

    DWORD m_dwTimeoutMs;
    UINT_PTR m_hSocket = ~UINT_PTR(0);  // a SOCKET; INVALID_SOCKET when closed
    DWORD m_dwStatus = 0;
    long m_nLength = -1;
    DWORD m_dwError = 0;
    std::string m_strPending;  // body bytes read with the head
};

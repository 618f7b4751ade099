#pragma once
// A TCP server of the test program's own on a free loopback port: it takes
// one connection and reads only when asked, so that a client's sends can be
// made to back up. Windows Sockets must be started while it is used.

#include <winsock2.h>

#include <vector>

class CLoopbackListener {
public:
    CLoopbackListener() = default;
    ~CLoopbackListener() { Close(); }
    CLoopbackListener(const CLoopbackListener&) = delete;
    CLoopbackListener& operator=(const CLoopbackListener&) = delete;

    // The port in host order; 0 when no port could be had.
    unsigned short Listen()
    {
        Close();
        m_Listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        u_long nonBlocking = 1;
        if (m_Listener == INVALID_SOCKET || bind(m_Listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(m_Listener, 1) != 0 || ioctlsocket(m_Listener, FIONBIO, &nonBlocking) != 0 ||
            getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            Close();
            return 0;
        }
        return ntohs(address.sin_port);
    }

    // True once the connection is taken (it is then non-blocking).
    bool Accept()
    {
        if (m_Connection != INVALID_SOCKET) return true;
        m_Connection = accept(m_Listener, nullptr, nullptr);
        u_long nonBlocking = 1;
        if (m_Connection != INVALID_SOCKET) ioctlsocket(m_Connection, FIONBIO, &nonBlocking);
        return m_Connection != INVALID_SOCKET;
    }

    // Appends what has arrived, waiting at most waitMs for the first byte;
    // returns how many bytes were appended.
    size_t Read(std::vector<unsigned char>& into, long waitMs = 0)
    {
        if (m_Connection == INVALID_SOCKET) return 0;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_Connection, &readable);
        timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
        if (select(0, &readable, nullptr, nullptr, &wait) != 1) return 0;
        size_t total = 0;
        char chunk[16384];
        for (int count; (count = recv(m_Connection, chunk, sizeof(chunk), 0)) > 0;) {
            into.insert(into.end(), chunk, chunk + count);
            total += size_t(count);
        }
        return total;
    }

    void Close()
    {
        if (m_Connection != INVALID_SOCKET) closesocket(m_Connection);
        if (m_Listener != INVALID_SOCKET) closesocket(m_Listener);
        m_Connection = m_Listener = INVALID_SOCKET;
    }

private:
    SOCKET m_Listener = INVALID_SOCKET;
    SOCKET m_Connection = INVALID_SOCKET;
};

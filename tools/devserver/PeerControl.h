#pragma once
// The test's side of the platform peer's control channel: one command line
// out, one reply line back, over a blocking loopback connection. Builds on
// Windows (the programs under Wine) and on the host.

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <winsock2.h>
using PeerSocket = SOCKET;
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
using PeerSocket = int;
#endif

// A port that the test wrapper handed over in the environment
// (HUB_PEER_TCP, HUB_PEER_RELAY, HUB_PEER_UDP, HUB_PEER_REFUSED, HUB_PEER_CONTROL,
// HUB_PEER_HTTP); 0 when missing.
inline unsigned short PeerPort(const char* name)
{
    const char* value = std::getenv(name);
    long port = value != nullptr ? std::strtol(value, nullptr, 10) : 0;
    return port > 0 && port < 65536 ? static_cast<unsigned short>(port) : 0;
}

class CPeerControl {
public:
    CPeerControl() = default;
    ~CPeerControl() { Disconnect(); }
    CPeerControl(const CPeerControl&) = delete;
    CPeerControl& operator=(const CPeerControl&) = delete;

    bool Connect(unsigned short port)
    {
        Disconnect();
        m_Socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (!IsConnected()) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) Disconnect();
        return IsConnected();
    }

    // The peer's reply without its line end; "error disconnected" when the
    // channel is gone.
    std::string Command(const std::string& line)
    {
        if (!IsConnected()) return "error disconnected";
        std::string out = line + "\n";
        for (size_t sent = 0; sent < out.size();) {
            int count = send(m_Socket, out.data() + sent, int(out.size() - sent), 0);
            if (count <= 0) return "error disconnected";
            sent += size_t(count);
        }
        std::string reply;
        for (char c; recv(m_Socket, &c, 1, 0) == 1;) {
            if (c == '\n') return reply;
            reply += c;
        }
        Disconnect();
        return "error disconnected";
    }

private:
#ifdef _WIN32
    bool IsConnected() const { return m_Socket != INVALID_SOCKET; }
    void Disconnect()
    {
        if (IsConnected()) closesocket(m_Socket);
        m_Socket = INVALID_SOCKET;
    }
    PeerSocket m_Socket = INVALID_SOCKET;
#else
    bool IsConnected() const { return m_Socket >= 0; }
    void Disconnect()
    {
        if (IsConnected()) close(m_Socket);
        m_Socket = -1;
    }
    PeerSocket m_Socket = -1;
#endif
};

#include "PeerListener.h"

#include <sys/socket.h>

CPeerListener::CPeerListener(asio::io_context& io, std::string place, ConversationFactory factory, bool relay)
    : m_Acceptor(io), m_strPlace(std::move(place)), m_Factory(std::move(factory)), m_bRelay(relay)
{
}

void CPeerListener::Open(const asio::ip::address& address, unsigned short port, AcceptHandler handler)
{
    m_Handler = std::move(handler);
    asio::ip::tcp::endpoint endpoint(address, port);
    // The system keeps a port across the disconnect of Refuse only when it
    // was bound by number: a free one is found on a second socket, which
    // holds it until ours is bound to it (both reuse the address, neither
    // listens yet).
    asio::ip::tcp::socket probe(m_Acceptor.get_executor());
    if (port == 0) {
        probe.open(endpoint.protocol());
        probe.set_option(asio::socket_base::reuse_address(true));
        probe.bind(endpoint);
        endpoint.port(probe.local_endpoint().port());
    }
    m_Acceptor.open(endpoint.protocol());
    m_Acceptor.set_option(asio::socket_base::reuse_address(true));
    m_Acceptor.bind(endpoint);
    probe.close();
    m_Acceptor.listen();
    m_Endpoint = endpoint;
    Accept();
}

void CPeerListener::Accept()
{
    m_Acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error || m_bRefusing) return;
        m_Handler(*this, std::move(socket));
        Accept();
    });
}

void CPeerListener::Refuse(bool refuse)
{
    if (refuse == m_bRefusing || !m_Acceptor.is_open()) return;
    m_bRefusing = refuse;
    if (refuse) {
        m_Acceptor.cancel();
        // Disconnecting a listening socket ends its listening and resets what
        // waits in its backlog; the socket keeps its address and port, and
        // listens again when asked.
        sockaddr unspecified{};
        unspecified.sa_family = AF_UNSPEC;
        ::connect(m_Acceptor.native_handle(), &unspecified, sizeof(unspecified));
        return;
    }
    m_Acceptor.listen();
    Accept();
}

void CPeerListener::Close()
{
    std::error_code ignored;
    m_Acceptor.close(ignored);
}

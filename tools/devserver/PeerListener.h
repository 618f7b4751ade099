#pragma once
// One listening TCP port of the platform peer, named by its place ("tcp",
// "relay", "room:8"): the connections it accepts talk with the conversation
// its factory makes, or with the one the control channel chose when it has
// none. A listener can refuse connections for a while and take them again on
// the same port, which stays the peer's all along: a port given up and bound
// again could be taken by another program meanwhile.

#include "Conversation.h"

#include <asio.hpp>

#include <functional>
#include <string>

class CPeerListener {
public:
    using AcceptHandler = std::function<void(CPeerListener& listener, asio::ip::tcp::socket socket)>;

    CPeerListener(asio::io_context& io, std::string place, ConversationFactory factory, bool relay);

    // Binds and listens on address:port, a free port for 0, and accepts into
    // handler until the peer's loop stops. Throws what the binding throws.
    void Open(const asio::ip::address& address, unsigned short port, AcceptHandler handler);
    // Runs on the peer's thread: refused connections are reset by the system,
    // as at a port where nothing listens.
    void Refuse(bool refuse);
    void Close();

    const std::string& GetPlace() const { return m_strPlace; }
    bool IsRelay() const { return m_bRelay; }
    bool IsRefusing() const { return m_bRefusing; }
    bool HasConversation() const { return m_Factory != nullptr; }
    std::unique_ptr<IConversation> NewConversation() const { return m_Factory(); }
    const asio::ip::tcp::endpoint& Endpoint() const { return m_Endpoint; }
    unsigned short Port() const { return m_Endpoint.port(); }

private:
    void Accept();

    asio::ip::tcp::acceptor m_Acceptor;
    asio::ip::tcp::endpoint m_Endpoint;
    std::string m_strPlace;
    ConversationFactory m_Factory;
    bool m_bRelay;
    bool m_bRefusing = false;
    AcceptHandler m_Handler;
};

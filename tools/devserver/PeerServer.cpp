#include "PeerServer.h"

#include "PeerConnection.h"

#include <sys/socket.h>

#include <cstdio>
#include <future>
#include <sstream>
#include <stdexcept>

namespace {

const asio::ip::address kLoopback = asio::ip::make_address("127.0.0.1");

std::string ToHex(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (BYTE byte : bytes) text += digits[byte >> 4], text += digits[byte & 15];
    return text;
}

bool FromHex(const std::string& text, Bytes& bytes)
{
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + i, "%2x", &value) != 1) return false;
        bytes.push_back(BYTE(value));
    }
    return true;
}

void OpenTcp(asio::ip::tcp::acceptor& acceptor, unsigned short port, const asio::ip::address& address = kLoopback)
{
    asio::ip::tcp::endpoint endpoint(address, port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
}

}  // namespace

CPeerServer::CPeerServer(tagPeerOptions options)
    : m_Options(std::move(options)), m_TcpAcceptor(m_Io), m_RelayAcceptor(m_Io), m_ControlAcceptor(m_Io),
      m_RefusedSocket(m_Io), m_UdpSocket(m_Io), m_OtherUdpSocket(m_Io), m_Conversation(m_Options.conversation)
{
}

CPeerServer::~CPeerServer() { Stop(); }

void CPeerServer::Start()
{
    asio::ip::address tcpHost = asio::ip::make_address(m_Options.tcpHost);
    if (!tcpHost.is_loopback()) throw std::invalid_argument("not a loopback address: " + m_Options.tcpHost);
    OpenTcp(m_TcpAcceptor, m_Options.tcpPort, tcpHost);
    OpenTcp(m_RelayAcceptor, m_Options.relayPort);
    OpenTcp(m_ControlAcceptor, m_Options.controlPort);
    // Bound but never listening: a connection to it is refused.
    m_RefusedSocket.open(asio::ip::tcp::v4());
    m_RefusedSocket.bind(asio::ip::tcp::endpoint(kLoopback, 0));
    m_UdpSocket.open(asio::ip::udp::v4());
    m_UdpSocket.bind(asio::ip::udp::endpoint(kLoopback, m_Options.udpPort));
    m_OtherUdpSocket.open(asio::ip::udp::v4());
    m_OtherUdpSocket.bind(asio::ip::udp::endpoint(kLoopback, 0));

    Accept(m_TcpAcceptor, false);
    Accept(m_RelayAcceptor, true);
    AcceptControl();
    ReceiveDatagram();
    m_bStarted = true;
    m_Thread = std::thread([this] { m_Io.run(); });
}

void CPeerServer::Stop()
{
    if (!m_bStarted) return;
    m_bStarted = false;
    m_Io.stop();
    if (m_Thread.joinable()) m_Thread.join();
    std::error_code ignored;
    m_ControlAcceptor.close(ignored);
    // Control connections block in their reads: end them, then wait for them.
    {
        std::lock_guard lock(m_ControlMutex);
        for (auto& socket : m_ControlSockets) ::shutdown(socket->native_handle(), SHUT_RDWR);
    }
    for (auto& thread : m_ControlThreads) thread.join();
    m_ControlThreads.clear();
}

void CPeerServer::Accept(asio::ip::tcp::acceptor& acceptor, bool relay)
{
    acceptor.async_accept([this, &acceptor, relay](std::error_code error, asio::ip::tcp::socket socket) {
        if (error) return;
        auto connection = std::make_shared<CPeerConnection>(std::move(socket), relay, m_nNextConnection++, m_Record,
                                                            m_Conversations.Create(m_Conversation));
        m_Connections.push_back(connection);
        connection->Start();
        Accept(acceptor, relay);
    });
}

void CPeerServer::AcceptControl()
{
    m_ControlAcceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error) return;
        auto shared = std::make_shared<asio::ip::tcp::socket>(std::move(socket));
        {
            std::lock_guard lock(m_ControlMutex);
            m_ControlSockets.push_back(shared);
        }
        m_ControlThreads.emplace_back([this, shared] { ServeControl(*shared); });
        AcceptControl();
    });
}

void CPeerServer::ServeControl(asio::ip::tcp::socket& socket)
{
    asio::streambuf input;
    std::error_code error;
    while (asio::read_until(socket, input, '\n', error) != 0 && !error) {
        std::istream stream(&input);
        std::string line;
        std::getline(stream, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string reply = Execute(line) + "\n";
        asio::write(socket, asio::buffer(reply), error);
        if (error) break;
    }
}

void CPeerServer::ReceiveDatagram()
{
    m_UdpSocket.async_receive_from(asio::buffer(m_cbDatagram), m_UdpSender, [this](std::error_code error, size_t count) {
        if (error == asio::error::operation_aborted) return;
        if (!error) {
            m_LastUdpSender = m_UdpSender;
            m_Record.AddDatagram(Bytes(m_cbDatagram, m_cbDatagram + count));
        }
        ReceiveDatagram();
    });
}

void CPeerServer::RunOnPeer(const std::function<void()>& work)
{
    std::promise<void> done;
    asio::post(m_Io, [&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

std::shared_ptr<CPeerConnection> CPeerServer::Newest()
{
    for (auto it = m_Connections.rbegin(); it != m_Connections.rend(); ++it)
        if ((*it)->IsOpen()) return *it;
    return nullptr;
}

Bytes CPeerServer::ParsePayload(const std::string& text, bool& ok)
{
    Bytes payload;
    ok = true;
    if (text == "-") return payload;
    if (text.rfind("fill:", 0) == 0) {
        unsigned long count = std::strtoul(text.c_str() + 5, nullptr, 10);
        ok = count <= 65535;
        for (unsigned long i = 0; ok && i < count; ++i) payload.push_back(BYTE(i * 7 + 3));
        return payload;
    }
    ok = text.rfind("hex:", 0) == 0 && FromHex(text.substr(4), payload);
    return payload;
}

std::string CPeerServer::Execute(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command[0] == '#') return "ok";

    auto readPacket = [&](WORD& main, WORD& sub, Bytes& payload) {
        unsigned mainValue = 0, subValue = 0;
        std::string payloadText;
        bool ok = false;
        if (words >> mainValue >> subValue >> payloadText) payload = ParsePayload(payloadText, ok);
        main = WORD(mainValue), sub = WORD(subValue);
        return ok && mainValue <= 0xFFFF && subValue <= 0xFFFF;
    };
    // needKey: the packet is enciphered, which the peer, like the servers,
    // does only after the client's first packet brought the key.
    auto onNewest = [&](const std::function<void(CPeerConnection&)>& work, bool needKey = false) -> std::string {
        std::string result = "error no connection";
        RunOnPeer([&] {
            auto connection = Newest();
            if (connection == nullptr) return;
            if (needKey && !connection->HasKey()) {
                result = "error no key yet";
                return;
            }
            result = "ok";
            work(*connection);
        });
        return result;
    };
    auto count = [&](const std::string& what, CPeerRecord& record) -> long {
        if (what == "connections") return long(record.connections.size());
        if (what == "packets") return long(record.packets.size());
        if (what == "closes") return long(record.closes.size());
        if (what == "faults") return long(record.faults.size());
        if (what == "relays") return long(record.relayRequests.size());
        if (what == "datagrams") return long(record.datagrams.size());
        return -1;
    };

    if (command == "reset") {
        RunOnPeer([&] {
            for (auto& connection : m_Connections) connection->Close();
            m_Connections.clear();
            m_Conversation = m_Options.conversation;
        });
        m_Record.Clear();
        return "ok";
    }
    if (command == "conversation") {
        std::string name;
        words >> name;
        if (!m_Conversations.Has(name)) return "error unknown conversation";
        RunOnPeer([&] {
            m_Conversation = name;
            if (auto connection = Newest()) connection->SetConversation(m_Conversations.Create(name));
        });
        return "ok";
    }
    if (command == "send") {
        WORD main, sub;
        Bytes payload;
        if (!readPacket(main, sub, payload)) return "error usage: send MAIN SUB PAYLOAD [MODE]";
        std::string modeName = "whole";
        words >> modeName;
        SendMode mode = modeName == "split" ? SendMode::Split : modeName == "corrupt" ? SendMode::Corrupt : SendMode::Whole;
        if (modeName != "whole" && mode == SendMode::Whole) return "error unknown mode";
        return onNewest([&](CPeerConnection& c) { c.SendPacket(main, sub, payload, mode); }, true);
    }
    if (command == "batch") {
        int n = 0;
        words >> n;
        WORD main, sub;
        Bytes payload;
        if (n <= 0 || !readPacket(main, sub, payload)) return "error usage: batch N MAIN SUB PAYLOAD";
        return onNewest([&](CPeerConnection& c) { c.SendBatch(n, main, sub, payload); }, true);
    }
    if (command == "raw") {
        std::string hex;
        Bytes bytes;
        if (!(words >> hex) || !FromHex(hex, bytes)) return "error usage: raw HEX";
        return onNewest([&](CPeerConnection& c) { c.SendRaw(bytes); });
    }
    if (command == "stall" || command == "resume")
        return onNewest([&](CPeerConnection& c) { c.Stall(command == "stall"); });
    if (command == "close") return onNewest([](CPeerConnection& c) { c.Close(); });
    if (command == "udpsend" || command == "udpsend-other" || command == "udpraw") {
        Bytes datagram;
        if (command == "udpraw") {
            std::string hex;
            if (!(words >> hex) || !FromHex(hex, datagram)) return "error usage: udpraw HEX";
        } else {
            WORD main, sub;
            Bytes payload;
            if (!readPacket(main, sub, payload)) return "error usage: udpsend MAIN SUB PAYLOAD";
            tagPacketHead head{WORD(PACKET_HEAD_SIZE + payload.size()), 0, PACKET_VERSION_MARK, {main, sub}};
            datagram.assign(reinterpret_cast<BYTE*>(&head), reinterpret_cast<BYTE*>(&head) + sizeof(head));
            datagram.insert(datagram.end(), payload.begin(), payload.end());
        }
        std::string result = "ok";
        RunOnPeer([&] {
            if (m_LastUdpSender.port() == 0) {
                result = "error no sender";
                return;
            }
            std::error_code error;
            auto& socket = command == "udpsend-other" ? m_OtherUdpSocket : m_UdpSocket;
            socket.send_to(asio::buffer(datagram), m_LastUdpSender, 0, error);
            if (error) result = "error " + error.message();
        });
        return result;
    }
    if (command == "wait") {
        std::string what;
        long n = 0;
        int timeoutMs = 0;
        if (!(words >> what >> n >> timeoutMs) || m_Record.Read([&](CPeerRecord& r) { return count(what, r); }) < 0)
            return "error usage: wait WHAT N MS";
        return m_Record.WaitFor(timeoutMs, [&](CPeerRecord& r) { return count(what, r) >= n; }) ? "ok" : "timeout";
    }
    if (command == "count") {
        std::string what;
        words >> what;
        long n = m_Record.Read([&](CPeerRecord& r) { return count(what, r); });
        return n < 0 ? "error usage: count WHAT" : "ok " + std::to_string(n);
    }
    if (command == "packet" || command == "relay" || command == "datagram" || command == "fault") {
        size_t index = 0;
        words >> index;
        return m_Record.Read([&](CPeerRecord& r) -> std::string {
            if (command == "packet" && index < r.packets.size()) {
                const tagSeenPacket& p = r.packets[index];
                return "ok " + std::to_string(p.main) + " " + std::to_string(p.sub) + " " +
                       std::to_string(p.wireSize) + " " + (p.payload.empty() ? "-" : ToHex(p.payload));
            }
            if (command == "relay" && index < r.relayRequests.size()) return "ok " + ToHex(r.relayRequests[index]);
            if (command == "datagram" && index < r.datagrams.size()) return "ok " + ToHex(r.datagrams[index]);
            if (command == "fault" && index < r.faults.size()) return "ok " + r.faults[index];
            return "error no such record";
        });
    }
    if (command == "ports") {
        return "ok tcp=" + std::to_string(TcpPort()) + " relay=" + std::to_string(RelayPort()) +
               " udp=" + std::to_string(UdpPort()) + " refused=" + std::to_string(RefusedPort()) +
               " control=" + std::to_string(ControlPort());
    }
    if (const ControlCommand* added = m_Conversations.FindCommand(command)) return (*added)(words);
    return "error unknown command";
}

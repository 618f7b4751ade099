#include "PeerServer.h"

#include "PeerConnection.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

const asio::ip::address kLoopback = asio::ip::make_address("127.0.0.1");
// The reply of a command that needed the peer's thread after it stopped.
const std::string kStopping = "error stopping";

using Argument = tagControlArgument;
using Values = ControlValues;

const Argument kMain = Argument::Number("MAIN", 0, 0xFFFF);
const Argument kSub = Argument::Number("SUB", 0, 0xFFFF);
const Argument kPayload = Argument::Payload("PAYLOAD");
const Argument kHex = Argument::Hex("HEX");
const Argument kIndex = Argument::Number("I", 0, CControlTable::kMaxCount);
const Argument kMode = Argument::Word("MODE", {"whole", "split", "corrupt"}).Optional("whole");

// What the record counts, by the name a line gives it.
const struct {
    const char* name;
    std::size_t (*count)(const CPeerRecord& record);
} kCounted[] = {
    {"connections", [](const CPeerRecord& r) { return r.connections.size(); }},
    {"packets", [](const CPeerRecord& r) { return r.packets.size(); }},
    {"closes", [](const CPeerRecord& r) { return r.closes.size(); }},
    {"faults", [](const CPeerRecord& r) { return r.faults.size(); }},
    {"relays", [](const CPeerRecord& r) { return r.relayRequests.size(); }},
    {"datagrams", [](const CPeerRecord& r) { return r.datagrams.size(); }},
};

Argument What()
{
    std::vector<std::string> names;
    for (const auto& counted : kCounted) names.push_back(counted.name);
    return Argument::Word("WHAT", names);
}

std::size_t CountOf(const std::string& what, const CPeerRecord& record)
{
    for (const auto& counted : kCounted)
        if (what == counted.name) return counted.count(record);
    return 0;
}

SendMode ModeNamed(const std::string& name)
{
    return name == "split" ? SendMode::Split : name == "corrupt" ? SendMode::Corrupt : SendMode::Whole;
}

Bytes Datagram(const Values& values)
{
    const Bytes& payload = values[2].bytes;
    tagPacketHead head{WORD(PACKET_HEAD_SIZE + payload.size()), 0, PACKET_VERSION_MARK,
                       {WORD(values[0].number), WORD(values[1].number)}};
    Bytes datagram(sizeof(head) + payload.size());
    std::memcpy(datagram.data(), &head, sizeof(head));
    std::copy(payload.begin(), payload.end(), datagram.begin() + sizeof(head));
    return datagram;
}

std::string BytesText(const Bytes& bytes) { return CControlTable::HexText(bytes.data(), bytes.size()); }

std::string PacketText(const tagSeenPacket& packet)
{
    return std::to_string(packet.main) + " " + std::to_string(packet.sub) + " " + std::to_string(packet.wireSize) +
           " " + (packet.payload.empty() ? "-" : BytesText(packet.payload));
}

// "ok " and one item of what the record keeps, shown by format.
template <class Item, class Format>
std::string Recorded(CPeerRecord& record, std::vector<Item> CPeerRecord::*list, long long index, Format format)
{
    return record.Read([&](CPeerRecord& r) -> std::string {
        const std::vector<Item>& items = r.*list;
        return std::size_t(index) < items.size() ? "ok " + format(items[std::size_t(index)]) : "error no such record";
    });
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
    AddTransportCommands();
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
    {
        std::lock_guard lock(m_ControlMutex);
        m_bServing = true;
    }
    m_Thread = std::thread([this] { m_Io.run(); });
}

void CPeerServer::Stop()
{
    // The control threads end first: a command of theirs waits on the peer's
    // thread (its posted work) or on the record, and neither would ever
    // answer once the peer's thread had gone.
    std::vector<std::thread> controls;
    {
        std::lock_guard lock(m_ControlMutex);
        if (!m_bServing) return;
        m_bServing = false;
        // Blocked reads end; writes fail.
        for (auto& socket : m_ControlSockets) ::shutdown(socket->native_handle(), SHUT_RDWR);
        controls.swap(m_ControlThreads);
    }
    m_ControlChanged.notify_all();
    m_Record.EndWaits();
    for (auto& thread : controls) thread.join();
    m_Io.stop();
    if (m_Thread.joinable()) m_Thread.join();
    std::error_code ignored;
    m_ControlAcceptor.close(ignored);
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
            // A connection that comes while the peer stops is closed unserved.
            std::lock_guard lock(m_ControlMutex);
            if (!m_bServing) return;
            m_ControlSockets.push_back(shared);
            m_ControlThreads.emplace_back([this, shared] { ServeControl(*shared); });
        }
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

bool CPeerServer::RunOnPeer(const std::function<void()>& work)
{
    // The call outlives this frame when the peer stops first: the handler
    // then finds no work in it and does nothing.
    struct tagPeerCall {
        const std::function<void()>* work;
        bool done = false;
    };
    auto call = std::make_shared<tagPeerCall>(tagPeerCall{&work});
    asio::post(m_Io, [this, call] {
        // Under the lock: the caller cannot give up while its work runs.
        std::lock_guard lock(m_ControlMutex);
        if (call->work == nullptr) return;
        (*call->work)();
        call->done = true;
        m_ControlChanged.notify_all();
    });
    std::unique_lock lock(m_ControlMutex);
    m_ControlChanged.wait(lock, [&] { return call->done || !m_bServing; });
    call->work = nullptr;
    return call->done;
}

std::shared_ptr<CPeerConnection> CPeerServer::Newest()
{
    for (auto it = m_Connections.rbegin(); it != m_Connections.rend(); ++it)
        if ((*it)->IsOpen()) return *it;
    return nullptr;
}

std::string CPeerServer::Execute(const std::string& line) { return m_Commands.Execute(line); }

void CPeerServer::AddTransportCommands()
{
    m_Commands.Add({"reset", {}, [this](const Values&) { return Reset(); }});
    m_Commands.Add({"conversation", {Argument::Word("NAME")},
                    [this](const Values& v) { return ChooseConversation(v[0].text); }});
    m_Commands.Add({"send", {kMain, kSub, kPayload, kMode}, [this](const Values& v) {
        return OnNewest([&](CPeerConnection& c) {
            c.SendPacket(WORD(v[0].number), WORD(v[1].number), v[2].bytes, ModeNamed(v[3].text));
        }, true);
    }});
    m_Commands.Add({"batch", {Argument::Number("N", 1, CControlTable::kMaxCount), kMain, kSub, kPayload},
                    [this](const Values& v) {
        return OnNewest([&](CPeerConnection& c) {
            c.SendBatch(int(v[0].number), WORD(v[1].number), WORD(v[2].number), v[3].bytes);
        }, true);
    }});
    m_Commands.Add({"raw", {kHex}, [this](const Values& v) {
        return OnNewest([&](CPeerConnection& c) { c.SendRaw(v[0].bytes); });
    }});
    m_Commands.Add({"close", {}, [this](const Values&) { return OnNewest([](CPeerConnection& c) { c.Close(); }); }});
    m_Commands.Add({"stall", {}, [this](const Values&) { return OnNewest([](CPeerConnection& c) { c.Stall(true); }); }});
    m_Commands.Add({"resume", {}, [this](const Values&) { return OnNewest([](CPeerConnection& c) { c.Stall(false); }); }});
    m_Commands.Add({"udpsend", {kMain, kSub, kPayload},
                    [this](const Values& v) { return SendDatagram(m_UdpSocket, Datagram(v)); }});
    m_Commands.Add({"udpsend-other", {kMain, kSub, kPayload},
                    [this](const Values& v) { return SendDatagram(m_OtherUdpSocket, Datagram(v)); }});
    m_Commands.Add({"udpraw", {kHex}, [this](const Values& v) { return SendDatagram(m_UdpSocket, v[0].bytes); }});
    m_Commands.Add({"wait",
                    {What(), Argument::Number("N", 0, CControlTable::kMaxCount),
                     Argument::Number("MS", 0, CControlTable::kMaxCount)},
                    [this](const Values& v) {
        auto reached = [&](CPeerRecord& r) { return CountOf(v[0].text, r) >= std::size_t(v[1].number); };
        return m_Record.WaitFor(int(v[2].number), reached) ? "ok" : "timeout";
    }});
    m_Commands.Add({"count", {What()}, [this](const Values& v) {
        return "ok " + std::to_string(m_Record.Read([&](CPeerRecord& r) { return CountOf(v[0].text, r); }));
    }});
    m_Commands.Add({"packet", {kIndex}, [this](const Values& v) {
        return Recorded(m_Record, &CPeerRecord::packets, v[0].number, PacketText);
    }});
    m_Commands.Add({"relay", {kIndex}, [this](const Values& v) {
        return Recorded(m_Record, &CPeerRecord::relayRequests, v[0].number, BytesText);
    }});
    m_Commands.Add({"datagram", {kIndex}, [this](const Values& v) {
        return Recorded(m_Record, &CPeerRecord::datagrams, v[0].number, BytesText);
    }});
    m_Commands.Add({"fault", {kIndex}, [this](const Values& v) {
        return Recorded(m_Record, &CPeerRecord::faults, v[0].number, [](const std::string& why) { return why; });
    }});
    m_Commands.Add({"ports", {}, [this](const Values&) {
        return "ok tcp=" + std::to_string(TcpPort()) + " relay=" + std::to_string(RelayPort()) +
               " udp=" + std::to_string(UdpPort()) + " refused=" + std::to_string(RefusedPort()) +
               " control=" + std::to_string(ControlPort());
    }});
}

std::string CPeerServer::Reset()
{
    bool ran = RunOnPeer([&] {
        for (auto& connection : m_Connections) connection->Close();
        m_Connections.clear();
        m_Conversation = m_Options.conversation;
    });
    if (!ran) return kStopping;
    m_Record.Clear();
    return "ok";
}

std::string CPeerServer::ChooseConversation(const std::string& name)
{
    if (!m_Conversations.Has(name)) return "error unknown conversation";
    bool ran = RunOnPeer([&] {
        m_Conversation = name;
        if (auto connection = Newest()) connection->SetConversation(m_Conversations.Create(name));
    });
    return ran ? "ok" : kStopping;
}

std::string CPeerServer::OnNewest(const std::function<void(CPeerConnection&)>& work, bool needKey)
{
    std::string result = "error no connection";
    bool ran = RunOnPeer([&] {
        auto connection = Newest();
        if (connection == nullptr) return;
        if (needKey && !connection->HasKey()) {
            result = "error no key yet";
            return;
        }
        result = "ok";
        work(*connection);
    });
    return ran ? result : kStopping;
}

std::string CPeerServer::SendDatagram(asio::ip::udp::socket& socket, const Bytes& datagram)
{
    std::string result = "ok";
    bool ran = RunOnPeer([&] {
        if (m_LastUdpSender.port() == 0) {
            result = "error no sender";
            return;
        }
        std::error_code error;
        socket.send_to(asio::buffer(datagram), m_LastUdpSender, 0, error);
        if (error) result = "error " + error.message();
    });
    return ran ? result : kStopping;
}

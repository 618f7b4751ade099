/*
 * Runs a loopback test peer: the TCP listeners, two UDP sockets, a port that refuses connections,
 * and a control acceptor, all driven by one io_context thread. Each accepted control connection
 * gets its own thread, which parses lines through m_Commands. Commands that touch connections,
 * listeners or the UDP sender are posted to the peer's thread through RunOnPeer and waited for,
 * while queries read m_Record under its own lock. The thread-local t_pChosen carries an "at"
 * line's choice into the nested line it runs. Stop ends the control threads before the peer's
 * thread, because their commands wait on it.
 */
#include "PeerServer.h"

#include "PeerConnection.h"
#include "PeerListener.h"
#include "RelayRequest.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// The relay listener, the control acceptor and every UDP socket bind here whatever tcpHost is.
const asio::ip::address kLoopback = asio::ip::make_address("127.0.0.1");
// The reply of a command that needed the peer's thread after it stopped.
const std::string kStopping = "error stopping";

using Argument = tagControlArgument;
using Values = ControlValues;

// Bounded to 0..0xFFFF, so the WORD casts in the rows below never cut a value short.
const Argument kMain = Argument::Number("MAIN", 0, 0xFFFF);
const Argument kSub = Argument::Number("SUB", 0, 0xFFFF);
const Argument kPayload = Argument::Payload("PAYLOAD");
const Argument kHex = Argument::Hex("HEX");
const Argument kIndex = Argument::Number("I", 0, CControlTable::kMaxCount);
// When MODE is left out the table supplies "whole".
const Argument kMode = Argument::Word("MODE", {"whole", "split", "corrupt"}).Optional("whole");

// The connection that an "at" line chose for the line it runs; null: the
// newest. Each control connection runs its lines on its own thread.
thread_local const std::string* t_pChosen = nullptr;

// What the record counts, by the name a line gives it.
const struct {
    const char* name;
    // Given a record whose lock the caller already holds, inside Read or a WaitFor condition.
    std::size_t (*count)(const CPeerRecord& record);
} kCounted[] = {
    {"connections", [](const CPeerRecord& r) { return r.connections.size(); }},
    {"packets", [](const CPeerRecord& r) { return r.packets.size(); }},
    {"handled", [](const CPeerRecord& r) { return r.handledPackets; }},
    {"closes", [](const CPeerRecord& r) { return r.closes.size(); }},
    {"faults", [](const CPeerRecord& r) { return r.faults.size(); }},
    {"relays", [](const CPeerRecord& r) { return r.relayRequests.size(); }},
    {"datagrams", [](const CPeerRecord& r) { return r.datagrams.size(); }},
};

// Builds the WHAT argument from kCounted, so the table rejects any other word, and a row added to
// kCounted serves both "wait" and "count".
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
    // Only for an unknown name, which What() keeps from reaching here.
    return 0;
}

SendMode ModeNamed(const std::string& name)
{
    // The MODE argument admits only the three words, so the fallback to Whole covers "whole".
    return name == "split" ? SendMode::Split : name == "corrupt" ? SendMode::Corrupt : SendMode::Whole;
}

// Values come as MAIN, SUB, PAYLOAD, the order of the udpsend rows. The length field counts head
// and payload: a 4-byte payload gives PACKET_HEAD_SIZE + 4. The head is copied as its in-memory
// bytes.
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

// For example main 1, sub 2, wire size 8 and no payload give "1 2 8 -".
std::string PacketText(const tagSeenPacket& packet)
{
    return std::to_string(packet.main) + " " + std::to_string(packet.sub) + " " + std::to_string(packet.wireSize) +
           " " + (packet.payload.empty() ? "-" : BytesText(packet.payload));
}

// "ok " and one item of what the record keeps, shown by format.
template <class Item, class Format>
std::string Recorded(CPeerRecord& record, std::vector<Item> CPeerRecord::*list, long long index, Format format)
{
    // Formats the item under the record's lock, so no other thread can grow the vector while it is
    // read. list picks which vector, and an index past its end gives the error reply.
    return record.Read([&](CPeerRecord& r) -> std::string {
        const std::vector<Item>& items = r.*list;
        return std::size_t(index) < items.size() ? "ok " + format(items[std::size_t(index)]) : "error no such record";
    });
}

bool IsNumber(const std::string& text)
{
    // Up to 10 digits keeps std::stoll in range. "newest" and places never pass, so Chosen and At
    // can tell ids from names.
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

CPeerServer::CPeerServer(tagPeerOptions options)
    : m_Options(std::move(options)), m_ControlAcceptor(m_Io), m_RefusedSocket(m_Io), m_UdpSocket(m_Io),
      m_OtherUdpSocket(m_Io), m_Conversation(m_Options.conversation)
{
    // Neither built-in listener has a factory, so their connections take the conversation named by
    // m_Conversation. Only the second one is a relay.
    m_Listeners.push_back(std::make_unique<CPeerListener>(m_Io, "tcp", nullptr, false));
    m_Listeners.push_back(std::make_unique<CPeerListener>(m_Io, "relay", nullptr, true));
    // Added now, so rows that servers add later through Commands() join these in the same table.
    AddTransportCommands();
}

void CPeerServer::AddListener(const std::string& place, ConversationFactory factory)
{
    // Rejected once the peer's thread runs, for a place already taken, or for an empty factory.
    if (m_Thread.joinable() || FindListener(place) != nullptr || !factory)
        throw std::logic_error("listener added twice, late or without a conversation: " + place);
    m_Listeners.push_back(std::make_unique<CPeerListener>(m_Io, place, std::move(factory), false));
}

// Does nothing when the peer never started or was already stopped.
CPeerServer::~CPeerServer() { Stop(); }

void CPeerServer::Start()
{
    asio::ip::address tcpHost = asio::ip::make_address(m_Options.tcpHost);
    // Checked before any socket is bound, so a bad host leaves nothing open.
    if (!tcpHost.is_loopback()) throw std::invalid_argument("not a loopback address: " + m_Options.tcpHost);
    auto accept = [this](CPeerListener& listener, asio::ip::tcp::socket socket) {
        OnAccept(listener, std::move(socket));
    };
    for (auto& listener : m_Listeners) {
        const std::string& place = listener->GetPlace();
        // Port choice: "tcp" takes tcpPort, "relay" takes relayPort, and a server's listener takes
        // 0, a free port.
        listener->Open(place == "relay" ? kLoopback : tcpHost,
                       place == "tcp" ? m_Options.tcpPort : place == "relay" ? m_Options.relayPort : 0, accept);
    }
    asio::ip::tcp::endpoint control(kLoopback, m_Options.controlPort);
    m_ControlAcceptor.open(control.protocol());
    // reuse_address lets a fixed control port be bound again while earlier connections to it
    // linger in TIME_WAIT.
    m_ControlAcceptor.set_option(asio::socket_base::reuse_address(true));
    m_ControlAcceptor.bind(control);
    m_ControlAcceptor.listen();
    // Bound but never listening: a connection to it is refused.
    m_RefusedSocket.open(asio::ip::tcp::v4());
    // Port 0 picks a free port, which RefusedPort reports.
    m_RefusedSocket.bind(asio::ip::tcp::endpoint(kLoopback, 0));
    m_UdpSocket.open(asio::ip::udp::v4());
    m_UdpSocket.bind(asio::ip::udp::endpoint(kLoopback, m_Options.udpPort));
    m_OtherUdpSocket.open(asio::ip::udp::v4());
    // A second socket on its own free port, the source of "udpsend-other".
    m_OtherUdpSocket.bind(asio::ip::udp::endpoint(kLoopback, 0));

    // Queued before the thread runs: they start once m_Io.run begins and keep it busy until Stop.
    AcceptControl();
    ReceiveDatagram();
    {
        std::lock_guard lock(m_ControlMutex);
        // Set before the peer's thread starts, so any control connection it accepts finds the peer
        // serving.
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
        // A second Stop, such as the destructor's after an explicit one, returns here.
        if (!m_bServing) return;
        m_bServing = false;
        // Blocked reads end; writes fail.
        for (auto& socket : m_ControlSockets) ::shutdown(socket->native_handle(), SHUT_RDWR);
        // Taken under the lock that AcceptControl also holds, so no thread can be added after
        // this.
        controls.swap(m_ControlThreads);
    }
    // RunOnPeer waiters wake, see m_bServing false and give up.
    m_ControlChanged.notify_all();
    // Frees control threads blocked in "wait".
    m_Record.EndWaits();
    for (auto& thread : controls) thread.join();
    // Handlers still queued are dropped; a RunOnPeer call left behind is kept alive by its shared
    // pointer.
    m_Io.stop();
    if (m_Thread.joinable()) m_Thread.join();
    // Closed only after the thread is joined, so no handler still uses a listener.
    for (auto& listener : m_Listeners) listener->Close();
    std::error_code ignored;
    m_ControlAcceptor.close(ignored);
}

// Runs on the peer's thread. Only relay listeners get a router. A listener with a factory makes
// its own conversation; the others take the one m_Conversation names.
void CPeerServer::OnAccept(CPeerListener& listener, asio::ip::tcp::socket socket)
{
    CPeerConnection::RelayRouter router;
    if (listener.IsRelay())
        router = [this](CPeerConnection& connection, const tagRelayRequest& request) { RouteRelay(connection, request); };
    auto conversation = listener.HasConversation() ? listener.NewConversation() : m_Conversations.Create(m_Conversation);
    auto connection = std::make_shared<CPeerConnection>(std::move(socket), listener.GetPlace(), listener.IsRelay(),
                                                        m_nNextConnection++, m_Record, std::move(conversation),
                                                        std::move(router));
    // Kept after they close, until "reset"; Chosen skips closed ones.
    m_Connections.push_back(connection);
    connection->Start();
}

// A relayed connection to one of the servers' listeners talks as a direct
// one would; one to any other target keeps the conversation it has.
void CPeerServer::RouteRelay(CPeerConnection& connection, const tagRelayRequest& request)
{
    // The request's address is matched against each listener's IPv4 address turned into network
    // order, as ListenerAddress gives it. Only listeners with their own conversation qualify, so
    // "tcp" and "relay" never match. With no match the connection keeps its conversation.
    const DWORD address = request.dwTargetAddr;
    const WORD port = request.wTargetPort;
    for (auto& listener : m_Listeners) {
        if (!listener->HasConversation() || listener->Port() != port) continue;
        const asio::ip::address_v4 own = listener->Endpoint().address().to_v4();
        if (htonl(own.to_uint()) != address) continue;
        connection.Route(listener->GetPlace(), listener->NewConversation());
        return;
    }
}

CPeerListener* CPeerServer::FindListener(const std::string& place) const
{
    // The first listener with that place; AddListener keeps places unique.
    for (const auto& listener : m_Listeners)
        if (listener->GetPlace() == place) return listener.get();
    return nullptr;
}

unsigned short CPeerServer::ListenerPort(const std::string& place) const
{
    const CPeerListener* listener = FindListener(place);
    return listener != nullptr ? listener->Port() : 0;
}

DWORD CPeerServer::ListenerAddress() const
{
    return htonl(asio::ip::make_address_v4(m_Options.tcpHost).to_uint());
}

std::vector<std::pair<std::string, unsigned short>> CPeerServer::ListenerPorts() const
{
    std::vector<std::pair<std::string, unsigned short>> ports;
    // In m_Listeners order: "tcp", "relay", then the servers' listeners as added.
    for (const auto& listener : m_Listeners) ports.emplace_back(listener->GetPlace(), listener->Port());
    return ports;
}

void CPeerServer::AcceptControl()
{
    // The handler runs on the peer's thread. An error, such as the acceptor closing, ends the
    // accept loop.
    m_ControlAcceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error) return;
        auto shared = std::make_shared<asio::ip::tcp::socket>(std::move(socket));
        {
            // A connection that comes while the peer stops is closed unserved.
            std::lock_guard lock(m_ControlMutex);
            // Returning without re-arming drops the only reference to the socket, which closes it.
            if (!m_bServing) return;
            m_ControlSockets.push_back(shared);
            // The socket is held in m_ControlSockets as well, so Stop can shut it down under this
            // thread's blocked read.
            m_ControlThreads.emplace_back([this, shared] { ServeControl(*shared); });
        }
        AcceptControl();
    });
}

void CPeerServer::ServeControl(asio::ip::tcp::socket& socket)
{
    asio::streambuf input;
    std::error_code error;
    // Blocking I/O on the control thread. It ends when a read fails, which Stop's shutdown causes,
    // or when a reply cannot be written.
    while (asio::read_until(socket, input, '\n', error) != 0 && !error) {
        // getline takes only up to the first newline. Later lines stay in input, and read_until
        // returns at once while one is buffered.
        std::istream stream(&input);
        std::string line;
        std::getline(stream, line);
        // Lines ending in CRLF are run as if they ended in LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string reply = Execute(line) + "\n";
        asio::write(socket, asio::buffer(reply), error);
        if (error) break;
    }
}

void CPeerServer::ReceiveDatagram()
{
    // The receive writes m_UdpSender. It is copied to m_LastUdpSender only on success, and the
    // send commands reply to that copy.
    m_UdpSocket.async_receive_from(asio::buffer(m_cbDatagram), m_UdpSender, [this](std::error_code error, size_t count) {
        // Closing the socket aborts the receive and ends the loop; any other error just re-arms
        // it.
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
    // work points into the caller's frame. That is valid only while the caller waits, which is why
    // the caller clears it before leaving.
    auto call = std::make_shared<tagPeerCall>(tagPeerCall{&work});
    asio::post(m_Io, [this, call] {
        // Under the lock: the caller cannot give up while its work runs.
        std::lock_guard lock(m_ControlMutex);
        // Null when the caller already gave up because the peer stopped.
        if (call->work == nullptr) return;
        (*call->work)();
        call->done = true;
        m_ControlChanged.notify_all();
    });
    std::unique_lock lock(m_ControlMutex);
    // Returns at once, false, when the peer never started, since m_bServing is still false.
    m_ControlChanged.wait(lock, [&] { return call->done || !m_bServing; });
    // Cleared under the lock, so a handler that runs later finds no work.
    call->work = nullptr;
    return call->done;
}

// On the peer's thread: the open connection that choice names.
std::shared_ptr<CPeerConnection> CPeerServer::Chosen(const std::string& choice)
{
    // Searches newest first. A number matches an id and any other word matches a place, so "tcp"
    // picks the newest open connection on that listener. "newest" takes the first open one, and
    // null means no open connection matches.
    const bool byNumber = IsNumber(choice);
    const long long number = byNumber ? std::stoll(choice) : 0;
    for (auto it = m_Connections.rbegin(); it != m_Connections.rend(); ++it) {
        CPeerConnection& connection = **it;
        if (!connection.IsOpen()) continue;
        if (choice == "newest" || (byNumber ? connection.GetId() == number : connection.GetPlace() == choice)) return *it;
    }
    return nullptr;
}

// Also reached again from At for the line it wraps.
std::string CPeerServer::Execute(const std::string& line) { return m_Commands.Execute(line); }

// Each row reads v in the order of its argument list.
void CPeerServer::AddTransportCommands()
{
    m_Commands.Add({"reset", {}, [this](const Values&) { return Reset(); }});
    m_Commands.Add({"conversation", {Argument::Word("NAME")},
                    [this](const Values& v) { return ChooseConversation(v[0].text); }});
    // Enciphered sends need the key, while "raw" below does not.
    m_Commands.Add({"send", {kMain, kSub, kPayload, kMode}, [this](const Values& v) {
        return OnChosen([&](CPeerConnection& c) {
            c.SendPacket(WORD(v[0].number), WORD(v[1].number), v[2].bytes, ModeNamed(v[3].text));
        }, true);
    }});
    m_Commands.Add({"batch", {Argument::Number("N", 1, CControlTable::kMaxCount), kMain, kSub, kPayload},
                    [this](const Values& v) {
        return OnChosen([&](CPeerConnection& c) {
            c.SendBatch(int(v[0].number), WORD(v[1].number), WORD(v[2].number), v[3].bytes);
        }, true);
    }});
    m_Commands.Add({"raw", {kHex}, [this](const Values& v) {
        return OnChosen([&](CPeerConnection& c) { c.SendRaw(v[0].bytes); });
    }});
    m_Commands.Add({"close", {}, [this](const Values&) { return OnChosen([](CPeerConnection& c) { c.Close(); }); }});
    m_Commands.Add({"stall", {}, [this](const Values&) { return OnChosen([](CPeerConnection& c) { c.Stall(true); }); }});
    m_Commands.Add({"resume", {}, [this](const Values&) { return OnChosen([](CPeerConnection& c) { c.Stall(false); }); }});
    m_Commands.Add({"udpsend", {kMain, kSub, kPayload},
                    [this](const Values& v) { return SendDatagram(m_UdpSocket, Datagram(v)); }});
    m_Commands.Add({"udpsend-other", {kMain, kSub, kPayload},
                    [this](const Values& v) { return SendDatagram(m_OtherUdpSocket, Datagram(v)); }});
    m_Commands.Add({"udpraw", {kHex}, [this](const Values& v) { return SendDatagram(m_UdpSocket, v[0].bytes); }});
    m_Commands.Add({"wait",
                    {What(), Argument::Number("N", 0, CControlTable::kMaxCount),
                     Argument::Number("MS", 0, CControlTable::kMaxCount)},
                    [this](const Values& v) {
        // The condition is "at least N", so N 0 answers "ok" at once, and MS 0 checks just once.
        auto reached = [&](CPeerRecord& r) { return CountOf(v[0].text, r) >= std::size_t(v[1].number); };
        // After EndWaits this gives "timeout" unless the count was already reached.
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
    m_Commands.Add({"connection", {kIndex}, [this](const Values& v) {
        return Recorded(m_Record, &CPeerRecord::connections, v[0].number, [](const tagSeenConnection& c) {
            return std::to_string(c.id) + " " + c.place + (c.relayed ? " relay" : " direct");
        });
    }});
    // LINE takes the rest of the line, so it can hold another command with arguments, or another
    // "at".
    m_Commands.Add({"at", {Argument::Word("CONNECTION"), Argument::Text("LINE")},
                    [this](const Values& v) { return At(v[0].text, v[1].text); }});
    m_Commands.Add({"refuse", {Argument::Word("PLACE"), Argument::Word("", {"on", "off"})},
                    [this](const Values& v) { return Refuse(v[0].text, v[1].text == "on"); }});
    m_Commands.Add({"ports", {}, [this](const Values&) {
        std::string ports = "ok tcp=" + std::to_string(TcpPort()) + " relay=" + std::to_string(RelayPort()) +
                            " udp=" + std::to_string(UdpPort()) + " refused=" + std::to_string(RefusedPort()) +
                            " control=" + std::to_string(ControlPort());
        // The built-in listeners are already reported under their own names above.
        for (const auto& [place, port] : ListenerPorts())
            if (place != "tcp" && place != "relay") ports += " " + place + "=" + std::to_string(port);
        return ports;
    }});
}

std::string CPeerServer::Reset()
{
    // Closing and forgetting the connections, reopening every listener and restoring the default
    // conversation all happen on the peer's thread. Connection ids are not reset.
    bool ran = RunOnPeer([&] {
        for (auto& connection : m_Connections) connection->Close();
        m_Connections.clear();
        for (auto& listener : m_Listeners) listener->Refuse(false);
        m_Conversation = m_Options.conversation;
    });
    if (!ran) return kStopping;
    // The record is cleared only when the peer's work ran.
    m_Record.Clear();
    return "ok";
}

std::string CPeerServer::ChooseConversation(const std::string& name)
{
    // An unknown name is refused before anything is posted.
    if (!m_Conversations.Has(name)) return "error unknown conversation";
    const std::string choice = t_pChosen != nullptr ? *t_pChosen : "newest";
    bool ran = RunOnPeer([&] {
        m_Conversation = name;
        // The name becomes the default for later connections even when no open connection is
        // chosen, and the reply is still "ok".
        if (auto connection = Chosen(choice)) connection->SetConversation(m_Conversations.Create(name));
    });
    return ran ? "ok" : kStopping;
}

std::string CPeerServer::At(const std::string& choice, const std::string& line)
{
    // A place must belong to an existing listener; a number is only checked when a command looks
    // it up.
    if (choice != "newest" && !IsNumber(choice) && FindListener(choice) == nullptr)
        return "error usage: at CONNECTION LINE: CONNECTION must be a number, newest or a place";
    // The outer choice is restored afterwards. For "at 3 at tcp close", close runs with "tcp"
    // chosen and then 3 is chosen again. Being thread-local, the choice never reaches other
    // control threads.
    const std::string* outer = t_pChosen;
    t_pChosen = &choice;
    std::string reply = Execute(line);
    t_pChosen = outer;
    return reply;
}

std::string CPeerServer::Refuse(const std::string& place, bool refuse)
{
    // Looked up on the control thread, since listeners are only added before Start.
    CPeerListener* listener = FindListener(place);
    if (listener == nullptr) return "error unknown place";
    return RunOnPeer([&] { listener->Refuse(refuse); }) ? "ok" : kStopping;
}

std::string CPeerServer::OnChosen(const std::function<void(CPeerConnection&)>& work, bool needKey)
{
    // Copied into a local here, because the work runs on another thread.
    const std::string choice = t_pChosen != nullptr ? *t_pChosen : "newest";
    std::string result = "error no connection";
    // The lambda writes result on the peer's thread. The reference stays valid because RunOnPeer
    // waits, and the value is read only when the work ran.
    bool ran = RunOnPeer([&] {
        auto connection = Chosen(choice);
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
        // A port of 0 means no datagram has arrived yet to reply to.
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

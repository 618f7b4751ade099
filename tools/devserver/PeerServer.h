#pragma once
// The platform peer's transport on loopback: the TCP server (direct and
// relay), UDP, a port that refuses connections, and the control channel
// through which a test scripts the peer and asks what it saw.
//
// Control channel: one command a line, one reply line ("ok ..." or
// "error ..."), through a table of commands (ControlTable.h) that checks each
// line's arguments first. A scenario file holds the same lines, run at start.
//   reset                              close connections, listen everywhere,
//                                      forget what was seen
//   conversation NAME                  what answers packets (echo, silent, ...)
//                                      on the chosen connection and on those
//                                      that come later to a listener without
//                                      a conversation of its own
//   send MAIN SUB PAYLOAD [MODE]       one packet on the chosen connection,
//                                      once its first packet brought the key
//                                      ("error no key yet" before); MODE whole,
//                                      split (two writes) or corrupt
//   batch N MAIN SUB PAYLOAD           N packets in one write (payload led by
//                                      its index)
//   raw HEX                            bytes as they stand (bad headers)
//   close                              close the chosen connection after what
//                                      was queued for it
//   stall | resume                     stop or restart reading the chosen
//                                      connection (the client's sends back up)
//   at CONNECTION LINE                 LINE with CONNECTION chosen: a
//                                      connection's number, "newest", or a
//                                      PLACE for its newest open connection;
//                                      without "at" the newest is chosen
//   refuse PLACE on|off                the listener refuses connections (as a
//                                      port where nothing listens) or takes
//                                      them again, on the same port
//   udpsend MAIN SUB PAYLOAD           a datagram to the last UDP sender
//   udpsend-other MAIN SUB PAYLOAD     the same from another port
//   udpraw HEX                         a datagram of these bytes to the last sender
//   wait WHAT N MS                     until N of WHAT were seen: "ok" or "timeout"
//   count WHAT                         "ok N"
//   packet I | relay I | datagram I    "ok MAIN SUB WIRESIZE HEX" | "ok HEX" | "ok HEX"
//   connection I                       "ok NUMBER PLACE direct|relay"
//   fault I                            "ok CONNECTION WHY"
//   ports                              "ok tcp=N relay=N udp=N refused=N
//                                      control=N" and PLACE=N of each other
//                                      listener
//   login ...                          the login server's scenario and what it
//                                      saw (LoginConversation.h); other servers
//                                      add their rows the same way
//   gamelist ...                       the game list that follows a logon
//                                      (LoginConversation.h, DemoList.h)
//   room ...                           the room servers (RoomServer.h)
// PLACE names a listener: "tcp" (the login server's port), "relay", or one
// that a server added ("room:8"); a relayed connection takes the place of the
// listener its request names. WHAT is connections, packets, handled (packets
// whose conversation has answered them), closes (by the client), faults, relays
// or datagrams. PAYLOAD is "-" (empty), "fill:N" (N
// bytes, byte i = i * 7 + 3, N up to 65535) or "hex:HEX". MAIN and SUB are 0
// to 65535; N, I and MS are 0 to 2147483647 (N of batch from 1).

#include "Conversation.h"
#include "ControlTable.h"
#include "PeerRecord.h"

#include <asio.hpp>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CPeerConnection;
class CPeerListener;
struct tagRelayRequest;

struct tagPeerOptions {
    unsigned short tcpPort = 0;  // 0: any free port
    // The direct TCP server's address, and every listener's a server adds: a
    // client that connects to a fixed port is given an address of its own in
    // 127/8. Only loopback is taken.
    std::string tcpHost = "127.0.0.1";
    unsigned short relayPort = 0;
    unsigned short udpPort = 0;
    unsigned short controlPort = 0;
    std::string conversation = "echo";
};

class CPeerServer {
public:
    explicit CPeerServer(tagPeerOptions options);
    ~CPeerServer();
    CPeerServer(const CPeerServer&) = delete;
    CPeerServer& operator=(const CPeerServer&) = delete;

    CConversationRegistry& Conversations() { return m_Conversations; }
    // The servers add their control rows here before Start.
    CControlTable& Commands() { return m_Commands; }
    // A listener of a server's own on the TCP server's address, bound at
    // Start on a free port, whose connections talk with the conversations
    // factory makes. place names it ("room:8"): on the control channel, in
    // "ports" and, in capitals with '_' for ':', in the ports file
    // (HUB_PEER_ROOM_8). Added before Start.
    void AddListener(const std::string& place, ConversationFactory factory);
    // Binds every port and starts the peer's thread.
    void Start();
    // Ends the control connections first, and with them any command under
    // way (without its reply: one that waits on the peer's thread or on the
    // record gives up), then the peer's thread.
    void Stop();
    std::string Execute(const std::string& line);
    // Runs work on the peer's thread on the connection the control line chose
    // ("at", else the newest open one): "ok", or "error no connection", or
    // with needKey "error no key yet" while the client's first packet has not
    // brought the key (work that enciphers waits for it, as the servers do),
    // or "error stopping" when the peer stopped before the work ran.
    std::string OnChosen(const std::function<void(CPeerConnection&)>& work, bool needKey = false);

    unsigned short TcpPort() const { return ListenerPort("tcp"); }
    unsigned short RelayPort() const { return ListenerPort("relay"); }
    unsigned short UdpPort() const { return m_UdpSocket.local_endpoint().port(); }
    unsigned short RefusedPort() const { return m_RefusedSocket.local_endpoint().port(); }
    unsigned short ControlPort() const { return m_ControlAcceptor.local_endpoint().port(); }
    // 0 for a place without a listener; valid after Start.
    unsigned short ListenerPort(const std::string& place) const;
    // The listeners' address (the TCP server's) as a server record carries
    // it: the IPv4 address in network byte order.
    DWORD ListenerAddress() const;
    // Every listener's place and port, "tcp" and "relay" first.
    std::vector<std::pair<std::string, unsigned short>> ListenerPorts() const;

private:
    void OnAccept(CPeerListener& listener, asio::ip::tcp::socket socket);
    void RouteRelay(CPeerConnection& connection, const tagRelayRequest& request);
    void AcceptControl();
    void ReceiveDatagram();
    void ServeControl(asio::ip::tcp::socket& socket);
    // Runs work on the peer's thread and waits for it; false, with the work
    // dropped, when the peer stops (or never started) before it ran.
    bool RunOnPeer(const std::function<void()>& work);
    CPeerListener* FindListener(const std::string& place) const;
    std::shared_ptr<CPeerConnection> Chosen(const std::string& choice);
    void AddTransportCommands();
    std::string Reset();
    std::string ChooseConversation(const std::string& name);
    std::string At(const std::string& choice, const std::string& line);
    std::string Refuse(const std::string& place, bool refuse);
    // To the last UDP sender.
    std::string SendDatagram(asio::ip::udp::socket& socket, const Bytes& datagram);

    tagPeerOptions m_Options;
    CConversationRegistry m_Conversations;
    CControlTable m_Commands;
    CPeerRecord m_Record;
    asio::io_context m_Io;
    std::vector<std::unique_ptr<CPeerListener>> m_Listeners;  // "tcp", "relay", then the servers'
    asio::ip::tcp::acceptor m_ControlAcceptor;
    asio::ip::tcp::socket m_RefusedSocket;
    asio::ip::udp::socket m_UdpSocket;
    asio::ip::udp::socket m_OtherUdpSocket;
    asio::ip::udp::endpoint m_UdpSender;
    asio::ip::udp::endpoint m_LastUdpSender;
    BYTE m_cbDatagram[65536];
    std::vector<std::shared_ptr<CPeerConnection>> m_Connections;  // peer's thread only
    std::string m_Conversation;                                   // peer's thread only
    int m_nNextConnection = 1;
    std::thread m_Thread;
    // Under m_ControlMutex: the control connections, whether the peer serves
    // (set by Start, cleared first thing by Stop), and the end of work that a
    // control thread posted (m_ControlChanged).
    std::mutex m_ControlMutex;
    std::condition_variable m_ControlChanged;
    std::vector<std::thread> m_ControlThreads;
    std::vector<std::shared_ptr<asio::ip::tcp::socket>> m_ControlSockets;
    bool m_bServing = false;
};

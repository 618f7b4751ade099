#pragma once
// The version server of the lobby's start-up check: the version list
// "verify.xml" on the peer's HTTP server (through the update server, whose
// "update file verify.xml MODE" rows make it misbehave) and the UDP
// fallback on a port of its own. The list is kept as readable rows and
// written out as XML for each request; the UDP reply carries the same items
// as 64-byte records. Every query is recorded.
//
// Control rows:
//   version item NAME KEY SIZE    one more listed file (SIZE as written)
//   version pad N                 N bytes of comment inside the list (a long list)
//   version clear                 no items, no padding: an empty list
//   version off                   no list at all: /verify.xml from the folder or 404
//   version udp MODE [K]          how a query is answered:
//     records        the first K items (K 0 to 63, the most a datagram holds; 63 when left out)
//     silent         nothing
//     badsize        a payload of 100 bytes
//     badhead        a datagram whose header has the wrong mark
//     other          the records, from another port
//   version queries               "ok N": queries seen
//   version query I               "ok MAIN SUB CODE DNSHEX" of query I
//   version wait N MS             until N queries were seen: "ok" or "timeout"
//   version closed-port           "ok PORT": a UDP port that nothing listens on
//   version reset                 an empty list, answer records, nothing seen

#include "ControlTable.h"
#include "UpdateServer.h"

#include <asio.hpp>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CVersionServer {
public:
    explicit CVersionServer(CUpdateServer& http);
    ~CVersionServer();
    CVersionServer(const CVersionServer&) = delete;
    CVersionServer& operator=(const CVersionServer&) = delete;

    void Register(CControlTable& commands);
    void Start();
    void Stop();
    unsigned short UdpPort() const { return m_nPort; }

    struct tagItem {
        std::string name, key, size;
    };
    // The list as the HTTP server answers it.
    static std::string ListXml(const std::vector<tagItem>& items, std::size_t padding);
    // The reply's payload: 64-byte records of the items.
    static Bytes Records(const std::vector<tagItem>& items, std::size_t count);

private:
    void ReceiveLoop();
    std::string Reset();

    CUpdateServer& m_Http;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bListed = true;
    std::vector<tagItem> m_Items;
    std::size_t m_nPadding = 0;
    std::string m_strMode = "records";
    long long m_nCount = 63;  // as many as a datagram holds
    std::vector<Bytes> m_Queries;
    asio::io_context m_Io;
    asio::ip::udp::socket m_Socket;
    asio::ip::udp::socket m_OtherSocket;
    unsigned short m_nPort = 0;
    bool m_bStopping = false;
    std::thread m_Thread;
};

#pragma once
// The peer's one HTTP server: the version list and the update files of a
// release folder at "/<name>" (query ignored), and a folder named over the
// control channel, with every request recorded. It speaks HTTP/1.0 with
// byte-level control so that each file can misbehave as networks and
// servers do. It listens on a port of its own on the peer's loopback host
// (written "address:port" into a test nexusEx.dat's host names) and, when
// told, on further loopback addresses (port 80 for the address fields).
//
// Control rows:
//   update folder PATH                 serve this folder (the release's tree)
//   update file NAME MODE [N] [TIMES]  how NAME is answered, for its next TIMES
//                                      requests (0, the default: from now on):
//     normal         the file
//     status N       status N with a short text body
//     html1 | html2  status 200 with an HTML page ("<html>" / "<!DOCTYPE HTML PUBLIC")
//     nolength       the file without Content-Length, ended by closing
//     empty          Content-Length 0, no body
//     short N        the right Content-Length, only N bytes, then closed
//     longer N       a Content-Length N bytes above the file, the file, closed
//     shorter N      a Content-Length N bytes below the file, the whole file
//     stall N        N bytes of the file, then nothing until "update release"
//     badmd5         the file with its first byte changed
//     redirect-same  302 to /NAME?again on this server, which answers normally
//     redirect-other N  302 to the same name on this host's port N
//     redirect-loop  302 to itself, for ever
//     slow N         the file in chunks of N bytes, 20 ms apart
//     bytes N        status 200 with a body of N bytes ('x')
//     badxml         status 200 with a version list that does not parse
//     silent         no answer until "update release"
//     close          the connection closed at once, without an answer
//   update release                     lets every stalled answer go on
//   update listen ADDRESS PORT         also serve on a loopback address
//   update requests                    "ok N": requests seen
//   update request I                   "ok HOST PATH" of request I
//   update wait N MS                   until N requests were seen: "ok" or "timeout"
//   update reset                       normal answers again, nothing seen

#include "ControlTable.h"

#include <asio.hpp>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CUpdateServer {
public:
    explicit CUpdateServer(std::string host);
    ~CUpdateServer();
    CUpdateServer(const CUpdateServer&) = delete;
    CUpdateServer& operator=(const CUpdateServer&) = delete;

    void Register(CControlTable& commands);
    // Bytes served under a name before the folder is asked (the version
    // list); false when the provider has nothing for the name.
    using Provider = std::function<bool(const std::string& name, std::string& bytes)>;
    void SetProvider(Provider provider);
    void Start();
    void Stop();
    unsigned short Port() const { return m_nPort; }

    struct tagScenario {
        std::string mode = "normal";
        long long number = 0;
        long long times = 0;  // requests left to answer so; 0 for all
    };

private:
    struct tagRequest {
        std::string host;
        std::string path;
    };

    std::string Listen(const std::string& address, unsigned short port);
    void AcceptLoop(std::shared_ptr<asio::ip::tcp::acceptor> acceptor);
    void Serve(std::shared_ptr<asio::ip::tcp::socket> socket);
    // release: the count of releases when the request was recorded.
    void Answer(asio::ip::tcp::socket& socket, const std::string& name, const std::string& query, long long release);
    tagScenario ScenarioOf(const std::string& name);
    // Until a release after the one counted; false once the server stops.
    bool WaitForRelease(long long after);
    bool Sleep(int milliseconds);
    std::string Wait(std::size_t count, long long milliseconds);

    std::string m_strHost;
    unsigned short m_nPort = 0;
    asio::io_context m_Io;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::string m_strFolder;
    Provider m_Provider;
    std::map<std::string, tagScenario> m_Scenarios;
    std::vector<tagRequest> m_Requests;
    long long m_nReleases = 0;
    bool m_bStopping = false;
    std::vector<std::shared_ptr<asio::ip::tcp::acceptor>> m_Acceptors;
    std::vector<std::shared_ptr<asio::ip::tcp::socket>> m_Sockets;
    std::vector<std::thread> m_Threads;
};

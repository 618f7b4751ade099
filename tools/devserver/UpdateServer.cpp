/*
 * Serves HTTP/1.0 on loopback with blocking asio sockets, using one thread per acceptor and one
 * per connection. Listen opens acceptors, AcceptLoop hands each connection to Serve, Serve reads
 * and records the request head, and Answer replies according to the scenario that Register's
 * control rows set for the name. Folder, provider, scenarios, requests, release count, stopping
 * flag and the acceptor, socket and thread lists are all guarded by m_Mutex. m_Changed wakes
 * waiters on a new request, a release and a stop. Start must run before Port reports a port, and
 * Stop, also run by the destructor, wakes and joins every thread.
 */
#include "UpdateServer.h"

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using asio::ip::tcp;

bool SendAll(tcp::socket& socket, const std::string& bytes)
{
    asio::error_code error;
    asio::write(socket, asio::buffer(bytes), error);
    // asio::write returns only once the whole buffer is sent or an error occurs, so false means
    // the peer may have received part of it.
    return !error;
}

std::string Head(int status, const char* reason, long long length, const std::string& extra = "")
{
    std::string head = "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\n" + extra;
    // A negative length omits Content-Length, which nolength uses so that the body ends when the
    // connection closes.
    if (length >= 0) head += "Content-Length: " + std::to_string(length) + "\r\n";
    return head + "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
}

// Plain names only: the folder is served, never what lies beside it.
bool IsServedName(const std::string& name)
{
    // Refusing a leading dot rules out "." and "..". With only letters, digits, dots, underscores
    // and dashes allowed, no slash can reach beyond the folder.
    if (name.empty() || name[0] == '.' || name.size() > 255) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

CUpdateServer::CUpdateServer(std::string host) : m_strHost(std::move(host)) {}

CUpdateServer::~CUpdateServer()
{
    Stop();
}

void CUpdateServer::Register(CControlTable& commands)
{
    using Argument = tagControlArgument;
    using Values = ControlValues;
    commands.Add({"update folder", {Argument::Text("PATH")}, [this](const Values& v) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      m_strFolder = v[0].text;
                      return std::string("ok");
                  }});
    commands.Add({"update file",
                  {Argument::Word("NAME"),
                   Argument::Word("", {"normal", "status", "html1", "html2", "nolength", "empty", "short", "longer",
                                       "shorter", "stall", "badmd5", "redirect-same", "redirect-other",
                                       "redirect-loop", "slow", "bytes", "badxml", "silent", "close"}),
                   Argument::Number("N", 0, 0x7FFFFFFF).Optional("0"),
                   Argument::Number("TIMES", 0, 0x7FFFFFFF).Optional("0")},
                  [this](const Values& v) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      // This replaces any earlier scenario for the name. N and TIMES default to 0.
                      m_Scenarios[v[0].text] = tagScenario{v[1].text, v[2].number, v[3].number};
                      return std::string("ok");
                  }});
    commands.Add({"update release", {}, [this](const Values&) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      // A counter rather than a flag is used so that each stalled answer waits for
                      // a release after its own request; a release sent before the request does
                      // not free it.
                      ++m_nReleases;
                      m_Changed.notify_all();
                      return std::string("ok");
                  }});
    commands.Add({"update listen", {Argument::Word("ADDRESS"), Argument::Number("PORT", 0, 65535)},
                  [this](const Values& v) { return Listen(v[0].text, static_cast<unsigned short>(v[1].number)); }});
    commands.Add({"update requests", {}, [this](const Values&) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      return "ok " + std::to_string(m_Requests.size());
                  }});
    commands.Add({"update request", {Argument::Number("I", 0, CControlTable::kMaxCount)}, [this](const Values& v) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      std::size_t i = std::size_t(v[0].number);
                      if (i >= m_Requests.size()) return std::string("error no such request");
                      return "ok " + m_Requests[i].host + " " + m_Requests[i].path;
                  }});
    commands.Add({"update wait", {Argument::Number("N", 0, CControlTable::kMaxCount), Argument::Number("MS", 0, CControlTable::kMaxCount)},
                  [this](const Values& v) { return Wait(std::size_t(v[0].number), v[1].number); }});
    commands.Add({"update reset", {}, [this](const Values&) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      m_Scenarios.clear();
                      m_Requests.clear();
                      ++m_nReleases;  // whatever still stalls goes on
                      m_Changed.notify_all();
                      return std::string("ok");
                  }});
}

void CUpdateServer::SetProvider(Provider provider)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Provider = std::move(provider);
}

void CUpdateServer::Start()
{
    // Port 0 lets the system choose. The first such listen records the chosen port in m_nPort.
    std::string reply = Listen(m_strHost, 0);
    if (reply.rfind("ok", 0) != 0) throw std::runtime_error("update server: " + reply);
}

std::string CUpdateServer::Listen(const std::string& address, unsigned short port)
{
    asio::error_code error;
    asio::ip::address ip = asio::ip::make_address(address, error);
    // An unparsable address, IPv6, and any address off loopback are all refused.
    if (error || !ip.is_v4() || !ip.is_loopback()) return "error only loopback addresses";
    auto acceptor = std::make_shared<tcp::acceptor>(m_Io);
    tcp::endpoint endpoint(ip, port);
    acceptor->open(endpoint.protocol(), error);
    if (!error) acceptor->set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor->bind(endpoint, error);
    if (!error) acceptor->listen(asio::socket_base::max_listen_connections, error);
    if (error) return "error " + error.message();
    std::lock_guard<std::mutex> lock(m_Mutex);
    // This is checked under the lock so that no acceptor joins the list once Stop has begun
    // closing it.
    if (m_bStopping) return "error stopping";
    if (port == 0 && m_nPort == 0) m_nPort = acceptor->local_endpoint().port();
    m_Acceptors.push_back(acceptor);
    // The thread holds its own shared_ptr, so the acceptor lives as long as its loop.
    m_Threads.emplace_back([this, acceptor] { AcceptLoop(acceptor); });
    return "ok " + std::to_string(acceptor->local_endpoint().port());
}

void CUpdateServer::AcceptLoop(std::shared_ptr<tcp::acceptor> acceptor)
{
    for (;;) {
        auto socket = std::make_shared<tcp::socket>(m_Io);
        asio::error_code error;
        acceptor->accept(*socket, error);
        // The lock is taken only after accept returns. Once Stop's shutdown makes accept fail, the
        // loop ends through m_bStopping; any other accept error is retried.
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bStopping) return;
        if (error) continue;
        m_Sockets.push_back(socket);
        m_Threads.emplace_back([this, socket] { Serve(socket); });
    }
}

void CUpdateServer::Serve(std::shared_ptr<tcp::socket> socket)
{
    // The request head, at most 8 KiB.
    std::string head;
    char buffer[1024];
    asio::error_code error;
    // The loop reads until the blank line or until 8192 bytes, and any body bytes read along the
    // way are ignored. A read error drops the connection with no reply and no record.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192) {
        std::size_t read = socket->read_some(asio::buffer(buffer), error);
        if (error) return;
        head.append(buffer, read);
    }
    std::istringstream lines(head);
    std::string method, target, version;
    // Fields missing from the request line stay empty.
    lines >> method >> target >> version;
    std::string host;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the "Host:" and "host:" spellings match. The value starts at the first character
        // after the colon that is not a space.
        if (line.size() > 5 && (line.compare(0, 5, "Host:") == 0 || line.compare(0, 5, "host:") == 0))
            host = line.substr(line.find_first_not_of(' ', 5));
    }
    long long release = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back({host.empty() ? "-" : host, target.empty() ? "-" : target});
        // The release count is taken in the same lock as the record. A test that waits for the
        // request and then sends a release therefore always frees it.
        release = m_nReleases;
        m_Changed.notify_all();
    }
    // For example, "/list.xml?again" splits into path "/list.xml" and query "again".
    std::string path = target.substr(0, target.find('?'));
    std::string query = target.size() > path.size() ? target.substr(path.size() + 1) : "";
    if (method != "GET" || path.empty() || path[0] != '/') {
        SendAll(*socket, Head(400, "Bad Request", 0));
    } else {
        Answer(*socket, path.substr(1), query, release);
    }
    // This closes the connection for every mode, which is how close and nolength end their
    // answers.
    socket->shutdown(tcp::socket::shutdown_both, error);
}

CUpdateServer::tagScenario CUpdateServer::ScenarioOf(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Scenarios.find(name);
    if (found == m_Scenarios.end()) return tagScenario{};
    tagScenario scenario = found->second;
    // times counts down, and the entry is erased when it reaches zero; an entry with times 0
    // stays. With times 2, the first two requests get the mode and the third is answered normally.
    if (scenario.times > 0 && --found->second.times == 0) m_Scenarios.erase(found);
    return scenario;
}

bool CUpdateServer::WaitForRelease(long long after)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Waking on stop keeps a silent or stalled answer from blocking Stop's join.
    m_Changed.wait(lock, [&] { return m_nReleases > after || m_bStopping; });
    return !m_bStopping;
}

bool CUpdateServer::Sleep(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The predicate is true only on stop, so the negation makes the slow loop end early when the
    // server stops.
    return !m_Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_bStopping; });
}

void CUpdateServer::Answer(tcp::socket& socket, const std::string& name, const std::string& query, long long release)
{
    // A request with the "again" query is always answered normally and uses up no count, which is
    // how redirect-same terminates.
    tagScenario scenario = query == "again" ? tagScenario{} : ScenarioOf(name);
    const std::string& mode = scenario.mode;
    const long long n = scenario.number;
    if (mode == "status") {
        // 8 is the length of "scripted".
        SendAll(socket, Head(int(n), "Scripted", 8) + "scripted");
        return;
    }
    if (mode == "html1" || mode == "html2") {
        std::string page = mode == "html1" ? "<html><body>portal login</body></html>"
                                           : "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html></html>";
        SendAll(socket, Head(200, "OK", (long long)page.size()) + page);
        return;
    }
    if (mode == "close") return;
    if (mode == "silent") {
        WaitForRelease(release);
        return;
    }
    if (mode == "bytes" || mode == "badxml") {
        std::string body = mode == "bytes" ? std::string(std::size_t(std::max(0LL, n)), 'x')
                                           : "<manifest><gameplaza><item key=\"0\" name=\"a.exe\"";
        SendAll(socket, Head(200, "OK", (long long)body.size()) + body);
        return;
    }
    if (mode == "redirect-same" || mode == "redirect-other" || mode == "redirect-loop") {
        std::string to = mode == "redirect-same"  ? "/" + name + "?again"
                         : mode == "redirect-loop" ? "/" + name
                                                   : "http://" + m_strHost + ":" + std::to_string(n) + "/" + name;
        SendAll(socket, Head(302, "Found", 0, "Location: " + to + "\r\n"));
        return;
    }
    std::string bytes, folder;
    Provider provider;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        folder = m_strFolder;
        // The folder and provider are copied under the lock, so the provider call and the file
        // read run unlocked.
        provider = m_Provider;
    }
    if (!provider || !provider(name, bytes)) {
        std::ifstream file(folder + "/" + name, std::ios::binary);
        // A provider miss then falls back to the folder. An empty folder, a name outside the
        // served set, or a file that does not open gives 404 with the 9-byte body "not found".
        if (folder.empty() || !IsServedName(name) || !file) {
            SendAll(socket, Head(404, "Not Found", 9) + "not found");
            return;
        }
        bytes.assign((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    long long size = (long long)bytes.size();
    if (mode == "nolength") {
        SendAll(socket, Head(200, "OK", -1) + bytes);
    } else if (mode == "empty") {
        SendAll(socket, Head(200, "OK", 0));
    } else if (mode == "short") {
        // For example, with a 100-byte file and short 30, the answer announces 100 bytes and sends
        // 30.
        SendAll(socket, Head(200, "OK", size) + bytes.substr(0, std::size_t(std::min(n, size))));
    } else if (mode == "longer") {
        SendAll(socket, Head(200, "OK", size + n) + bytes);
    } else if (mode == "shorter") {
        SendAll(socket, Head(200, "OK", std::max(0LL, size - n)) + bytes);
    } else if (mode == "stall") {
        // The rest is sent only after a release counted since the request. If the first send
        // fails, or the server stops, nothing more is sent.
        if (SendAll(socket, Head(200, "OK", size) + bytes.substr(0, std::size_t(std::min(n, size)))) && WaitForRelease(release))
            SendAll(socket, bytes.substr(std::size_t(std::min(n, size))));
    } else if (mode == "badmd5") {
        // An empty file is sent unchanged.
        if (!bytes.empty()) bytes[0] = char(bytes[0] ^ 0x5A);
        SendAll(socket, Head(200, "OK", size) + bytes);
    } else if (mode == "slow") {
        // An N of 0 or below is treated as chunks of one byte.
        std::size_t chunk = std::size_t(std::max(1LL, n));
        bool ok = SendAll(socket, Head(200, "OK", size));
        for (std::size_t at = 0; ok && at < bytes.size(); at += chunk)
            ok = SendAll(socket, bytes.substr(at, chunk)) && Sleep(20);
    } else {
        SendAll(socket, Head(200, "OK", size) + bytes);
    }
}

std::string CUpdateServer::Wait(std::size_t count, long long milliseconds)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    bool seen = m_Changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [&] { return m_Requests.size() >= count || m_bStopping; });
    // The count is checked again because the wait can also end through stopping.
    return seen && m_Requests.size() >= count ? "ok" : "timeout";
}

void CUpdateServer::Stop()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A second call returns at once, so the destructor may follow an explicit Stop.
        if (m_bStopping) return;
        m_bStopping = true;
        m_Changed.notify_all();
        asio::error_code ignored;
        // Closing alone does not wake a blocked accept; shutting it down does.
        for (auto& acceptor : m_Acceptors) {
            ::shutdown(acceptor->native_handle(), SHUT_RDWR);
            acceptor->close(ignored);
        }
        // Shutting the sockets down wakes Serve threads that are blocked in reads.
        for (auto& socket : m_Sockets) socket->shutdown(tcp::socket::shutdown_both, ignored);
    }
    // Threads may still be added by an accept that was under way.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // The loop repeats because threads finishing an accept may add Serve threads between
            // swaps. Joining happens outside the lock, because those threads need m_Mutex in order
            // to exit.
            if (m_Threads.empty()) break;
            threads.swap(m_Threads);
        }
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
        threads.clear();
    }
}

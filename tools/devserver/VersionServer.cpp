/*
 * Serves a version list two ways for tests of the lobby's start-up check: as verify.xml through
 * the update server's HTTP provider, and as replies on a loopback UDP socket. The control commands
 * added by Register change the shared items, padding, UDP mode and record count under m_Mutex. The
 * receive thread reads the same state under that mutex for each datagram. Each received datagram
 * is stored in m_Queries and signalled on m_Changed, so "version wait" can block on it. Stop,
 * which the destructor also runs, wakes the blocked receive with a datagram to its own port before
 * joining.
 */
#include "VersionServer.h"

#include "PacketHead.h"

#include <cstring>

namespace {

using Argument = tagControlArgument;
using Values = ControlValues;
using udp = asio::ip::udp;

// Width of one UDP record: a 4-byte size, 24 bytes of name and 36 of key, 4 + 24 + 36 = 64.
constexpr std::size_t kRecordSize = 64;

// Escapes the characters that would end a double-quoted attribute value or start an entity or tag;
// '>' and apostrophes pass through unchanged.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// The size field counts head plus payload and is cut to a WORD; mark fills cbVersion, so "badhead"
// can pass 0x00 instead of PACKET_VERSION_MARK.
Bytes Datagram(WORD main, WORD sub, const Bytes& payload, BYTE mark = PACKET_VERSION_MARK)
{
    tagPacketHead head{};
    head.wPacketSize = WORD(PACKET_HEAD_SIZE + payload.size());
    head.cbVersion = mark;
    head.CommandInfo = {main, sub};
    Bytes bytes(PACKET_HEAD_SIZE);
    std::memcpy(bytes.data(), &head, sizeof(head));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

}  // namespace

CVersionServer::CVersionServer(CUpdateServer& http) : m_Http(http), m_Socket(m_Io), m_OtherSocket(m_Io) {}

CVersionServer::~CVersionServer()
{
    Stop();
}

std::string CVersionServer::ListXml(const std::vector<tagItem>& items, std::size_t padding)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<manifest>\r\n<gameplaza>\r\n";
    // With padding N the comment holds a space and N - 1 dashes, so N is its inner byte count
    // before " -->": padding 3 gives "<!-- -- -->". Padding 0 writes no comment at all.
    if (padding > 0) xml += "<!--" + std::string(padding, '-').replace(0, std::min<std::size_t>(padding, 1), " ") + " -->\r\n";
    for (const tagItem& item : items)
        xml += "<item key=\"" + Escaped(item.key) + "\" name=\"" + Escaped(item.name) + "\" size=\"" +
               Escaped(item.size) + "\"/>\r\n";
    return xml + "</gameplaza>\r\n</manifest>\r\n";
}

Bytes CVersionServer::Records(const std::vector<tagItem>& items, std::size_t count)
{
    Bytes payload;
    // At most count records are written, so count 0 gives an empty payload, and 63 records make
    // 4032 bytes.
    for (std::size_t i = 0; i < items.size() && i < count; ++i) {
        BYTE record[kRecordSize] = {};
        // SIZE is kept as text and parsed here in decimal, so text that is not a number gives 0;
        // the DWORD is copied in host byte order.
        DWORD size = DWORD(std::strtoul(items[i].size.c_str(), nullptr, 10));
        std::memcpy(record, &size, 4);
        // Name and key are cut at 24 and 36 bytes. The record starts zero-filled, so shorter text
        // ends in NULs, while text of full width has none.
        std::memcpy(record + 4, items[i].name.data(), std::min<std::size_t>(items[i].name.size(), 24));
        std::memcpy(record + 28, items[i].key.data(), std::min<std::size_t>(items[i].key.size(), 36));
        payload.insert(payload.end(), record, record + kRecordSize);
    }
    return payload;
}

void CVersionServer::Register(CControlTable& commands)
{
    // The provider answers only verify.xml and only while the list is on, building the XML fresh
    // from the current items under the lock.
    m_Http.SetProvider([this](const std::string& name, std::string& bytes) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (name != "verify.xml" || !m_bListed) return false;
        bytes = ListXml(m_Items, m_nPadding);
        return true;
    });
    commands.Add({"version item", {Argument::Word("NAME"), Argument::Word("KEY"), Argument::Word("SIZE")},
                  [this](const Values& v) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      m_bListed = true;
                      m_Items.push_back({v[0].text, v[1].text, v[2].text});
                      return std::string("ok");
                  }});
    commands.Add({"version pad", {Argument::Number("N", 0, 1 << 22)}, [this](const Values& v) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      m_nPadding = std::size_t(v[0].number);
                      return std::string("ok");
                  }});
    commands.Add({"version clear", {}, [this](const Values&) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      // Unlike "version off", clearing keeps the list served, just empty.
                      m_bListed = true;
                      m_Items.clear();
                      m_nPadding = 0;
                      return std::string("ok");
                  }});
    commands.Add({"version off", {}, [this](const Values&) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      m_bListed = false;
                      return std::string("ok");
                  }});
    commands.Add({"version udp",
                  {Argument::Word("", {"records", "silent", "badsize", "badhead", "other"}),
                   Argument::Number("K", 0, 63).Optional("63")},
                  [this](const Values& v) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      // ReceiveLoop reads mode and count when the next query arrives.
                      m_strMode = v[0].text;
                      m_nCount = v[1].number;
                      return std::string("ok");
                  }});
    commands.Add({"version queries", {}, [this](const Values&) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      return "ok " + std::to_string(m_Queries.size());
                  }});
    commands.Add({"version query", {Argument::Number("I", 0, CControlTable::kMaxCount)}, [this](const Values& v) {
                      std::lock_guard<std::mutex> lock(m_Mutex);
                      std::size_t i = std::size_t(v[0].number);
                      if (i >= m_Queries.size()) return std::string("error no such query");
                      const Bytes& q = m_Queries[i];
                      if (q.size() < PACKET_HEAD_SIZE) return "ok short " + CControlTable::HexText(q.data(), q.size());
                      tagPacketHead head = ReadPacketHead(q.data());
                      std::string reply = "ok " + std::to_string(head.CommandInfo.wMainCmdID) + " " +
                                          std::to_string(head.CommandInfo.wSubCmdID) + " " + std::to_string(q.size());
                      // Offsets 8 and 12 count from the datagram's first byte; the code at 8-9 is
                      // read little-endian, and bytes 12-15 are shown as hex.
                      if (q.size() >= PACKET_HEAD_SIZE + 8) {
                          WORD code = WORD(q[8] | (q[9] << 8));
                          reply += " " + std::to_string(code) + " " + CControlTable::HexText(&q[12], 4);
                      }
                      return reply;
                  }});
    commands.Add({"version wait", {Argument::Number("N", 0, CControlTable::kMaxCount), Argument::Number("MS", 0, CControlTable::kMaxCount)},
                  [this](const Values& v) {
                      std::unique_lock<std::mutex> lock(m_Mutex);
                      std::size_t n = std::size_t(v[0].number);
                      // The predicate is tested on each wake from ReceiveLoop or Stop. A stop
                      // before N queries arrive still answers "timeout", because the count is
                      // tested again.
                      bool seen = m_Changed.wait_for(lock, std::chrono::milliseconds(v[1].number),
                                                     [&] { return m_Queries.size() >= n || m_bStopping; });
                      return std::string(seen && m_Queries.size() >= n ? "ok" : "timeout");
                  }});
    commands.Add({"version closed-port", {}, [](const Values&) {
                      // Bound and closed again: nothing listens there now.
                      asio::io_context io;
                      udp::socket probe(io, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
                      unsigned short port = probe.local_endpoint().port();
                      probe.close();
                      return "ok " + std::to_string(port);
                  }});
    // Reset locks the mutex itself, so this handler takes no lock.
    commands.Add({"version reset", {}, [this](const Values&) { return Reset(); }});
}

std::string CVersionServer::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Restores the defaults a new server has: list served and empty, no padding, records mode with
    // 63, no recorded queries. m_bStopping is left as it is.
    m_bListed = true;
    m_Items.clear();
    m_nPadding = 0;
    m_strMode = "records";
    m_nCount = 63;
    m_Queries.clear();
    return "ok";
}

void CVersionServer::Start()
{
    // Port 0 lets the system choose, so the two sockets get distinct loopback ports; only the main
    // socket's port is published.
    udp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m_Socket.open(udp::v4());
    m_Socket.bind(endpoint);
    m_OtherSocket.open(udp::v4());
    // m_OtherSocket is only used to send the "other" mode replies, so they come from a port the
    // query was not sent to.
    m_OtherSocket.bind(endpoint);
    m_nPort = m_Socket.local_endpoint().port();
    // The thread starts last, once m_nPort is set, which Stop's wake-up datagram needs.
    m_Thread = std::thread([this] { ReceiveLoop(); });
}

void CVersionServer::ReceiveLoop()
{
    for (;;) {
        BYTE buffer[65536];
        udp::endpoint sender;
        asio::error_code error;
        std::size_t count = m_Socket.receive_from(asio::buffer(buffer), sender, 0, error);
        std::string mode;
        Bytes payload;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // The stop check comes after the receive, so Stop's wake-up datagram ends the loop
            // without being recorded.
            if (m_bStopping) return;
            if (error) continue;
            m_Queries.emplace_back(buffer, buffer + count);
            m_Changed.notify_all();
            mode = m_strMode;
            // Mode and records are copied under the lock so that the send below runs without
            // holding it.
            payload = Records(m_Items, std::size_t(m_nCount));
        }
        Bytes reply;
        // In records mode with K 0 the reply is a bare head and is still sent; "badsize" sends 100
        // bytes, which is not a multiple of 64.
        if (mode == "records" || mode == "other") reply = Datagram(MAIN_SYNC, 101, payload);
        else if (mode == "badsize") reply = Datagram(MAIN_SYNC, 101, Bytes(100, 'x'));
        else if (mode == "badhead") reply = Datagram(MAIN_SYNC, 101, payload, 0x00);
        // Silent mode leaves reply empty, so nothing is sent.
        if (reply.empty()) continue;
        udp::socket& from = mode == "other" ? m_OtherSocket : m_Socket;
        from.send_to(asio::buffer(reply), sender, 0, error);
    }
}

void CVersionServer::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A second call, or a call before Start, only sets the flag and returns.
        if (m_bStopping || !m_Thread.joinable()) {
            m_bStopping = true;
            return;
        }
        m_bStopping = true;
        m_Changed.notify_all();
    }
    // A datagram to itself wakes the blocked receive.
    asio::error_code ignored;
    udp::socket waker(m_Io, udp::v4());
    // The one-byte datagram reaches m_Socket's port and unblocks receive_from, so the loop sees
    // m_bStopping.
    waker.send_to(asio::buffer("x", 1), udp::endpoint(asio::ip::make_address("127.0.0.1"), m_nPort), 0, ignored);
    m_Thread.join();
    // The sockets close only after the join, so the receive thread is no longer using them.
    m_Socket.close(ignored);
    m_OtherSocket.close(ignored);
}

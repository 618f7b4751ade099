/*
 * Runs a non-blocking TCP client. Its events arrive through a notify window as
 * WM_TCP_SOCKET_NOTIFY and are sent on to the read, write, connect and close handlers. Incoming
 * bytes build up in m_RecvStream, are split into packets, deciphered and handed to the sink.
 * Outgoing packets are enciphered, and whatever the kernel refuses waits in m_SendQueue until the
 * writable event. m_dwConnection goes up on every connect and every close, and m_pAlive outlives
 * the object, so code that has called the sink can tell whether the connection or the object is
 * still the same one.
 */
#include "ClientSocket.h"

#include "NetworkModule.h"
#include "SocketErrorText.h"

#include <mstcpip.h>
#include <shlobj.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstring>

namespace {

// The text of a failed connect call lives as long as the module: it is raised
// to the caller, who reads it after the socket has been closed.
char g_szConnectError[128];

constexpr UINT kTcpControlId = 10;
constexpr const char* kUnknownErrorText = "SOCKET发生未知异常";

}  // namespace

// m_pAlive is a shared flag that can still be read after the object is gone.
CClientSocket::CClientSocket()
    : m_nSocketState(SOCKET_STATE_IDLE), m_hSocket(INVALID_SOCKET), m_pIClientSocketSink(nullptr),
      m_bCloseByServer(false), m_Cipher(CipherRole::Client, DefaultCipherTable(), SystemKeySeed),
      m_dwConnection(0), m_pAlive(std::make_shared<bool>(true))
{
}

CClientSocket::~CClientSocket()
{
    *m_pAlive = false;
    // Destruction closes without telling the sink.
    CloseSocket(false);
    DestroyNotifyWindow();
}

bool CClientSocket::SetSocketSink(IUnknownEx* sink)
{
    // The old sink is dropped first, so a null sink or one without the interface leaves no sink.
    m_pIClientSocketSink = nullptr;
    if (sink == nullptr) return false;
    m_pIClientSocketSink = static_cast<IClientSocketSink*>(
        sink->QueryInterface(IClientSocketSink::kId, INTERFACE_VERSION));
    return m_pIClientSocketSink != nullptr;
}

DWORD CClientSocket::TranslateAddr(const char* host)
{
    // Dotted text is tried first; otherwise a name lookup gives the first IPv4 address, or
    // INADDR_NONE.
    if (host == nullptr) return INADDR_NONE;
    DWORD address = inet_addr(host);
    if (address != INADDR_NONE) return address;
    hostent* entry = gethostbyname(host);
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr) return INADDR_NONE;
    std::memcpy(&address, entry->h_addr_list[0], sizeof(address));
    return address;
}

bool CClientSocket::ConnectHost(const char* host, WORD port)
{
    // A null host or port 0 is refused without a throw.
    if (host == nullptr || port == 0) return false;
    return ConnectAddr(TranslateAddr(host), port);
}

bool CClientSocket::ConnectAddr(DWORD ipv4, WORD port)
{
    // After the address check, a failure never returns false: the socket is closed and the failure
    // text is thrown as const char*.
    if (ipv4 == INADDR_NONE) return false;
    const char* failure = kUnknownErrorText;
    try {
        if (m_hSocket != INVALID_SOCKET) throw "SOCKET.重复创建";
        if (m_nSocketState != SOCKET_STATE_IDLE) throw "SOCKET.重复连接";
        m_hSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (m_hSocket == INVALID_SOCKET) throw "SOCKET.创建失败";
        if (!CreateNotifyWindow(kTcpControlId)) throw "SOCKET.窗口异常";
        // The writable event releases what a full send buffer held back.
        if (WSAAsyncSelect(m_hSocket, GetSafeHwnd(), WM_TCP_SOCKET_NOTIFY, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE) != 0)
            throw "SOCKET.绑定异常";
        // Keep-alive is on, with 5000 ms before the first probe and 5000 ms between probes.
        tcp_keepalive keepAlive{1, 5000, 5000};
        DWORD returned = 0;
        if (WSAIoctl(m_hSocket, SIO_KEEPALIVE_VALS, &keepAlive, sizeof(keepAlive), nullptr, 0, &returned, nullptr, nullptr) != 0)
            throw "SOCKET.自检异常";
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = ipv4;
        if (connect(m_hSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == SOCKET_ERROR) {
            int error = WSAGetLastError();
            // WSAAsyncSelect made the socket non-blocking, so WSAEWOULDBLOCK means the connect is
            // still in progress; the result comes later as FD_CONNECT.
            if (error != WSAEWOULDBLOCK) {
                // The error code is formatted into the module's buffer, so the thrown pointer
                // stays valid.
                std::snprintf(g_szConnectError, sizeof(g_szConnectError), "SOCKET.连接异常,代码:0x%X", unsigned(error));
                throw static_cast<const char*>(g_szConnectError);
            }
        }
        // The receive stream and the cipher are reset for the new connection, and the counter bump
        // sets it apart from the last one.
        m_RecvStream.Clear();
        m_Cipher.OnConnect();
        m_nSocketState = SOCKET_STATE_CONNECTING;
        ++m_dwConnection;
        return true;
    } catch (const char* text) {
        failure = text;
    } catch (...) {
    }
    CloseSocket(false);
    throw failure;
}

bool CClientSocket::SendData(WORD main, WORD sub, const void* data, WORD size)
{
    if (m_hSocket == INVALID_SOCKET || m_nSocketState != SOCKET_STATE_CONNECTED) return false;
    // The first packet of a connection carries 4 extra bytes; a 100-byte payload then needs the
    // head size plus 104.
    const unsigned keySize = m_Cipher.IsFirstPacket() ? 4 : 0;
    const unsigned wireSize = PACKET_HEAD_SIZE + unsigned(size) + keySize;
    if (wireSize > PACKET_SIZE_MAX) return false;
    if (size != 0 && data == nullptr) return false;
    // Before enciphering: every enciphered packet moves the cipher on, so a
    // packet refused after it would break the stream for all that follow.
    if (m_SendQueue.size() + wireSize > kSendQueueLimit) return false;

    BYTE buffer[PACKET_SIZE_MAX];
    tagPacketHead head{};
    head.CommandInfo.wMainCmdID = main;
    head.CommandInfo.wSubCmdID = sub;
    CByteWriter packet(buffer, sizeof(buffer));
    if (!WritePacketHead(packet, head) || !packet.Write(data, size)) return false;
    // The packet is enciphered in place and may grow up to the buffer's capacity; a length of 0
    // means the cipher refused it.
    WORD length = EncipherPacket(buffer, WORD(PACKET_HEAD_SIZE + size), sizeof(buffer));
    if (length == 0) return false;
    return SendBuffer(buffer, length);
}

bool CClientSocket::SendData(WORD main, WORD sub)
{
    return SendData(main, sub, nullptr, 0);
}

bool CClientSocket::SendBuffer(const void* data, WORD size)
{
    // The send is tried at once only when nothing is queued; the rest, or all of it, is queued. A
    // send error other than would-block returns false without closing.
    if (size == 0 || m_hSocket == INVALID_SOCKET) return false;
    const auto* bytes = static_cast<const BYTE*>(data);
    WORD sent = 0;
    // Bytes already waiting go first, or the server would read them out of order.
    while (m_SendQueue.empty() && sent < size) {
        int count = send(m_hSocket, reinterpret_cast<const char*>(bytes + sent), size - sent, 0);
        if (count == SOCKET_ERROR) {
            if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
            break;
        }
        sent = WORD(sent + count);
    }
    // After a partial send, only the unsent tail is queued.
    m_SendQueue.insert(m_SendQueue.end(), bytes + sent, bytes + size);
    return true;
}

// Sends from the front of the queue until it is empty or would block, then erases what went out.
// It returns false only on a real send error.
bool CClientSocket::FlushSendQueue()
{
    size_t sent = 0;
    bool ok = true;
    while (sent < m_SendQueue.size()) {
        int count = send(m_hSocket, reinterpret_cast<const char*>(m_SendQueue.data() + sent),
                         int(m_SendQueue.size() - sent), 0);
        if (count == SOCKET_ERROR) {
            ok = WSAGetLastError() == WSAEWOULDBLOCK;
            break;
        }
        sent += size_t(count);
    }
    m_SendQueue.erase(m_SendQueue.begin(), m_SendQueue.begin() + std::ptrdiff_t(sent));
    return ok;
}

void CClientSocket::OnNotifyWrite()
{
    // A real send failure closes the connection and tells the sink.
    if (m_nSocketState == SOCKET_STATE_CONNECTED && !FlushSendQueue()) CloseSocket(true);
}

bool CClientSocket::CloseSocket(bool notify)
{
    if (m_hSocket != INVALID_SOCKET) {
        // Events are unregistered before closesocket so the window gets no more of them, and the
        // counter bump makes later checks see a new connection.
        WSAAsyncSelect(m_hSocket, GetSafeHwnd(), 0, 0);
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
        ++m_dwConnection;
    } else {
        // With no open socket, the sink is never told of a close.
        notify = false;
    }
    // The flag is read before the reset below clears it.
    const bool closedByServer = m_bCloseByServer;
    // All state is reset before the sink hears of the close: it may connect
    // again, or release the socket, from inside the call.
    m_nSocketState = SOCKET_STATE_IDLE;
    m_Cipher.OnClose();
    m_RecvStream.Clear();
    m_SendQueue.clear();
    m_bCloseByServer = false;
    if (notify && m_pIClientSocketSink != nullptr) m_pIClientSocketSink->OnSocketClose(this, closedByServer);
    return true;
}

const char* CClientSocket::ErrorText(int error)
{
    return SocketErrorText(error);
}

bool CClientSocket::GetErrorText(int error, char* out, WORD size)
{
    if (out == nullptr || size == 0) return false;
    // Long texts are cut to fit the given size.
    std::snprintf(out, size, "%s", ErrorText(error));
    return true;
}

void CClientSocket::ReportConnect(int error)
{
    char text[128];
    GetErrorText(error, text, sizeof(text));
    if (m_pIClientSocketSink != nullptr) m_pIClientSocketSink->OnSocketConnect(error, text, this);
}

void CClientSocket::WriteLog(const char* text, int line)
{
    // Nothing is logged without a notify window.
    if (GetSafeHwnd() == nullptr) return;
    WriteFailureLog(text, line);
}

WORD CClientSocket::DecipherPacket(BYTE* buffer, WORD length)
{
    return m_Cipher.DecipherPacket(buffer, length, PACKET_SIZE_MAX);
}

WORD CClientSocket::EncipherPacket(BYTE* buffer, WORD length, WORD capacity)
{
    return m_Cipher.EncipherPacket(buffer, length, capacity);
}

LRESULT CClientSocket::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TCP_SOCKET_NOTIFY) return CNotifyWindow::OnWindowMessage(message, wParam, lParam);
    // A late event of a closed socket must not touch the current connection.
    if (m_hSocket == INVALID_SOCKET || SOCKET(wParam) != m_hSocket) return 0;
    switch (WSAGETSELECTEVENT(lParam)) {
    case FD_READ: OnNotifyRead(wParam, lParam); break;
    case FD_WRITE: OnNotifyWrite(); break;
    case FD_CONNECT: OnNotifyConnect(wParam, lParam); break;
    case FD_CLOSE: OnNotifyClose(wParam, lParam); break;
    default: break;
    }
    return 0;
}

void CClientSocket::OnNotifyConnect(WPARAM, LPARAM lParam)
{
    const int error = WSAGETSELECTERROR(lParam);
    if (error == 0) m_nSocketState = SOCKET_STATE_CONNECTED;
    else CloseSocket(false);
    ReportConnect(error);
}

void CClientSocket::OnNotifyRead(WPARAM, LPARAM)
{
    if (m_hSocket == INVALID_SOCKET || m_nSocketState != SOCKET_STATE_CONNECTED) return;
    // A full stream that still holds no complete packet cannot take more bytes, so the connection
    // is closed.
    if (m_RecvStream.FreeSize() == 0) {
        CloseSocket(true);
        return;
    }
    int count = recv(m_hSocket, reinterpret_cast<char*>(m_RecvStream.FreeSpace()), m_RecvStream.FreeSize(), 0);
    if (count == SOCKET_ERROR) {
        // An event whose bytes an earlier read already took.
        if (WSAGetLastError() == WSAEWOULDBLOCK) return;
        CloseSocket(true);
        return;
    }
    // Zero bytes means the server shut the connection down in order.
    if (count == 0) {
        m_bCloseByServer = true;
        CloseSocket(true);
        return;
    }
    m_RecvStream.Commit(WORD(count));
    DeliverPackets();
}

void CClientSocket::DeliverPackets()
{
    // The alive flag and the connection count are copied before any sink call.
    const std::shared_ptr<bool> alive = m_pAlive;
    const DWORD connection = m_dwConnection;
    for (;;) {
        BYTE work[PACKET_SIZE_MAX];
        WORD length = 0;
        PacketHeadFault fault;
        CPacketStream::Result result = m_RecvStream.Next(work, length, fault);
        // Incomplete waits for more bytes; the stream keeps the partial packet.
        if (result == CPacketStream::Result::Incomplete) return;
        try {
            if (result == CPacketStream::Result::Fault) throw "SOCKET.数据包头异常";
            // A bad head, or an exception from deciphering, closes the connection with
            // notification.
            length = DecipherPacket(work, length);
        } catch (...) {
            CloseSocket(true);
            return;
        }
        tagPacketHead head;
        BYTE* payload = nullptr;
        WORD payloadSize = 0;
        if (!ReadPacket(work, length, head, payload, payloadSize)) {
            CloseSocket(true);
            return;
        }
        // Without a sink, packets count as handled and are dropped.
        bool handled = m_pIClientSocketSink == nullptr ||
                       m_pIClientSocketSink->OnSocketRead(head.CommandInfo, payload, payloadSize, this);
        // The sink may have closed, reconnected or released the socket.
        if (!*alive || connection != m_dwConnection) return;
        if (!handled) {
            // A packet the sink refused ends the connection.
            m_RecvStream.Clear();
            CloseSocket(true);
            return;
        }
    }
}

void CClientSocket::OnNotifyClose(WPARAM wParam, LPARAM lParam)
{
    const int error = WSAGETSELECTERROR(lParam);
    // Packets that arrived just before the close are still delivered.
    if (error == 0) {
        const std::shared_ptr<bool> alive = m_pAlive;
        const DWORD connection = m_dwConnection;
        for (;;) {
            // A full stream stops the draining instead of reading zero bytes.
            int count = m_RecvStream.FreeSize() == 0 ? 0
                : recv(m_hSocket, reinterpret_cast<char*>(m_RecvStream.FreeSpace()), m_RecvStream.FreeSize(), 0);
            if (count <= 0) break;
            m_RecvStream.Commit(WORD(count));
            DeliverPackets();
            if (!*alive || connection != m_dwConnection) return;
        }
    }
    // Every close except network down or connection aborted counts as closed by the server,
    // including error 0.
    m_bCloseByServer = !(error == WSAENETDOWN || error == WSAECONNABORTED);
    CloseSocket(true);
}

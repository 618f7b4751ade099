/*
 * Sends and receives packets over UDP with one target fixed at CreateSocket. SendData builds the
 * header and payload in a stack buffer and hands the result to sendto as one datagram. The hidden
 * window's FD_READ notification drives OnNotifyRead, which adds the datagram to m_RecvStream and
 * passes each whole packet to the sink. A datagram from any other sender is dropped before it
 * touches the buffer. A copy of m_pAlive taken before delivery lets the loop stop without touching
 * members when the sink destroys the socket inside OnSocketRead.
 */
#include "LissomSocket.h"

#include <cstring>

namespace {

constexpr UINT kUdpControlId = 11;

// Gives the text passed to OnSocketError for a refused header. TooSmall and any other value fall
// to the default; a ReadPacket failure also reports TooSmall.
const char* HeadFaultText(PacketHeadFault fault)
{
    switch (fault) {
    case PacketHeadFault::TooLarge: return "数据包太大";
    case PacketHeadFault::BadMark: return "数据包版本错误";
    default: return "数据包太小";
    }
}

}  // namespace

CLissomSocket::CLissomSocket()
    : m_hSocket(INVALID_SOCKET), m_TargetAddr{}, m_pILissomSocketSink(nullptr),
      m_pAlive(std::make_shared<bool>(true))
{
}

// The flag is cleared first, so a delivery loop further up this thread's stack sees through its
// own copy that the object is gone. The socket is closed before the window so that no select stays
// bound to a destroyed window.
CLissomSocket::~CLissomSocket()
{
    *m_pAlive = false;
    CloseSocket();
    DestroyNotifyWindow();
}

// The sink is set before the open-socket test, so a second call while a socket is open replaces
// the sink and then returns false. The window exists before WSAAsyncSelect binds to it. On any
// failure the new socket is closed and m_hSocket stays INVALID_SOCKET.
bool CLissomSocket::CreateSocket(IUnknownEx* sink, DWORD ipv4, WORD port)
{
    if (sink == nullptr) return false;
    auto* found = static_cast<ILissomSocketSink*>(sink->QueryInterface(ILissomSocketSink::kId, INTERFACE_VERSION));
    if (found == nullptr) return false;
    m_pILissomSocketSink = found;
    if (m_hSocket != INVALID_SOCKET) return false;
    SOCKET created = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (created == INVALID_SOCKET) return false;
    if (!CreateNotifyWindow(kUdpControlId) || WSAAsyncSelect(created, GetSafeHwnd(), WM_UDP_SOCKET_NOTIFY, FD_READ) != 0) {
        closesocket(created);
        return false;
    }
    m_hSocket = created;
    // Bytes half-received by an earlier socket must not prefix the new socket's stream.
    m_RecvStream.Clear();
    m_TargetAddr = sockaddr_in{};
    m_TargetAddr.sin_family = AF_INET;
    m_TargetAddr.sin_port = htons(port);
    // ipv4 is stored unchanged, so the caller gives it in network byte order, while port goes
    // through htons.
    m_TargetAddr.sin_addr.s_addr = ipv4;
    return true;
}

bool CLissomSocket::CloseSocket()
{
    if (m_hSocket != INVALID_SOCKET) {
        // Cancelling the select first stops further FD_READ posts for this handle. Any
        // notification already queued is dropped by OnWindowMessage, because m_hSocket no longer
        // matches.
        WSAAsyncSelect(m_hSocket, GetSafeHwnd(), 0, 0);
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
    }
    return true;
}

bool CLissomSocket::SendData(WORD main, WORD sub, const void* data, WORD size)
{
    // Adding in unsigned keeps the header plus a 65535-byte size from wrapping in a WORD before
    // the comparison.
    if (m_hSocket == INVALID_SOCKET || PACKET_HEAD_SIZE + unsigned(size) > PACKET_SIZE_MAX) return false;
    // Null data is accepted only with size 0, which is how SendData(main, sub) gets through.
    if (size != 0 && data == nullptr) return false;
    BYTE buffer[PACKET_SIZE_MAX];
    tagPacketHead head{};
    head.wPacketSize = WORD(PACKET_HEAD_SIZE + size);
    head.cbVersion = PACKET_VERSION_MARK;
    head.CommandInfo.wMainCmdID = main;
    head.CommandInfo.wSubCmdID = sub;
    CByteWriter packet(buffer, sizeof(buffer));
    if (!WritePacketHead(packet, head) || !packet.Write(data, size)) return false;
    return SendBuffer(buffer, head.wPacketSize);
}

bool CLissomSocket::SendData(WORD main, WORD sub)
{
    return SendData(main, sub, nullptr, 0);
}

bool CLissomSocket::SendBuffer(const void* data, WORD size)
{
    // SendData never reaches this, since its packets are at least a header long.
    if (size == 0) return false;
    // A datagram goes out whole or not at all; one that the system could not
    // take now is lost, so would-block is a failure.
    int count = sendto(m_hSocket, static_cast<const char*>(data), size, 0,
                       reinterpret_cast<const sockaddr*>(&m_TargetAddr), sizeof(m_TargetAddr));
    // A short count and SOCKET_ERROR (-1) both fail, because neither equals size.
    return count == size;
}

bool CLissomSocket::IsTarget(const sockaddr_in& sender) const
{
    // Both sides are in network byte order, so address and port compare directly.
    return sender.sin_addr.s_addr == m_TargetAddr.sin_addr.s_addr && sender.sin_port == m_TargetAddr.sin_port;
}

LRESULT CLissomSocket::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_UDP_SOCKET_NOTIFY) return CNotifyWindow::OnWindowMessage(message, wParam, lParam);
    // A notification queued for an earlier or closed handle is ignored.
    if (m_hSocket == INVALID_SOCKET || SOCKET(wParam) != m_hSocket) return 0;
    if (WSAGETSELECTEVENT(lParam) == FD_READ) OnNotifyRead();
    return 0;
}

void CLissomSocket::OnNotifyRead()
{
    const char* failure = nullptr;
    sockaddr_in from{};
    int fromSize = sizeof(from);
    // One recvfrom takes one datagram into the stream's free space. A datagram larger than that
    // space ends in an error instead of being split.
    int count = recvfrom(m_hSocket, reinterpret_cast<char*>(m_RecvStream.FreeSpace()), m_RecvStream.FreeSize(), 0,
                         reinterpret_cast<sockaddr*>(&from), &fromSize);
    // Only the target may speak to this socket, failed datagrams included (one
    // too large, an unreachable port): another sender's must not empty the
    // buffer or reach the sink. A failure that names no sender is the socket's.
    if (from.sin_family == AF_INET && !IsTarget(from)) return;
    if (count == SOCKET_ERROR) {
        // A datagram sent to a closed port comes back as a reset on the next
        // receive: the target is silent, the socket is not broken.
        int error = WSAGetLastError();
        if (error == WSAEWOULDBLOCK || error == WSAECONNRESET) return;
        failure = "网络连接关闭，读取数据失败";
    } else {
        m_RecvStream.Commit(WORD(count));
    }

    // The copy keeps the flag alive past the object, so after the sink returns, *alive tells
    // whether the socket was destroyed inside it.
    const std::shared_ptr<bool> alive = m_pAlive;
    while (failure == nullptr) {
        BYTE work[PACKET_SIZE_MAX];
        WORD length = 0;
        PacketHeadFault fault;
        CPacketStream::Result result = m_RecvStream.Next(work, length, fault);
        // The bytes stay in the buffer for the next datagram to complete.
        if (result == CPacketStream::Result::Incomplete) return;
        if (result == CPacketStream::Result::Fault) {
            failure = HeadFaultText(fault);
            break;
        }
        tagPacketHead head;
        BYTE* payload = nullptr;
        WORD payloadSize = 0;
        if (!ReadPacket(work, length, head, payload, payloadSize)) {
            failure = HeadFaultText(PacketHeadFault::TooSmall);
            break;
        }
        bool handled = m_pILissomSocketSink->OnSocketRead(head.CommandInfo, payload, payloadSize);
        // Stops at once, touching no member, when the sink destroyed or closed the socket.
        if (!*alive || m_hSocket == INVALID_SOCKET) return;
        if (!handled) failure = "网络数据包处理失败";
    }
    // Any failure empties the buffer before it is reported, so a later datagram starts a fresh
    // stream.
    m_RecvStream.Clear();
    m_pILissomSocketSink->OnSocketError(failure);
}

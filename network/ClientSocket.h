#pragma once
// One TCP connection to a login or room server, driven by asynchronous select
// notifications on a hidden window, carrying enciphered packets.

#include "NotifyWindow.h"
#include "PacketCipher.h"
#include "PacketStream.h"
#include "SocketInterface.h"

#include <winsock2.h>

#include <memory>
#include <vector>

enum SocketState { SOCKET_STATE_IDLE = 0, SOCKET_STATE_CONNECTING = 1, SOCKET_STATE_CONNECTED = 2 };

class CClientSocket : public CNotifyWindow, public CComponentObject<IClientSocket> {
public:
    // The most that waits for a server that does not read: the login and room
    // conversations send a few small requests at a time, so a quarter of a
    // MiB held back means the server has stopped reading for long, and
    // holding more would only grow the client with a connection that is as
    // good as lost. A packet that would pass it is refused before it is
    // enciphered, so the stream stays whole for the packets that follow.
    static constexpr size_t kSendQueueLimit = 256u << 10;

    CClientSocket();
    ~CClientSocket() override;

    bool CloseSocket(bool notify) override;
    bool SetSocketSink(IUnknownEx* sink) override;
    bool ConnectHost(const char* host, WORD port) override;
    bool ConnectAddr(DWORD ipv4, WORD port) override;
    bool SendData(WORD main, WORD sub, const void* data, WORD size) override;
    bool SendData(WORD main, WORD sub) override;

    // Dotted IPv4 text, else the first address of a host-name lookup, else
    // INADDR_NONE (network byte order).
    static DWORD TranslateAddr(const char* host);
    static const char* ErrorText(int error);
    static bool GetErrorText(int error, char* out, WORD size);

    int GetSocketState() const { return m_nSocketState; }

protected:
    virtual void WriteLog(const char* text, int line);
    virtual WORD DecipherPacket(BYTE* buffer, WORD length);
    virtual WORD EncipherPacket(BYTE* buffer, WORD length, WORD capacity);
    virtual void OnNotifyRead(WPARAM wParam, LPARAM lParam);
    virtual void OnNotifyClose(WPARAM wParam, LPARAM lParam);
    virtual void OnNotifyConnect(WPARAM wParam, LPARAM lParam);

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Sends in order; what the system cannot take now waits for the writable
    // event. False only for a failure of the connection.
    bool SendBuffer(const void* data, WORD size);
    void ReportConnect(int error);

    int m_nSocketState;
    SOCKET m_hSocket;
    IClientSocketSink* m_pIClientSocketSink;

private:
    void OnNotifyWrite();
    bool FlushSendQueue();
    // Delivers the waiting whole packets until one is missing, the connection
    // ends or the object goes away during a delivery.
    void DeliverPackets();

    bool m_bCloseByServer;
    CPacketStream m_RecvStream;
    CPacketCipher m_Cipher;
    std::vector<BYTE> m_SendQueue;
    DWORD m_dwConnection;            // changes with every connect and close
    std::shared_ptr<bool> m_pAlive;  // false once the object is destroyed
};

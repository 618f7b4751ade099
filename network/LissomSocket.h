#pragma once
// The datagram socket: packets with the 8-byte header and no cipher, to and
// from one fixed target.

#include "NotifyWindow.h"
#include "PacketStream.h"
#include "SocketInterface.h"

#include <winsock2.h>

#include <memory>

class CLissomSocket : public CNotifyWindow, public CComponentObject<ILissomSocket> {
public:
    CLissomSocket();
    ~CLissomSocket() override;

    bool CloseSocket() override;
    bool CreateSocket(IUnknownEx* sink, DWORD ipv4, WORD port) override;
    bool SendData(WORD main, WORD sub, const void* data, WORD size) override;
    bool SendData(WORD main, WORD sub) override;

protected:
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnNotifyRead();
    bool SendBuffer(const void* data, WORD size);
    bool IsTarget(const sockaddr_in& sender) const;

    CPacketStream m_RecvStream;
    SOCKET m_hSocket;
    sockaddr_in m_TargetAddr;
    ILissomSocketSink* m_pILissomSocketSink;
    std::shared_ptr<bool> m_pAlive;  // false once the object is destroyed
};

#pragma once
// The room's connection to its room server: network.dll's relay-capable
// socket, made when the room is bound, whose events go on to the session
// (the room's IClientSocketSink, served here), and the sends of the session
// and the room's commands (IRoomConnection).

#include "IRoomConnection.h"
#include "IRoomSocketEvents.h"
#include "RoomPartSink.h"
#include "SocketInterface.h"
#include "TempldateHelper.h"

class CSeniorSocketHelper : public CTempldateHelper<IClientSocket> {
public:
    CSeniorSocketHelper()
        : CTempldateHelper<IClientSocket>(IClientSocket::kId, INTERFACE_VERSION, "network.dll", "CreateSeniorSocket")
    {
    }
};

class CRoomConnection : public CRoomPartSink<IClientSocketSink>, public IRoomConnection {
public:
    explicit CRoomConnection(IUnknownEx& room) : CRoomPartSink(room) {}

    // Who takes the socket's events: the session, made after the connection
    // (the room sets it as it wires its parts). Before, events are refused.
    void SetEvents(IRoomSocketEvents* events) { m_pEvents = events; }

    CSeniorSocketHelper& GetSocketHelper() { return m_Socket; }
    // The socket itself (null before the room was bound): the dialogs that
    // send their own requests take it.
    IClientSocket* GetSocket() { return m_Socket.GetInterface(); }
    // A packet of a head alone.
    bool SendHead(WORD main, WORD sub);

    // IRoomConnection
    bool ConnectSocket(DWORD address, WORD port, std::string& failure) override;
    void CloseSocket() override;
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override;

    // IClientSocketSink: the events go on.
    bool OnSocketConnect(int error, const char* text, IClientSocket* socket) override;
    bool OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket* socket) override;
    bool OnSocketClose(IClientSocket* socket, bool closedByServer) override;

private:
    IRoomSocketEvents* m_pEvents = nullptr;
    CSeniorSocketHelper m_Socket;
};

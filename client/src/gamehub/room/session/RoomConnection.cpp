/*
 * Puts the room's client socket, created through its helper, behind the room connection interface.
 * Connecting, closing and sending each first check that the socket exists, and give false or do
 * nothing when it does not. The socket's connect, read and close events go on to whichever events
 * receiver has been set.
 */
#include "RoomConnection.h"

bool CRoomConnection::ConnectSocket(DWORD address, WORD port, std::string& failure)
{
    if (m_Socket.GetInterface() == nullptr) return false;
    try {
        return m_Socket->ConnectAddr(address, port);
    } catch (const char* text) {
        failure = text != nullptr ? text : "";
    } catch (...) {
    }
    return false;
}

void CRoomConnection::CloseSocket()
{
    if (m_Socket.GetInterface() != nullptr) m_Socket->CloseSocket(false);
}

bool CRoomConnection::SendPacket(WORD main, WORD sub, const void* data, WORD size)
{
    return m_Socket.GetInterface() != nullptr && m_Socket->SendData(main, sub, data, size);
}

bool CRoomConnection::SendHead(WORD main, WORD sub)
{
    return m_Socket.GetInterface() != nullptr && m_Socket->SendData(main, sub);
}

bool CRoomConnection::OnSocketConnect(int error, const char* text, IClientSocket*)
{
    // Connect and close return true even with no receiver set, so these events count as handled
    // either way.
    if (m_pEvents != nullptr) m_pEvents->OnSocketConnect(error, text);
    return true;
}

bool CRoomConnection::OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket*)
{
    // Unlike connect and close, a read with no receiver is refused. The command head is split into
    // its main and sub codes here.
    return m_pEvents != nullptr && m_pEvents->OnSocketRead(command.wMainCmdID, command.wSubCmdID, data, size);
}

bool CRoomConnection::OnSocketClose(IClientSocket*, bool closedByServer)
{
    if (m_pEvents != nullptr) m_pEvents->OnSocketClose(closedByServer);
    return true;
}

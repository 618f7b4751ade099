/*
 * Connects over TCP like its base class, but when the direct attempt fails it asks the script
 * socket.lua for a relay and connects there, opening the stream with a tagRelayRequest that names
 * the direct target. ConnectAddr records that target, and OnNotifyConnect allows one relay attempt
 * for each direct one.
 */
#include "SeniorSocket.h"

#include "ModuleFolders.h"
#include "RelayRequest.h"

CSeniorSocket::CSeniorSocket()
    : m_wTargetPort(0xFFFF), m_wConnectMode(CONNECT_MODE_DIRECT), m_dwTargetAddr(INADDR_NONE)
{
    m_szScriptPath[0] = '\0';
}

bool CSeniorSocket::SetSocketSink(IUnknownEx* sink)
{
    // An unresolved path stays empty, which TryRelay takes as no relay.
    if (!ProgramFolderPath("script\\socket.lua", m_szScriptPath, sizeof(m_szScriptPath))) m_szScriptPath[0] = '\0';
    return CClientSocket::SetSocketSink(sink);
}

bool CSeniorSocket::ConnectHost(const char* host, WORD port)
{
    if (host == nullptr || port == 0) return false;
    return ConnectAddr(TranslateAddr(host), port);
}

bool CSeniorSocket::ConnectAddr(DWORD ipv4, WORD port)
{
    m_dwTargetAddr = ipv4;
    m_wTargetPort = port;
    m_wConnectMode = CONNECT_MODE_DIRECT;
    return CClientSocket::ConnectAddr(ipv4, port);
}

bool CSeniorSocket::TryRelay()
{
    if (m_wConnectMode != CONNECT_MODE_DIRECT) return false;
    // Set first, so a relay attempt that fails is never followed by another.
    m_wConnectMode = CONNECT_MODE_RELAY;
    WORD port = 0;
    char host[CRelayScript::kHostSizeMax];
    if (m_szScriptPath[0] == '\0' || !m_RelayScript.EnumAgent(m_szScriptPath, port, host)) return false;
    DWORD address = TranslateAddr(host);
    if (address == INADDR_NONE) return false;
    try {
        // The base call leaves the recorded direct target in place for the relay request.
        return CClientSocket::ConnectAddr(address, port);
    } catch (...) {
        return false;
    }
}

void CSeniorSocket::OnNotifyConnect(WPARAM, LPARAM lParam)
{
    const int error = WSAGETSELECTERROR(lParam);
    if (error == 0) {
        m_nSocketState = SOCKET_STATE_CONNECTED;
    } else {
        CloseSocket(false);
        // A relay attempt that has started reports through its own notify.
        if (TryRelay()) return;
    }
    if (m_nSocketState == SOCKET_STATE_CONNECTED && m_wConnectMode == CONNECT_MODE_RELAY) {
        tagRelayRequest request{sizeof(tagRelayRequest), RELAY_REQUEST_CODE, m_dwTargetAddr, m_wTargetPort};
        if (!SendBuffer(&request, sizeof(request))) {
            CloseSocket(true);
            return;
        }
    }
    ReportConnect(error);
}

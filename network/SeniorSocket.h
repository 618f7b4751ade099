#pragma once
// The TCP connection that falls back on a relay when the direct connection
// fails; the relay's endpoint comes from the script socket.lua.

#include "ClientSocket.h"
#include "RelayScript.h"

enum ConnectMode : WORD { CONNECT_MODE_DIRECT = 1, CONNECT_MODE_RELAY = 2 };

class CSeniorSocket : public CClientSocket {
public:
    CSeniorSocket();
    ~CSeniorSocket() override = default;

    bool SetSocketSink(IUnknownEx* sink) override;
    bool ConnectHost(const char* host, WORD port) override;
    bool ConnectAddr(DWORD ipv4, WORD port) override;

    // The interpreter's stack height, which repeated relay attempts must leave
    // unchanged.
    int GetScriptStackHeight() const { return m_RelayScript.GetStackHeight(); }

protected:
    void OnNotifyConnect(WPARAM wParam, LPARAM lParam) override;
    // True when a relay connection attempt is under way.
    bool TryRelay();

private:
    char m_szScriptPath[MAX_PATH];
    WORD m_wTargetPort;
    WORD m_wConnectMode;
    DWORD m_dwTargetAddr;
    CRelayScript m_RelayScript;
};

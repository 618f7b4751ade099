#pragma once
// The room's connection to its room server as the session and the room's
// commands use it. The room's connection part (CRoomConnection) implements
// it over network.dll's socket; the tests record it.

#include "PlatformTypes.h"

#include <string>

class IRoomConnection {
public:
    // Connects to the room server; false when the connect could not start
    // (its text, when any, in failure).
    virtual bool ConnectSocket(DWORD address, WORD port, std::string& failure) = 0;
    // Ends the connection without telling the session.
    virtual void CloseSocket() = 0;
    virtual bool SendPacket(WORD main, WORD sub, const void* data, WORD size) = 0;

protected:
    ~IRoomConnection() = default;
};

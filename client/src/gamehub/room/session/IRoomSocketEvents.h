#pragma once
// What the room's connection hands on of its socket's events: the session
// takes them. The connection (CRoomConnection) serves the room's
// IClientSocketSink and calls it.

#include "PlatformTypes.h"

class IRoomSocketEvents {
public:
    virtual void OnSocketConnect(int error, const char* text) = 0;
    // False ends the connection.
    virtual bool OnSocketRead(WORD main, WORD sub, const void* data, WORD size) = 0;
    virtual void OnSocketClose(bool closedByNetwork) = 0;

protected:
    ~IRoomSocketEvents() = default;
};

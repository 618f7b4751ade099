#pragma once
// What a match room's commands (CMatchCommands) reach of their room beyond
// the panel and the card dialog: the logged-on user, the room's facts, its
// message boxes and its sends. The room view implements it; the tests
// record it.

#include "LobbyShell.h"
#include "RoomBox.h"
#include "RoomFacts.h"

class IMatchCommandSide {
public:
    virtual const tagLogonUserData& GetLogonUserData() = 0;
    virtual tagRoomFacts GetRoomFacts() = 0;
    // Shown once the handler that asked has returned.
    virtual void PostBox(const tagRoomBox& box) = 0;
    virtual bool SendPacket(WORD main, WORD sub, const void* data, WORD size) = 0;

protected:
    ~IMatchCommandSide() = default;
};

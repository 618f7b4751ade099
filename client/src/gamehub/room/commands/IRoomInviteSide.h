#pragma once
// What the session hands the room's commands: the invitations (2/300) and
// signs (2/302) its room server sends, read. The room's commands
// (CRoomCommands) implement it.

#include "RoomProtocol.h"

class IRoomInviteSide {
public:
    virtual void OnUserInvite(const tagUserInvite& invite) = 0;
    virtual void OnUserSign(const tagUserSign& sign) = 0;

protected:
    ~IRoomInviteSide() = default;
};

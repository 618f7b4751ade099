#pragma once
// The room's parts as the session reaches them, one side per area. The room
// view gives the session its own side and its parts'; the session's tests
// and fuzz targets give recordings.

#include "IMatchPanelSide.h"
#include "IRoomChatSide.h"
#include "IRoomCompactSide.h"
#include "IRoomConnection.h"
#include "IRoomGameSide.h"
#include "IRoomInviteSide.h"
#include "IRoomTablesSide.h"
#include "IRoomUsersSide.h"
#include "IRoomViewSide.h"

struct tagRoomSides {
    IRoomViewSide& View;
    IRoomConnection& Connection;
    IRoomChatSide& Chat;
    IRoomTablesSide& Tables;
    IRoomUsersSide& Users;
    IRoomCompactSide& Compact;
    IMatchPanelSide& Match;
    IRoomGameSide& Game;
    IRoomInviteSide& Invites;
};

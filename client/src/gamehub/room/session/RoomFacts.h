#pragma once
// What the room's commands read of its session, as a value: the room's
// state, its configuration's words and its records. The records are the
// session's copies, valid while the call that read them runs.

#include "LobbyShell.h"
#include "RoomStatus.h"

struct tagRoomFacts {
    int nServiceStatus = RoomStatusIdle;
    WORD wServerType = 0;
    WORD wServerAttrib = 0;
    BYTE cbMatchMode = 0;
    bool bMatchRoom = false;
    // Null before the room is bound.
    const tagGameKindItem* pKind = nullptr;
    const tagGameServerItem* pServer = nullptr;
};

#pragma once
// What an outside component that holds a room (the user menu, the game's
// helpers) reaches it through: the users' records and the room's connection.

#include "IUnknownEx.h"
#include "LobbyShell.h"
#include "RoomUserRecord.h"

struct IRoomTribute : public IUnknownEx {
    static constexpr GUID kId = IID_IRoomTribute;

    // Slot 3: the local user's record for a null name, else the first room
    // user's whose name is the text (case-sensitive); null when none.
    virtual const tagRoomUserRecord* FindUserRecord(const char* name) = 0;
    // Slots 4 and 5: a packet on the room's connection.
    virtual bool SendData(WORD main, WORD sub, void* data, WORD size) = 0;
    virtual bool SendData(WORD main, WORD sub) = 0;
};

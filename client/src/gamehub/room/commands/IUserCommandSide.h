#pragma once
// What the room's user commands, invitations and signs (CUserCommands) do to
// the room's windows beyond the session's sides: the clipboard, the grid and the
// list showing a user, the friend list's marks, a user's sign and row, the
// chat filter. The room's command shell implements it on its windows; the
// tests record it.

#include "RoomGameRecords.h"
#include "RoomUserRecord.h"

#include <string>

class IUserCommandSide {
public:
    virtual void CopyText(const std::string& text) = 0;
    // Scrolls the grid to the table and flashes the table (a watcher's) or
    // the chair.
    virtual void ShowInGrid(WORD table, WORD chair, bool flashTable) = 0;
    // Selects the user's row and scrolls it into view.
    virtual void ShowInList(DWORD userId) = 0;
    // The mark goes to the friend list (relation 0 removes it).
    virtual void StoreRelation(const tagRelationRecord& record) = 0;
    // The user's sign number changes and his row shows it.
    virtual void SetUserSign(DWORD userId, WORD sign) = 0;

protected:
    ~IUserCommandSide() = default;
};

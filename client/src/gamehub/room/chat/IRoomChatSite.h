#pragma once
// What the room's chat needs of its room beyond the windows it is given:
// the connection (for the chat message), the local user, the room's kind,
// the clock of the send limit, the hold its menus and dialogs take and the
// room's message box. The room view implements it; the chat's tests
// implement it by recording.

#include "PlatformTypes.h"
#include "RoomHold.h"

class IRoomChatSite {
public:
    // The chat message (2/200) to the room server.
    virtual bool SendChatPacket(const void* data, WORD size) = 0;
    virtual DWORD GetLocalUserID() = 0;
    virtual bool IsMatchRoom() = 0;
    // Milliseconds; only differences are taken (unsigned, so a wrap is fine).
    virtual DWORD GetChatTickCount() = 0;
    // Taken before a menu's or a dialog's loop, asked after it.
    virtual CRoomHold HoldRoom() = 0;
    // A notice in the room's message box, queued as the room's other boxes.
    virtual void PostNotice(const char* text) = 0;

protected:
    ~IRoomChatSite() = default;
};

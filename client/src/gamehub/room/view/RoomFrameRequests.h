#pragma once
// What a room asks of the main frame by message: its tab once its logon is
// done (1034), its end (1035), a relation set for a player (1174), a changed
// boss key (1324). Each is posted, so the frame handles it after the room's
// handler has returned; a room that is gone by then is not found and the
// request is dropped.
//
// 1034 names the room view object and 1035 its IRoomViewItem: with several
// bases the two addresses differ, and the frame matches each message by the
// address it carries.

#include "IRoomFrame.h"

class CRoomFrameRequests {
public:
    // room: the room view that asks; both outlive this object.
    CRoomFrameRequests(IRoomFrame& frame, IRoomViewItem& room) : m_Frame(frame), m_Room(room) {}

    // The room logged on: the frame gives it a tab and shows it.
    bool AskForTab();
    // The room is to be closed (refused, lost, cancelled, or the user's close).
    bool AskToClose();
    // The boss key's option changed: the frame registers it again.
    bool ReportBossKeyChanged();

private:
    IRoomFrame& m_Frame;
    IRoomViewItem& m_Room;
};

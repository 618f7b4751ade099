#pragma once
// The one check a room makes after a modal loop (a dialog's DoModal, a
// message box, a menu's tracking, a file dialog): the loop dispatches every
// message, the frame's close of the room and its release among them, and
// the room's own reconnect, switch and connection end. A hold is taken from
// the room before the loop (CRoomViewItem::HoldRoom, or the site of a part)
// and asked after it.
//
// Kept means: the room object still lives (its life token has not expired,
// so its address names no other object) and its frame still holds it, in a
// tab or connecting (IRoomFrame::IsRoomHeld). Only then may anything of the
// room be touched, even read.
//
// Held means kept, and still the session the hold was taken in: no
// reconnect or switch began another (the session's number), and a room
// that was logged on is still logged on. What the room read before the loop
// (its users, its tables, its options, the state a request was checked in)
// is acted on only while held; a room only kept may set its own windows and
// bookkeeping right, and tells the user what it did not do.
//
// A hold without a frame (a part hosted on its own, in the tests and scenes)
// asks only the life token; one without a session has no session to change.

#include "PlatformTypes.h"

#include <functional>
#include <memory>
#include <utility>

class IRoomFrame;
class IRoomViewShell;

// Which session of its room it is, and whether the room is logged on in it.
struct tagRoomSessionMark {
    DWORD dwNumber = 0;
    bool bLoggedOn = false;
};

// The room's session as it stands (the session's GetSessionMark); asked
// only while the room is kept.
using RoomSessionMarks = std::function<tagRoomSessionMark()>;

class CRoomHold {
public:
    explicit CRoomHold(std::weak_ptr<const void> life, IRoomFrame* frame = nullptr,
                       const IRoomViewShell* room = nullptr, RoomSessionMarks session = {});

    bool IsKept() const;
    bool IsHeld() const;

private:
    std::weak_ptr<const void> m_Life;
    IRoomFrame* m_pFrame;
    const IRoomViewShell* m_pRoom;
    RoomSessionMarks m_Session;
    tagRoomSessionMark m_Mark;
};

// Where a part of the room takes its hold before a modal loop: the room
// view's once the view has given it, else the part's own life (a part
// hosted on its own), which expires when the part itself goes.
class CRoomHoldSource {
public:
    void Set(std::function<CRoomHold()> hold) { m_Hold = std::move(hold); }
    CRoomHold Take() const { return m_Hold ? m_Hold() : CRoomHold(m_Life); }

private:
    std::function<CRoomHold()> m_Hold;
    const std::shared_ptr<const int> m_Life = std::make_shared<const int>(0);
};

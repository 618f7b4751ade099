#pragma once
// The one check a room makes after a modal loop (a dialog's DoModal, a
// message box, a menu's tracking): the loop dispatches every message, the
// frame's close of the room and its release among them. A hold is taken
// from the room before the loop (CRoomViewItem::HoldRoom, or the site of a
// part) and asked after it; when it is no longer held nothing of the room is
// touched, not even read.
//
// Held means: the room object still lives (its life token has not expired,
// so its address names no other object) and its frame still holds it, in a
// tab or connecting (IRoomFrame::IsRoomHeld). A hold without a frame (a part
// hosted on its own, in the tests and scenes) asks only the first.

#include <memory>

class IRoomFrame;
class IRoomViewShell;

class CRoomHold {
public:
    explicit CRoomHold(std::weak_ptr<const void> life, IRoomFrame* frame = nullptr,
                       const IRoomViewShell* room = nullptr);

    bool IsHeld() const;

private:
    std::weak_ptr<const void> m_Life;
    IRoomFrame* m_pFrame;
    const IRoomViewShell* m_pRoom;
};

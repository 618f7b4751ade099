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

#include <functional>
#include <memory>
#include <utility>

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

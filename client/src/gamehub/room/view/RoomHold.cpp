#include "RoomHold.h"

#include "IRoomFrame.h"

#include <utility>

CRoomHold::CRoomHold(std::weak_ptr<const void> life, IRoomFrame* frame, const IRoomViewShell* room)
    : m_Life(std::move(life)), m_pFrame(frame), m_pRoom(room)
{
}

bool CRoomHold::IsHeld() const
{
    if (m_Life.expired()) return false;
    return m_pFrame == nullptr || m_pFrame->IsRoomHeld(m_pRoom);
}

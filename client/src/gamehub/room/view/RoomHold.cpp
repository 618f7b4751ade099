/*
 * The mark is read once when the hold is taken, and IsHeld compares the session against it later.
 */
#include "RoomHold.h"

#include "IRoomFrame.h"

#include <utility>

CRoomHold::CRoomHold(std::weak_ptr<const void> life, IRoomFrame* frame, const IRoomViewShell* room,
                     RoomSessionMarks session)
    : m_Life(std::move(life)), m_pFrame(frame), m_pRoom(room), m_Session(std::move(session))
{
    if (m_Session) m_Mark = m_Session();
}

bool CRoomHold::IsKept() const
{
    if (m_Life.expired()) return false;
    return m_pFrame == nullptr || m_pFrame->IsRoomHeld(m_pRoom);
}

bool CRoomHold::IsHeld() const
{
    if (!IsKept()) return false;
    if (!m_Session) return true;
    // Read only now: the room, and its session with it, lives.
    const tagRoomSessionMark now = m_Session();
    // Same session number; a hold taken while logged on fails once the room has logged off, and
    // one taken before logon still holds after it.
    return now.dwNumber == m_Mark.dwNumber && (now.bLoggedOn || !m_Mark.bLoggedOn);
}

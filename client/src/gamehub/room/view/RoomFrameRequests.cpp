/*
 * Each request becomes one message posted to the frame, and the result says whether the post
 * succeeded; only the tab and close messages carry an address of the room.
 */
#include "RoomFrameRequests.h"

#include "IViewItem.h"
#include "WindowMessages.h"

bool CRoomFrameRequests::AskForTab()
{
    // The whole object's address, whichever base the room derives from first.
    void* roomView = dynamic_cast<void*>(&m_Room);
    return m_Frame.PostFrameMessage(WM_ROOM_VIEW_ACTIVE, reinterpret_cast<WPARAM>(roomView), 0);
}

bool CRoomFrameRequests::AskToClose()
{
    IRoomViewItem* item = &m_Room;
    return m_Frame.PostFrameMessage(WM_ROOM_VIEW_CLOSE, reinterpret_cast<WPARAM>(item), 0);
}

bool CRoomFrameRequests::ReportBossKeyChanged()
{
    return m_Frame.PostFrameMessage(WM_BOSS_KEY_CHANGED, 0, 0);
}

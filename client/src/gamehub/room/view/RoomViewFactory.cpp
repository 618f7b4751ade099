/*
 * Makes a room and its window; if either step fails, nothing is returned and a half-made room is
 * released.
 */
#include "RoomViewFactory.h"

#include "RoomViewItem.h"

#include <new>

IRoomViewShell* CreateRoomViewItem(IRoomFrame& frame)
{
    CRoomViewItem* room = new (std::nothrow) CRoomViewItem(frame);
    if (room == nullptr) return nullptr;
    if (!room->CreateRoomWindow()) {
        room->Release();
        return nullptr;
    }
    return room;
}

#pragma once
// The one place room views are made (the main frame's CreateRoomView calls
// it for every room it enters; IRoomFrame.h describes the seam).

#include "IRoomFrame.h"
#include "RoomViewShell.h"

// A new room view bound to the frame, its window made hidden from dialog
// template 105 with the frame's window as parent; null when either fails.
// The frame then initialises and connects it, and releases it in the end.
IRoomViewShell* CreateRoomViewItem(IRoomFrame& frame);

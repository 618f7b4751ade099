#pragma once
// A room's state, from its connection to its end.

enum enRoomStatus : int {
    RoomStatusIdle = 0,
    RoomStatusConnecting = 1,
    RoomStatusLogon = 2,
    RoomStatusConfig = 3,
    RoomStatusUsers = 4,
    RoomStatusServing = 5,
    RoomStatusEnded = 6,
};

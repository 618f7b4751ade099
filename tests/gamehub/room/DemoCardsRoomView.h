#pragma once
// A real room view under Wine for the tests that let its room go inside a
// modal loop: the demo cards' room (kind 10, room 77) made by the factory on
// a frame double over the process's lobby, whose window the frame gets
// here. The room is the test's to close and release; the frame's window is
// the test's to destroy.
#include "ListServer.h"
#include "RoomFrameDouble.h"
#include "RoomViewFactory.h"

#include <windows.h>

// The room view bound to its room; null when it could not be made or bound.
inline IRoomViewShell* MakeDemoCardsRoomView(CProcessRoomFrame& frame)
{
    frame.hFrame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr, nullptr,
                                   nullptr, nullptr);
    frame.InsertTypeAndKind(1, 10, "演示斗地主", "DemoCards.exe");
    CListServer* server = frame.InsertServer(1, 10, 77, "DemoCards.exe");
    IRoomViewShell* room = CreateRoomViewItem(frame);
    if (room != nullptr && !room->InitRoomViewItem(server)) {
        room->Release();
        return nullptr;
    }
    return room;
}

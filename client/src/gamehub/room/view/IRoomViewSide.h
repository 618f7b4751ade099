#pragma once
// What the room's other parts do to the room view itself: the shell's
// status window, the room's message boxes, its requests to the frame, the
// logged-on user's record, the game's download, the signs and the strip
// above the grid. The room view implements it; the session's tests record
// it. The other areas have sides of their own (RoomSides.h gathers them).

#include "LobbyShell.h"
#include "RoomBox.h"

class IRoomViewSide {
public:
    virtual void ShowStatus(const char* text) = 0;
    virtual void HideStatus() = 0;
    // Shown once the handler that asked has returned and the boxes posted
    // before it have closed; an invitation is dropped while another one's
    // box is up or waits.
    virtual void PostBox(const tagRoomBox& box) = 0;
    virtual void AskForTab() = 0;
    virtual void AskToClose() = 0;
    virtual void PostReconnect() = 0;
    virtual void RepaintFrame() = 0;
    virtual void ActivateRoom() = 0;

    // The logged-on user, read only: a room server changes his city and
    // his coins through the two operations after it.
    virtual const tagLogonUserData& GetLogonUserData() = 0;
    virtual void SetLogonCity(DWORD cityIndex) = 0;
    virtual void SetLogonCoins(DWORD coins) = 0;
    virtual void DownloadGame(const tagGameServerItem& server, const tagGameKindItem& kind) = 0;

    // The strip of the room window above the grid and list.
    virtual void InvalidateTopStrip() = 0;

protected:
    ~IRoomViewSide() = default;
};

#pragma once
// The main frame's tab views: the plaza answers IViewItem, a room view
// IRoomViewItem. The frame reaches a room only through these and through
// IRoomViewShell (RoomViewShell.h), and ends it with IUnknownEx's Release.

#include "IUnknownEx.h"
#include "LobbyShell.h"
#include "ShellGeometry.h"

struct IViewItem : public IUnknownEx {
    static constexpr GUID kId = IID_IViewItem;

    virtual HWND GetWindowHandle() = 0;
    virtual bool IsRoomView() = 0;
};

struct IRoomViewItem : public IViewItem {
    static constexpr GUID kId = IID_IRoomViewItem;

    // Closes the room's game client and connection and its window.
    virtual void CloseRoomView() = 0;
    // The room's records; null when the room has no server item (or kind).
    virtual const tagGameKindItem* GetKindRecord() = 0;
    virtual const tagGameServerItem* GetServerRecord() = 0;
};

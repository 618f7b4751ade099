#pragma once
// The main frame's tab views: the plaza and the rooms.

#include "IUnknownEx.h"
#include "LobbyShell.h"

#include <windows.h>

struct IViewItem : public IUnknownEx {
    static constexpr GUID kId = IID_IViewItem;

    virtual HWND GetWindowHandle() = 0;
    virtual bool IsRoomView() = 0;
};

#pragma once
// The window that owns a container of windowless controls, as the controls
// see it. On Windows the container makes one for its window handle; the host
// tests give their own.

#include "GuiTypes.h"

namespace GUI {

class IOwnerWindow : public CWindowlessDispatch::IWindow {
public:
    virtual ~IOwnerWindow() = default;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // Marks the area for repainting, without erasing.
    virtual void InvalidateArea(const RECT& rect) = 0;
    // WM_COMMAND with the control id (notification 0), sent to the window.
    virtual void SendCommand(UINT id) = 0;
};

}  // namespace GUI

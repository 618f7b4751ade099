#pragma once
// The mouse rules of a host of windowless controls, shared by element's
// CGUIControl and the tools' GUI::CGUIControl, and portable so that the
// rules are tested on the host against an abstract window:
// - WM_MOUSELEAVE: the window stops tracking; the hover control is told
//   (WM_MOUSELEAVE) and forgotten;
// - a mouse message first asks the window for a leave notice when it is not
//   tracking; a control that holds the capture gets it alone (handled);
// - otherwise the enabled, visible controls under the point, in list order:
//   each becomes the hover control (the old one gets WM_MOUSELEAVE, the new
//   one WM_MOUSEHOVER), a press makes it the pressed control, and the first
//   that handles the message ends the walk (handled);
// - under no control: a press clears the pressed control, the hover control
//   is told and forgotten; not handled.

#ifdef _WIN32
#include <windows.h>
#else
#include "PlatformTypes.h"

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
#endif

#include <vector>

// What the dispatch asks of a control.
class IWindowlessItem {
public:
    // Visible, enabled, and the point inside its rectangle.
    virtual bool HoldsPoint(int x, int y) const = 0;
    // True when the control handled the message.
    virtual bool OnItemMouse(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The control stopped being the pressed one.
    virtual void OnPressCleared() {}

protected:
    ~IWindowlessItem() = default;
};

class CWindowlessDispatch {
public:
    // What the dispatch asks of the window.
    class IWindow {
    public:
        // Asks for a WM_MOUSELEAVE notice; true when it will come.
        virtual bool RequestLeaveNotice() = 0;

    protected:
        ~IWindow() = default;
    };

    void Add(IWindowlessItem* item);
    void Remove(IWindowlessItem* item);
    const std::vector<IWindowlessItem*>& Items() const { return m_items; }

    // True when a control handled the message.
    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam, IWindow& window);
    void OnMouseLeave();

    void SetCapture(IWindowlessItem* item) { m_capture = item; }
    // False when the item did not hold the capture.
    bool ReleaseCapture(IWindowlessItem* item);
    // Replaces the pressed control; the old one is told.
    void SetPressed(IWindowlessItem* item);
    // Forgets the pressed, captured and hovered controls.
    void Forget();

    IWindowlessItem* Hover() const { return m_hover; }
    IWindowlessItem* Pressed() const { return m_pressed; }
    IWindowlessItem* Capture() const { return m_capture; }

private:
    void SetHover(IWindowlessItem* item);

    std::vector<IWindowlessItem*> m_items;
    IWindowlessItem* m_hover = nullptr;
    IWindowlessItem* m_pressed = nullptr;
    IWindowlessItem* m_capture = nullptr;
    bool m_tracking = false;
};

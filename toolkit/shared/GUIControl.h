#pragma once
// The container of an owner window's windowless controls. The window offers
// it every message first (OnWndMsg) and falls back to its own handling when
// the container answers false; it calls OnDraw from its painting. Clicks come
// back to the window as WM_COMMAND with the control id.
//
// The pressed and the capture control are the container's (one per owner
// window), not the process's.

#include "GuiTypes.h"
#include "OwnerWindow.h"

#include <memory>
#include <vector>

namespace GUI {

class CControlBase;

class CGUIControl {
public:
    CGUIControl();
    ~CGUIControl();
    CGUIControl(const CGUIControl&) = delete;
    CGUIControl& operator=(const CGUIControl&) = delete;

#ifdef _WIN32
    // Accepts only a live window.
    bool SetWindowHandle(HWND hwnd);
    HWND GetWindowHandle() const { return m_hWnd; }
#endif
    // The window as the controls see it (the host tests' own).
    void SetOwnerWindow(IOwnerWindow* window) { m_pWindow = window; }
    IOwnerWindow* GetOwnerWindow() const { return m_pWindow; }

    // True when a control handled the message (result in *result).
    bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // area null or the whole client area: every visible control; otherwise
    // the visible controls whose rectangle meets it (touching edges count).
    void OnDraw(HDC dc, const RECT* area, const RECT* client = nullptr);
    // Forgets the pressed, capture, hover and redrawn controls.
    void RestoreFocus();
    // Replaces the pressed control, invalidating the old and the new one.
    void SetFocusControl(CControlBase* control);

    CControlBase* GetControl(UINT id) const;
    CControlBase* GetHoverControl() const;
    CControlBase* GetPressedControl() const;
    CControlBase* GetCaptureControl() const;
    CControlBase* GetRedrawControl() const { return m_pRedraw; }
    const std::vector<CControlBase*>& Controls() const { return m_Controls; }

    // Called by the controls.
    void AddControl(CControlBase* control);
    void RemoveControl(CControlBase* control);
    void SetCapture(CControlBase* control);
    void ReleaseCapture(CControlBase* control);
    void InvalidateControl(CControlBase* control);
    void SendCommand(UINT id);

private:
    std::vector<CControlBase*> m_Controls;  // the dispatch's items, in creation order
    CWindowlessDispatch m_Dispatch;
    CControlBase* m_pRedraw = nullptr;
    IOwnerWindow* m_pWindow = nullptr;
#ifdef _WIN32
    HWND m_hWnd = nullptr;
    std::unique_ptr<IOwnerWindow> m_pWindowOfHandle;
#endif
};

}  // namespace GUI

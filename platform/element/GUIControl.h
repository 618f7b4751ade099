#pragma once
// The host of windowless controls: it owns no window, it is given one. The
// window hands it every message first (OnWndMsg) and calls OnDraw from its
// painting; clicks come back to the window as WM_COMMAND with the control id.

#include "ElementApi.h"
#include "WindowlessDispatch.h"

#include <vector>

class CCTLBase;

class ELEMENT_API CGUIControl : private CWindowlessDispatch::IWindow {
public:
    // Accepts only a live window.
    bool SetWindowHandle(HWND hwnd);
    HWND GetWindowHandle() const { return m_hWnd; }

    // True when a control handled the message (result in *result).
    bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Draws the visible controls that meet `area` (all of them when null).
    void OnDraw(HDC dc, const RECT* area);
    // Forgets the pressed, captured and hovered controls (after a modal box).
    void RestoreFocus();

    CCTLBase* GetControl(UINT id) const;
    CCTLBase* GetHoverControl() const;

    // Called by the controls.
    void AddControl(CCTLBase* control);
    void RemoveControl(CCTLBase* control);
    void SetCapture(CCTLBase* control);
    void ReleaseCapture(CCTLBase* control);
    void InvalidateControl(const RECT& rect);

private:
    // The host window's leave notices.
    bool RequestLeaveNotice() override;

    HWND m_hWnd = nullptr;
    std::vector<CCTLBase*> m_controls;  // the dispatch's items, in the same order
    CWindowlessDispatch m_dispatch;
};

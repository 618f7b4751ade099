/*
 * Hosts windowless controls in a window it is given. OnWndMsg sets the cursor and passes mouse
 * messages to the shared dispatch, and OnDraw paints the controls. AddControl and RemoveControl
 * keep this list and the dispatch's list equal, in one order, with each control at most once.
 */
#include "GUIControl.h"
#include "CTLBase.h"

#include "WindowsX.h"

#include <algorithm>

bool CGUIControl::SetWindowHandle(HWND hwnd)
{
    if (hwnd == nullptr || !IsWindow(hwnd)) return false;
    m_hWnd = hwnd;
    return true;
}

void CGUIControl::AddControl(CCTLBase* control)
{
    if (std::find(m_controls.begin(), m_controls.end(), control) == m_controls.end()) m_controls.push_back(control);
    m_dispatch.Add(control);
}

void CGUIControl::RemoveControl(CCTLBase* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    m_dispatch.Remove(control);
}

CCTLBase* CGUIControl::GetControl(UINT id) const
{
    for (CCTLBase* control : m_controls)
        if (control->GetControlID() == id) return control;
    return nullptr;
}

CCTLBase* CGUIControl::GetHoverControl() const
{
    return static_cast<CCTLBase*>(m_dispatch.Hover());
}

void CGUIControl::SetCapture(CCTLBase* control)
{
    m_dispatch.SetCapture(control);
    // The window takes the system capture as well, so mouse messages from outside it still reach
    // the captured control.
    if (m_hWnd != nullptr) ::SetCapture(m_hWnd);
}

void CGUIControl::ReleaseCapture(CCTLBase* control)
{
    // Only the control that holds the capture frees it, and the system capture is released only if
    // this window still has it.
    if (!m_dispatch.ReleaseCapture(control)) return;
    if (GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CGUIControl::InvalidateControl(const RECT& rect)
{
    // FALSE: the window's background is not erased first.
    if (m_hWnd != nullptr) InvalidateRect(m_hWnd, &rect, FALSE);
}

void CGUIControl::RestoreFocus()
{
    // The controls are not told: they get no WM_MOUSELEAVE and no cleared press.
    m_dispatch.Forget();
}

bool CGUIControl::RequestLeaveNotice()
{
    if (m_hWnd == nullptr) return false;
    // Each request brings one WM_MOUSELEAVE; the dispatch asks again after each leave.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    return TrackMouseEvent(&track) != FALSE;
}

bool CGUIControl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (msg == WM_MOUSELEAVE) {
        m_dispatch.OnMouseLeave();
        // Not handled, so the window still sees the leave.
        return false;
    }
    CCTLBase* hover = GetHoverControl();
    if (msg == WM_SETCURSOR && hover != nullptr) {
        HCURSOR cursor = hover->GetCursor();
        // A hover control with no cursor of its own leaves the window's default cursor.
        if (cursor == nullptr) return false;
        SetCursor(cursor);
        *result = TRUE;
        return true;
    }
    // Every other message outside the mouse range is left to the window.
    if (msg < WM_MOUSEFIRST || msg > WM_MOUSELAST) return false;
    return m_dispatch.OnMouseMessage(msg, wParam, lParam, *this);
}
void CGUIControl::OnDraw(HDC dc, const RECT* area)
{
    // Controls paint in the order they were added, so a later one covers an earlier one.
    for (CCTLBase* control : m_controls) {
        if (!control->IsVisible()) continue;
        RECT rect = control->GetControlRect(), overlap;
        // Touching edges count as meeting.
        RECT grown{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        // A control at {10,10,20,20} and an area {20,0,30,15}: the grown rectangle reaches 21, so
        // they meet at {20,10,21,15} and the control is drawn.
        if (area != nullptr && !IntersectRect(&overlap, &grown, area)) continue;
        control->DrawControl(dc);
    }
}

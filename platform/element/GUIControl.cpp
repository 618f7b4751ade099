#include "GUIControl.h"
#include "CTLBase.h"

#include <windowsx.h>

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
}

void CGUIControl::RemoveControl(CCTLBase* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    if (m_hover == control) m_hover = nullptr;
    if (m_pressed == control) m_pressed = nullptr;
    if (m_capture == control) m_capture = nullptr;
}

CCTLBase* CGUIControl::GetControl(UINT id) const
{
    for (CCTLBase* control : m_controls)
        if (control->GetControlID() == id) return control;
    return nullptr;
}

void CGUIControl::SetCapture(CCTLBase* control)
{
    m_capture = control;
    if (m_hWnd != nullptr) ::SetCapture(m_hWnd);
}

void CGUIControl::ReleaseCapture(CCTLBase* control)
{
    if (m_capture != control) return;
    m_capture = nullptr;
    if (GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CGUIControl::InvalidateControl(const RECT& rect)
{
    if (m_hWnd != nullptr) InvalidateRect(m_hWnd, &rect, FALSE);
}

void CGUIControl::RestoreFocus()
{
    m_pressed = m_capture = m_hover = nullptr;
}

void CGUIControl::SetHover(CCTLBase* control)
{
    if (control == m_hover) return;
    if (m_hover != nullptr) m_hover->OnMouseMessage(WM_MOUSELEAVE, 0, 0);
    m_hover = control;
    if (control != nullptr) control->OnMouseMessage(WM_MOUSEHOVER, 0, 0);
}

bool CGUIControl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (msg == WM_MOUSELEAVE) {
        m_tracking = false;
        SetHover(nullptr);
        return false;
    }
    if (msg == WM_SETCURSOR && m_hover != nullptr) {
        HCURSOR cursor = m_hover->GetCursor();
        if (cursor == nullptr) return false;
        SetCursor(cursor);
        *result = TRUE;
        return true;
    }
    if (msg < WM_MOUSEFIRST || msg > WM_MOUSELAST) return false;
    if (!m_tracking && m_hWnd != nullptr) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_tracking = TrackMouseEvent(&track) != FALSE;
    }
    if (m_capture != nullptr) {
        m_capture->OnMouseMessage(msg, wParam, lParam);
        return true;
    }
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    bool held = false;
    // A copy: a handler may add or remove controls.
    std::vector<CCTLBase*> controls = m_controls;
    for (CCTLBase* control : controls) {
        RECT rect = control->GetControlRect();
        if (!control->IsVisible() || !control->IsEnabled() || !PtInRect(&rect, point)) continue;
        held = true;
        SetHover(control);
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) m_pressed = control;
        if (control->OnMouseMessage(msg, wParam, lParam)) return true;
    }
    if (held) return false;
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) m_pressed = nullptr;
    SetHover(nullptr);
    return false;
}

void CGUIControl::OnDraw(HDC dc, const RECT* area)
{
    for (CCTLBase* control : m_controls) {
        if (!control->IsVisible()) continue;
        RECT rect = control->GetControlRect(), overlap;
        // Touching edges count as meeting.
        RECT grown{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        if (area != nullptr && !IntersectRect(&overlap, &grown, area)) continue;
        control->DrawControl(dc);
    }
}

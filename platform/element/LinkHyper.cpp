/*
 * Draws a text link whose font changes while the dispatch names it the hover control; presses go
 * to TrackPress, and a finished click notifies the owner.
 */
#include "LinkHyper.h"
#include "GUIControl.h"

#include "WindowsX.h"

void CLinkHyper::SetLinkStyle(HFONT plain, HFONT hover, COLORREF colour)
{
    m_hoverFont = hover;
    SetTextStyle(plain, colour);
}

HCURSOR CLinkHyper::GetCursor() const
{
    return LoadCursor(nullptr, IDC_HAND);
}

bool CLinkHyper::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_MOUSEHOVER:
        // Hover and leave come from the dispatch; returning false lets its walk go on.
        if (!m_hover) m_hover = true, Invalidate();
        return false;
    case WM_MOUSELEAVE:
        if (m_hover) m_hover = false, Invalidate();
        return false;
    case WM_MOUSEMOVE:
        // Claiming moves stops the dispatch's walk at the link.
        return true;
    }
    bool clicked = false;
    if (!TrackPress(msg, point, &clicked)) return false;
    if (clicked) NotifyOwner();
    return true;
}

void CLinkHyper::DrawControl(HDC dc)
{
    DrawLabel(dc, m_hover && m_hoverFont != nullptr ? m_hoverFont : m_font, m_colour, m_rect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

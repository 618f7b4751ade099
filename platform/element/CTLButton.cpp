#include "CTLButton.h"
#include "GUIControl.h"

#include <windowsx.h>

void DrawImageCell(HDC dc, const CSkinImage& image, int cells, int cell, int x, int y)
{
    if (image.IsNull()) return;
    int cx = image.GetWidth() / cells, cy = image.GetHeight();
    if (cx <= 0) return;
    if (image.HasAlpha()) image.Draw(dc, x, y, cx, cy, cell * cx, 0);
    else image.AlphaDrawImage(dc, x, y, cx, cy, cell * cx, 0, RGB(255, 0, 255));
}

bool CCTLButton::SetButtonImage(const char* path)
{
    if (!m_image.LoadFromFile(path)) return false;
    SetControlRect({m_rect.left, m_rect.top, m_rect.left + m_image.GetWidth() / 4, m_rect.top + m_image.GetHeight()});
    return true;
}

bool CCTLButton::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    bool inside = PtInRect(&m_rect, point) != FALSE;
    switch (msg) {
    case WM_MOUSEHOVER:
        if (!m_hover) m_hover = true, Invalidate();
        return false;
    case WM_MOUSELEAVE:
        if (m_hover && !m_pressed) m_hover = false, Invalidate();
        return false;
    case WM_MOUSEMOVE:
        if (inside != m_hover) m_hover = inside, Invalidate();
        return true;
    }
    bool clicked = false;
    if (!TrackPress(msg, point, &clicked)) return false;
    if (msg == WM_LBUTTONUP) m_hover = inside;
    if (clicked) NotifyOwner();
    return true;
}

void CCTLButton::DrawControl(HDC dc)
{
    int cell = !m_enabled ? 3 : m_pressed && m_hover ? 2 : m_hover ? 1 : 0;
    DrawImageCell(dc, m_image, 4, cell, m_rect.left, m_rect.top);
}

/*
 * Draws a two-cell tick picture followed by its label. Each click released over the control
 * toggles the tick, then sends the command.
 */
#include "CTLCheck.h"
#include "GUIControl.h"

#include "WindowsX.h"

bool CCTLCheck::SetCheckImage(const char* path, int textOffset)
{
    if (!m_image.LoadFromFile(path)) return false;
    int cell = m_image.GetWidth() / 2;
    SetControlRect({m_rect.left, m_rect.top, m_rect.left + cell + textOffset, m_rect.top + m_image.GetHeight()});
    return true;
}

void CCTLCheck::SetCheck(bool checked)
{
    if (checked == m_checked) return;
    m_checked = checked;
    Invalidate();
}

bool CCTLCheck::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Moves are taken but change nothing, since the box has no hover look.
    if (msg == WM_MOUSEMOVE) return true;
    bool clicked = false;
    if (!TrackPress(msg, point, &clicked)) return false;
    if (clicked) {
        SetCheck(!m_checked);
        NotifyOwner();
    }
    return true;
}

void CCTLCheck::DrawControl(HDC dc)
{
    DrawImageCell(dc, m_image, 2, m_checked ? 1 : 0, m_rect.left, m_rect.top);
    int cell = m_image.IsNull() ? 0 : m_image.GetWidth() / 2;
    // The text starts 4 pixels after the picture cell.
    RECT text{m_rect.left + cell + 4, m_rect.top, m_rect.right + 60, m_rect.bottom};
    DrawLabel(dc, m_font, m_enabled ? m_colour : RGB(160, 160, 160), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

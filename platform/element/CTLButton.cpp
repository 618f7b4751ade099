/*
 * Draws a button from one cell of an image strip chosen by its state and tracks hover from mouse
 * messages. A press released over the button becomes a command; on a check box the tick flips
 * first.
 */
#include "CTLButton.h"
#include "GUIControl.h"

#include "WindowsX.h"

void DrawImageCell(HDC dc, const CSkinImage& image, int cells, int cell, int x, int y)
{
    if (image.IsNull()) return;
    // Each cell is the strip's width divided by the count. A 200-pixel strip of 4 cells gives
    // 50-pixel cells, and cell 2 is taken from x 100.
    int cx = image.GetWidth() / cells, cy = image.GetHeight();
    if (cx <= 0) return;
    if (image.HasAlpha()) image.Draw(dc, x, y, cx, cy, cell * cx, 0);
    else image.AlphaDrawImage(dc, x, y, cx, cy, cell * cx, 0, RGB(255, 0, 255));
}

bool CCTLButton::SetButtonImage(const char* path)
{
    if (!m_image.LoadFromFile(path)) return false;
    FitImage();
    return true;
}

void CCTLButton::FitImage()
{
    SetControlRect(
        {m_rect.left, m_rect.top, m_rect.left + m_image.GetWidth() / CellCount(), m_rect.top + m_image.GetHeight()});
}

void CCTLButton::SetCheckBox(bool checkBox)
{
    m_checkBox = checkBox;
    if (!m_image.IsNull()) FitImage();
}

void CCTLButton::SetCheck(bool checked)
{
    if (checked == m_checked) return;
    m_checked = checked;
    Invalidate();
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
    if (clicked && m_checkBox) m_checked = !m_checked;
    if (clicked) NotifyOwner();
    return true;
}

void CCTLButton::DrawControl(HDC dc)
{
    // Disabled comes before pressed-while-over, which comes before hover. A ticked check box adds
    // 4, so a ticked button pressed under the mouse draws cell 6.
    int cell = !m_enabled ? 3 : m_pressed && m_hover ? 2 : m_hover ? 1 : 0;
    if (m_checkBox && m_checked) cell += 4;
    DrawImageCell(dc, m_image, CellCount(), cell, m_rect.left, m_rect.top);
}

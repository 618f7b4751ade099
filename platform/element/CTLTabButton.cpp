/*
 * Draws a tab from three strips of three cells (normal, hover, selected): its left edge, a
 * stretched middle and its right edge. The text is centred between them, and an optional close box
 * sits at the right. A click on the tab sends BN_CLICKED and a click on the close box sends
 * TAB_NOTIFY_CLOSE; which one goes out depends on where the press began and where it ended.
 */
#include "CTLTabButton.h"
#include "CTLButton.h"
#include "GUIControl.h"
#include "SkinAttribute.h"

#include "WindowsX.h"

namespace {

constexpr int kFaceCells = 3;
constexpr int kCloseCells = 3;

// A missing image counts as zero width, so the layout still works before the images are loaded.
int CellWidth(const CSkinImage& image, int cells)
{
    return image.IsNull() ? 0 : image.GetWidth() / cells;
}

}  // namespace

bool CCTLTabButton::SetTabImages(const char* left, const char* middle, const char* right)
{
    CSkinImage l, m, r;
    // All three images are loaded into locals first and swapped in only when every one has loaded,
    // so a failure keeps the old images.
    if (!l.LoadFromFile(left) || !m.LoadFromFile(middle) || !r.LoadFromFile(right)) return false;
    m_left.Swap(l);
    m_middle.Swap(m);
    m_right.Swap(r);
    Invalidate();
    return true;
}

bool CCTLTabButton::SetCloseImage(const char* path)
{
    if (!m_close.LoadFromFile(path)) return false;
    Invalidate();
    return true;
}

void CCTLTabButton::ShowCloseButton(bool show)
{
    m_showClose = show;
    Invalidate();
}

void CCTLTabButton::SetSelected(bool selected)
{
    if (selected == m_selected) return;
    m_selected = selected;
    Invalidate();
}

void CCTLTabButton::SetTextColours(COLORREF normal, COLORREF selected)
{
    m_colour = normal;
    m_selectedColour = selected;
    Invalidate();
}

RECT CCTLTabButton::GetCloseRect() const
{
    int cx = CellWidth(m_close, kCloseCells), cy = m_close.IsNull() ? 0 : m_close.GetHeight();
    // Without a close box the rectangle is empty at the right edge, so hit tests miss it and the
    // text may run up to the right edge piece.
    if (!m_showClose || cx == 0) return {m_rect.right, m_rect.top, m_rect.right, m_rect.top};
    // The box sits 5 pixels inside the right edge and is centred vertically: a 24-high tab with a
    // 14-high box gives y = top + (24 - 14 + 1) / 2 = top + 5.
    int x = m_rect.right - 5 - cx, y = m_rect.top + (m_rect.bottom - m_rect.top - cy + 1) / 2;
    return {x, y, x + cx, y + cy};
}

bool CCTLTabButton::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT close = GetCloseRect();
    bool overClose = PtInRect(&close, point) != FALSE;
    switch (msg) {
    case WM_MOUSEHOVER:
        if (!m_hover) m_hover = true, Invalidate();
        return false;
    case WM_MOUSELEAVE:
        if (!m_pressed && (m_hover || m_closeHover)) m_hover = m_closeHover = false, Invalidate();
        return false;
    case WM_MOUSEMOVE: {
        bool inside = PtInRect(&m_rect, point) != FALSE;
        if (inside != m_hover || overClose != m_closeHover) m_hover = inside, m_closeHover = overClose, Invalidate();
        return true;
    }
    }
    // The place where the press started is kept so that the release can be judged against it.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) m_pressOnClose = overClose;
    bool clicked = false;
    if (!TrackPress(msg, point, &clicked)) return false;
    if (!clicked) return true;
    // A press on the close box counts only when released there, and the other way round.
    if (m_pressOnClose && overClose) NotifyOwner(TAB_NOTIFY_CLOSE);
    else if (!m_pressOnClose && !overClose) NotifyOwner(BN_CLICKED);
    return true;
}

void CCTLTabButton::DrawControl(HDC dc)
{
    int cell = m_selected ? 2 : m_hover ? 1 : 0;
    int leftWidth = CellWidth(m_left, kFaceCells), rightWidth = CellWidth(m_right, kFaceCells);
    int middleWidth = CellWidth(m_middle, kFaceCells);
    DrawImageCell(dc, m_left, kFaceCells, cell, m_rect.left, m_rect.top);
    if (middleWidth > 0) {
        RECT dest{m_rect.left + leftWidth, m_rect.top, m_rect.right - rightWidth, m_rect.top + m_middle.GetHeight()};
        RECT source{cell * middleWidth, 0, (cell + 1) * middleWidth, m_middle.GetHeight()};
        // The middle cell is stretched across the space between the edge pieces; a tab no wider
        // than both edges draws no middle.
        if (dest.right > dest.left) m_middle.StretchDraw(dc, dest, &source);
    }
    DrawImageCell(dc, m_right, kFaceCells, cell, m_rect.right - rightWidth, m_rect.top);

    RECT close = GetCloseRect();
    // The text ends 2 pixels before a shown close box, and otherwise at the right edge piece.
    RECT text{m_rect.left + leftWidth, m_rect.top, close.left < m_rect.right ? close.left - 2 : m_rect.right - rightWidth,
              m_rect.bottom};
    HFONT font = m_font != nullptr ? m_font : CSkinAttribute::m_DefaultFont.GetSafeHandle();
    DrawLabel(dc, font, m_selected ? m_selectedColour : m_colour, text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (close.right > close.left) {
        int closeCell = m_pressed && m_pressOnClose ? 2 : m_closeHover ? 1 : 0;
        DrawImageCell(dc, m_close, kCloseCells, closeCell, close.left, close.top);
    }
}

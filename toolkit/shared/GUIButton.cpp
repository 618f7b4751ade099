/*
 * Implements the picture button's mouse handling and drawing. Mouse messages from the container
 * update the hover and pressed flags, and each change invalidates the control. StateCell picks
 * which of the four strip cells DrawControl shows. A press captures the mouse through the owner,
 * so the release comes back even outside the rectangle. The release clears the press and clicks
 * only when it lands inside.
 */
#include "GUIButton.h"
#include "GUIControl.h"

namespace GUI {

#ifdef _WIN32
bool CGUIButton::LoadButtonImage(HMODULE module, UINT pngId)
{
    if (!LoadPngResource(module, pngId, m_Image)) return false;
    // Width / 4 is one cell: a 200-pixel strip gives a 50-pixel button at the current top-left, as
    // tall as the picture.
    SetControlPos(m_rcControl.left, m_rcControl.top, m_Image.GetWidth() / 4, m_Image.GetHeight(), true);
    return true;
}
#endif

void CGUIButton::SetHover(bool hover)
{
    // An unchanged value is skipped, so repeated moves over the button don't repaint it.
    if (hover == m_bHover) return;
    m_bHover = hover;
    Invalidate();
}

int CGUIButton::StateCell() const
{
    // Disabled wins over all else. A press shows cell 2 only while the pointer is also over the
    // button, so a press dragged off it shows cell 0.
    return !m_bEnabled ? 3 : m_bPressed && m_bHover ? 2 : m_bHover ? 1 : 0;
}

void CGUIButton::OnClicked()
{
    if (Owner() != nullptr) Owner()->SendCommand(m_nControlID);
}

bool CGUIButton::OnMouseMessage(UINT msg, WPARAM, LPARAM lParam)
{
    // Coordinates are signed 16-bit values, so points left of or above the client area come out
    // negative and fall outside.
    bool inside = RectHolds(m_rcControl, PointX(lParam), PointY(lParam));
    switch (msg) {
    case WM_MOUSEHOVER:
        SetHover(true);
        return false;
    case WM_MOUSELEAVE:
        SetHover(false);
        return false;
    case WM_MOUSEMOVE:
        SetHover(inside);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Owner() != nullptr) Owner()->SetCapture(this);
        m_bPressed = true;
        Invalidate();
        return true;
    case WM_LBUTTONUP:
        // A release without a press on this button is ignored.
        if (!m_bPressed) return false;
        if (Owner() != nullptr) Owner()->ReleaseCapture(this);
        m_bPressed = false;
        // Hover is reset from the release point, so the redrawn cell matches where the pointer is.
        m_bHover = inside;
        Invalidate();
        // Releasing outside the rectangle cancels the press without a click.
        if (inside) OnClicked();
        return true;
    }
    return false;
}

void CGUIButton::DrawCell(HDC dc, int cells, int cell) const
{
#ifdef _WIN32
    if (m_Image.IsNull()) return;
    // Cell n starts at x = n * cx; cell 2 of a 200-wide four-cell strip starts at x 100.
    int cx = m_Image.GetWidth() / cells, cy = m_Image.GetHeight();
    if (m_crKey != 0) m_Image.DrawKeyedPart(dc, m_rcControl.left, m_rcControl.top, cell * cx, 0, cx, cy, m_crKey);
    else m_Image.DrawImagePart(dc, m_rcControl.left, m_rcControl.top, cell * cx, 0, cx, cy);
#endif
}

void CGUIButton::DrawControl(HDC dc)
{
    DrawCell(dc, 4, StateCell());
}

}  // namespace GUI

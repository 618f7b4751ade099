/*
 * Draws table cells onto a GDI device context, shifting every cell-relative rectangle or point by
 * the cell's origin in the context first.
 */
#include "GdiTableCanvas.h"

#include "SkinImage.h"

RECT CGdiTableCanvas::Place(const tagTableRect& rect) const
{
    return {rect.left + m_nOriginX, rect.top + m_nOriginY, rect.right + m_nOriginX, rect.bottom + m_nOriginY};
}

void CGdiTableCanvas::FillRect(const tagTableRect& rect, DWORD colour)
{
    RECT place = Place(rect);
    // An opaque ExtTextOut with no text fills the rectangle with the background colour, which is
    // then restored so later drawing keeps the context's own.
    COLORREF old = SetBkColor(m_hDC, colour);
    ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &place, nullptr, 0, nullptr);
    SetBkColor(m_hDC, old);
}

void CGdiTableCanvas::DrawPicture(const tagTablePicture& picture, int x, int y, int cx, int cy, int sx, int sy)
{
    if (picture.IsNull()) return;
    static_cast<const CSkinImage*>(picture.pHandle)->Draw(m_hDC, x + m_nOriginX, y + m_nOriginY, cx, cy, sx, sy);
}

void CGdiTableCanvas::DrawText(const char* text, const tagTableRect& rect, DWORD colour, UINT format)
{
    if (text == nullptr || text[0] == '\0') return;
    RECT place = Place(rect);
    // The text colour stays set after the call, and DT_NOPREFIX keeps an ampersand in a name from
    // becoming an underline.
    SetTextColor(m_hDC, colour);
    ::DrawTextA(m_hDC, text, -1, &place, format | DT_NOPREFIX);
}

void CGdiTableCanvas::FrameRect(const tagTableRect& rect, DWORD colour)
{
    RECT place = Place(rect);
    // A brush is made for each frame and deleted straight after, so no GDI object outlives the
    // call.
    HBRUSH brush = CreateSolidBrush(colour);
    ::FrameRect(m_hDC, &place, brush);
    DeleteObject(brush);
}

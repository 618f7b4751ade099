/*
 * Draws the control's text in its font and colour, grey when disabled, on a transparent
 * background.
 */
#include "CTLStatic.h"

void CCTLStatic::SetTextStyle(HFONT font, COLORREF colour)
{
    m_font = font;
    m_colour = colour;
    Invalidate();
}

void CCTLStatic::DrawLabel(HDC dc, HFONT font, COLORREF colour, const RECT& rect, UINT format)
{
    // Without a font the stock GUI font is used. The font, background mode and text colour are
    // restored afterwards.
    HGDIOBJ old = SelectObject(dc, font != nullptr ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, colour);
    RECT box = rect;
    DrawTextA(dc, m_text.c_str(), -1, &box, format | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, mode);
    SelectObject(dc, old);
}

void CCTLStatic::DrawControl(HDC dc)
{
    DrawLabel(dc, m_font, m_enabled ? m_colour : RGB(160, 160, 160), m_rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

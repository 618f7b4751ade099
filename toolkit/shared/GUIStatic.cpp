/*
 * Implements the text label. Create records the font and colour and registers a 200 x 16 control
 * with id 0. DrawControl draws m_strText over the owner's background.
 */
#include "GUIStatic.h"

namespace GUI {

bool CGUIStatic::Create(CGUIControl* owner, bool visible, HFONT font, COLORREF colour)
{
    m_hFont = font;
    m_crText = colour;
    return CControlBase::Create(owner, "", RECT{0, 0, 200, 16}, visible, 0);
}

void CGUIStatic::DrawControl(HDC dc)
{
#ifdef _WIN32
    RECT rect = m_rcControl;
    // Without a font the DC's current one is used. Each DC setting changed here is put back
    // afterwards, so the owner's later painting is unaffected.
    HGDIOBJ oldFont = m_hFont != nullptr ? SelectObject(dc, m_hFont) : nullptr;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, m_crText);
    DrawTextA(dc, m_strText.c_str(), -1, &rect, 0x2010);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
#endif
}

}  // namespace GUI

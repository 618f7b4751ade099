/*
 * Implements the check box on top of the button's press and release handling. Its strip has two
 * cells, chosen by the tick rather than by the mouse state, and its text is drawn beside the first
 * cell. A completed click flips the tick before the command reaches the owner, so the owner's
 * handler already sees the new state.
 */
#include "SkinCheck.h"
#include "GUIControl.h"

namespace GUI {

bool CSkinCheck::Create(CGUIControl* owner, bool visible, HFONT font, COLORREF textColour, UINT id)
{
    m_hFont = font;
    m_crText = textColour;
    // Registers with whatever rectangle the control already holds.
    return CControlBase::Create(owner, "", m_rcControl, visible, id);
}

#ifdef _WIN32
bool CSkinCheck::LoadCheckImage(HMODULE module, UINT pngId, UINT stringId, int extraWidth)
{
    if (!LoadPngResource(module, pngId, m_Image)) return false;
    LoadText(module, stringId);
    // One cell is half the strip, and extraWidth makes room for the text: a 40-wide strip with
    // extraWidth 100 gives a 120-wide control.
    SetControlPos(m_rcControl.left, m_rcControl.top, m_Image.GetWidth() / 2 + extraWidth, m_Image.GetHeight(), true);
    return true;
}
#endif

void CSkinCheck::SetTicked(bool ticked)
{
    if (ticked == m_bTicked) return;
    m_bTicked = ticked;
    Invalidate();
}

void CSkinCheck::OnClicked()
{
    SetTicked(!m_bTicked);
    CGUIButton::OnClicked();
}

void CSkinCheck::DrawControl(HDC dc)
{
    DrawCell(dc, 2, m_bTicked ? 1 : 0);
#ifdef _WIN32
    // The text starts 2 pixels right of the box cell, or at the left edge when no picture is
    // loaded. The rectangle is shifted 2 pixels right and down.
    int cell = m_Image.IsNull() ? 0 : m_Image.GetWidth() / 2;
    RECT text{m_rcControl.left + cell + 2, m_rcControl.top + 2, m_rcControl.right + 2, m_rcControl.bottom + 2};
    HGDIOBJ oldFont = m_hFont != nullptr ? SelectObject(dc, m_hFont) : nullptr;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, m_crText);
    DrawTextA(dc, m_strText.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
#endif
}

}  // namespace GUI

#pragma once
// A text link: one colour, a plain font and, under the pointer, a second
// (underlined) font and the hand cursor; a click sends the control's command.
// The class name, its words the wrong way round, is the one its callers use.

#include "CTLStatic.h"

class ELEMENT_API CLinkHyper : public CCTLStatic {
public:
    void SetLinkStyle(HFONT plain, HFONT hover, COLORREF colour);
    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DrawControl(HDC dc) override;
    HCURSOR GetCursor() const override;
    bool IsHover() const { return m_hover; }

protected:
    HFONT m_hoverFont = nullptr;
    bool m_hover = false;
};

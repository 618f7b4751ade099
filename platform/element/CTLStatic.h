#pragma once
// A line of text in a colour and font, on a transparent background.

#include "CTLBase.h"

class ELEMENT_API CCTLStatic : public CCTLBase {
public:
    void SetTextStyle(HFONT font, COLORREF colour);
    void DrawControl(HDC dc) override;

protected:
    void DrawLabel(HDC dc, HFONT font, COLORREF colour, const RECT& rect, UINT format);

    HFONT m_font = nullptr;
    COLORREF m_colour = 0;
};

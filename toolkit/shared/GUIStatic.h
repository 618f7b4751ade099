#pragma once
// The installer's text label: its text in its colour and font, transparent,
// with word breaks.

#include "ControlBase.h"

namespace GUI {

class CGUIStatic : public CControlBase {
public:
    // Rectangle (0, 0, 200, 16), id 0.
    bool Create(CGUIControl* owner, bool visible, HFONT font, COLORREF colour);
    void DrawControl(HDC dc) override;

private:
    HFONT m_hFont = nullptr;
    COLORREF m_crText = 0;
};

}  // namespace GUI

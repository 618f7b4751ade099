#pragma once
// The installer's picture button: four states, no text, visible from
// construction, drawn only while visible.

#include "GUIButton.h"

namespace GUI {

class CPngButton : public CGUIButton {
public:
    CPngButton() { m_bVisible = true; }
    void DrawControl(HDC dc) override
    {
        if (m_bVisible) CGUIButton::DrawControl(dc);
    }
};

}  // namespace GUI

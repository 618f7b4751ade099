#pragma once
// A check box: a picture of two cells (not ticked, ticked) followed by its
// text. A click toggles the tick and sends the control's command.

#include "CTLButton.h"
#include "CTLStatic.h"

class ELEMENT_API CCTLCheck : public CCTLStatic {
public:
    // The control is one cell wide plus `textOffset`, one cell high.
    bool SetCheckImage(const char* path, int textOffset);
    bool GetCheck() const { return m_checked; }
    void SetCheck(bool checked);
    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DrawControl(HDC dc) override;

protected:
    CSkinImage m_image;
    bool m_checked = false;
};

// The name the lobby's views know the check box by (the plaza's place check
// box 1171).
using CSkinCheck = CCTLCheck;

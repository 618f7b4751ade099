#pragma once
// The installer's check box: a two-cell strip (not ticked, ticked) followed
// by its text. A click toggles the tick and then sends the command.

#include "GUIButton.h"

namespace GUI {

class CSkinCheck : public CGUIButton {
public:
    virtual bool Create(CGUIControl* owner, bool visible, HFONT font, COLORREF textColour, UINT id);
#ifdef _WIN32
    // The strip, the text (string resource, at most 127 bytes), and the
    // rectangle: one cell wide plus extraWidth, one cell high.
    virtual bool LoadCheckImage(HMODULE module, UINT pngId, UINT stringId, int extraWidth);
#endif
    void DrawControl(HDC dc) override;

    bool IsTicked() const { return m_bTicked; }
    void SetTicked(bool ticked);

protected:
    void OnClicked() override;

    bool m_bTicked = true;
    HFONT m_hFont = nullptr;
    COLORREF m_crText = 0;
};

}  // namespace GUI

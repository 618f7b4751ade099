#pragma once
// A picture button: a strip of four cells side by side (normal, hover,
// pressed while hovered, disabled), drawn with the picture's alpha or, with
// a colour key, with that colour transparent. A release over the button
// after a press on it sends the owner WM_COMMAND with the control id.

#include "ControlBase.h"
#ifdef _WIN32
#include "SkinImage.h"
#endif

namespace GUI {

class CGUIButton : public CControlBase {
public:
#ifdef _WIN32
    // Loads the strip and sizes the rectangle to one cell.
    bool LoadButtonImage(HMODULE module, UINT pngId);
    CSkinImage& Image() { return m_Image; }
#endif
    // 0: draw with the picture's alpha.
    void SetColorKey(COLORREF key) { m_crKey = key; }
    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DrawControl(HDC dc) override;

    bool IsPressed() const { return m_bPressed; }
    bool IsHover() const { return m_bHover; }
    // The strip cell that the current state shows.
    int StateCell() const;

protected:
    // The release over the control after its press.
    virtual void OnClicked();
    void DrawCell(HDC dc, int cells, int cell) const;
    void SetHover(bool hover);

#ifdef _WIN32
    CSkinImage m_Image;
#endif
    COLORREF m_crKey = 0;
    bool m_bPressed = false;
    bool m_bHover = false;
};

}  // namespace GUI

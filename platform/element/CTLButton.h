#pragma once
// A picture button: a strip of four cells side by side (normal, hover,
// pressed, disabled); the button takes one cell's size. Pictures without
// alpha are drawn with magenta transparent.

#include "CTLBase.h"
#include "SkinImage.h"

class ELEMENT_API CCTLButton : public CCTLBase {
public:
    bool SetButtonImage(const char* path);
    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DrawControl(HDC dc) override;
    bool IsPressed() const { return m_pressed; }
    bool IsHover() const { return m_hover; }

protected:
    CSkinImage m_image;
    bool m_hover = false;
};

// Draws cell `cell` of a strip of `cells` at the rectangle's top-left corner.
void DrawImageCell(HDC dc, const CSkinImage& image, int cells, int cell, int x, int y);

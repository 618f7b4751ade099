#pragma once
// A picture button: a strip of four cells side by side (normal, hover,
// pressed, disabled); the button takes one cell's size. Pictures without
// alpha are drawn with magenta transparent.
//
// As a check box (the main window's maximise button, which shows the
// maximised state) the strip holds eight cells: the four states unticked,
// then the four ticked; a click flips the tick before the command goes out.

#include "CTLBase.h"
#include "SkinImage.h"

class ELEMENT_API CCTLButton : public CCTLBase {
public:
    bool SetButtonImage(const char* path);
    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DrawControl(HDC dc) override;
    bool IsPressed() const { return m_pressed; }
    bool IsHover() const { return m_hover; }

    // Before or after the picture: the button takes one cell's size either way.
    void SetCheckBox(bool checkBox);
    bool IsCheckBox() const { return m_checkBox; }
    // Changes the tick without a command.
    void SetCheck(bool checked);
    bool GetCheck() const { return m_checked; }

protected:
    int CellCount() const { return m_checkBox ? 8 : 4; }
    void FitImage();

    CSkinImage m_image;
    bool m_hover = false;
    bool m_checkBox = false;
    bool m_checked = false;
};

// Draws cell `cell` of a strip of `cells` at the rectangle's top-left corner.
void DrawImageCell(HDC dc, const CSkinImage& image, int cells, int cell, int x, int y);

#pragma once
// A tab of a tab bar: a face of three pictures (left end, middle stretched
// over the width, right end), each a strip of three cells side by side
// (normal, hover, selected), its text centred on it and, on request, a close
// box at its right end from a picture of three cells (normal, hover,
// pressed). Pictures without alpha are drawn with magenta transparent.
//
// A click on the tab sends the host WM_COMMAND with the id and BN_CLICKED; a
// click on the close box sends it with TAB_NOTIFY_CLOSE instead. A hidden
// tab draws nothing and takes no clicks.

#include "CTLStatic.h"
#include "SkinImage.h"

constexpr WORD TAB_NOTIFY_CLOSE = 5;

class ELEMENT_API CCTLTabButton : public CCTLStatic {
public:
    CCTLTabButton() { m_colour = RGB(255, 255, 255); }

    // False, the face unchanged, unless all three load.
    bool SetTabImages(const char* left, const char* middle, const char* right);
    bool SetCloseImage(const char* path);
    void ShowCloseButton(bool show);
    bool IsCloseButtonShown() const { return m_showClose; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    // The text's colours on a normal and on the selected face.
    void SetTextColours(COLORREF normal, COLORREF selected);

    // Where the close box sits (empty while it is not shown).
    RECT GetCloseRect() const;
    bool IsHover() const { return m_hover; }

    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DrawControl(HDC dc) override;

protected:
    CSkinImage m_left, m_middle, m_right, m_close;
    bool m_showClose = false;
    bool m_selected = false;
    bool m_hover = false;
    bool m_closeHover = false;
    bool m_pressOnClose = false;
    COLORREF m_selectedColour = RGB(51, 56, 64);
};

#pragma once
// A system edit with the skin's border and colours.

#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinEdit : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    bool m_focused = false;
};

// A one-pixel border in the skin's colour over a control's non-client edge
// (shared by the skinned edit, combo box and list box).
SKINUI_API void PaintSkinBorder(HWND hwnd, bool hot);
// The answer of a skinned input field to WM_CTLCOLOR*: the skin's text
// colour on white, and the system's white brush.
SKINUI_API LRESULT AnswerFieldColour(WPARAM dc);

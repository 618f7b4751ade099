#pragma once
// A push button or check box of a dialog in the skin's look, without a
// picture: a push button is a tinted plate with its text, a check box a
// skinned box with a tick beside its text. It keeps the standard button
// messages: clicks notify BN_CLICKED, BM_CLICK clicks, and a check box
// answers BM_GETCHECK and BM_SETCHECK (checked or not; an indeterminate state
// reads as checked), so data exchange and IsDlgButtonChecked work as on the
// system's control. An automatic check box ticks itself on a click.

#include "SkinButton.h"

class SKINUI_API CPushButton : public CSkinButton {
public:
    bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id);
    // Takes over a push button or check box of a dialog template; false for
    // other kinds (radio buttons, group boxes), which stay as they are.
    bool Attach(HWND button);
    bool IsCheckBox() const { return m_checkBox; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DrawButton(HDC dc, const RECT& rect, UINT state) override;

private:
    bool TakeKind(UINT kind);
    void DrawCheckBox(HDC dc, const RECT& rect, UINT state);

    bool m_checkBox = false;
};

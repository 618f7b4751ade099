#pragma once
// A static text with colours of its own: the text drawn in its text colour
// on its back colour, aligned as the control's style says (SS_LEFT,
// SS_CENTER, SS_RIGHT; SS_CENTERIMAGE centres one line vertically). Until
// they are set, the colours follow the skin (its text and window colours).

#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinStatic : public CWnd {
public:
    bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id);
    bool Attach(HWND staticControl);

    void SetTextColor(COLORREF colour);
    void SetBackColor(COLORREF colour);
    // The colours it draws with (the skin's while none is set).
    COLORREF GetTextColor() const;
    COLORREF GetBackColor() const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void Paint(HDC dc);

    COLORREF m_textColour = CLR_INVALID;
    COLORREF m_backColour = CLR_INVALID;
};

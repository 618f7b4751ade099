/*
 * Draws a static control itself: the text appears in the control's own colours or the skin's, with
 * alignment and line breaking taken from its style bits. The control repaints whenever its text,
 * enabled state or colours change. WM_PAINT goes through a buffer, and WM_PRINTCLIENT draws
 * straight into the supplied DC.
 */
#include "SkinStatic.h"
#include "DC.h"
#include "SkinAttribute.h"
#include "SkinPaint.h"
#include "SkinUi.h"

bool CSkinStatic::Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(0, "STATIC", text, style | WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, id);
}

bool CSkinStatic::Attach(HWND staticControl)
{
    if (!SubclassWindow(staticControl)) return false;
    Invalidate();
    return true;
}

void CSkinStatic::SetTextColor(COLORREF colour)
{
    m_textColour = colour;
    Invalidate();
}

void CSkinStatic::SetBackColor(COLORREF colour)
{
    m_backColour = colour;
    Invalidate();
}

COLORREF CSkinStatic::GetTextColor() const
{
    // CLR_INVALID marks a colour as unset, so the skin's colour is read at each paint and follows
    // changes to the skin.
    return m_textColour != CLR_INVALID ? m_textColour : GetSkinColor(7, 0);
}

COLORREF CSkinStatic::GetBackColor() const
{
    return m_backColour != CLR_INVALID ? m_backColour : GetSkinColor(0, 2);
}

void CSkinStatic::OnPaint()
{
    PaintThroughBuffer(m_hWnd, [this](HDC dc) { Paint(dc); });
}

void CSkinStatic::Paint(HDC target)
{
    RECT client = GetClientRect();
    CDC dc(target);
    {
        dc.FillSolidRect(client, GetBackColor());
        LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
        UINT align = (style & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : (style & SS_TYPEMASK) == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        // SS_CENTERIMAGE gives a single, vertically centred line; otherwise the text wraps at word
        // breaks from the top.
        UINT lines = (style & SS_CENTERIMAGE) != 0 ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
        // The font falls back in order: the control's own font, then the skin's default font, then
        // the stock GUI font.
        HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        if (font == nullptr) font = CSkinAttribute::m_DefaultFont.GetSafeHandle();
        HGDIOBJ oldFont = dc.SelectObject(font != nullptr ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
        dc.SetBkMode(TRANSPARENT);
        // A disabled control ignores its text colour and draws in the system's grey text colour.
        dc.SetTextColor(IsWindowEnabled(m_hWnd) ? GetTextColor() : GetSysColor(COLOR_GRAYTEXT));
        dc.DrawText(GetWindowText().c_str(), client, align | lines | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0));
        dc.SelectObject(oldFont);
    }
}

LRESULT CSkinStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT: {
        // The system's static would paint the new text its own way at once.
        LRESULT result = DefWindowProcA(m_hWnd, msg, wParam, lParam);
        Invalidate();
        return result;
    }
    case WM_ENABLE:
        // Enabling or disabling changes the text colour, so the control must be repainted.
        Invalidate();
        return 0;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

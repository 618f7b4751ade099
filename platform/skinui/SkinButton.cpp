/*
 * Turns the system BUTTON into an owner-drawn one and paints it from the skin. Create and Attach
 * replace the button's type bits with BS_OWNERDRAW. The parent reflects WM_DRAWITEM to
 * OnReflectedMessage, which calls DrawButton with the item state. WindowProc tracks the hover
 * flag, and a reflected BN_CLICKED toggles m_checked on a checkable button. DrawButton picks a
 * cell from the state and draws either that cell of the four-cell picture strip or the built-in
 * plate and label.
 */
#include "SkinButton.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

bool CSkinButton::Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id)
{
    DWORD kind = style & BS_DEFPUSHBUTTON;
    // The type bits are cleared so that BS_OWNERDRAW becomes the button's type; the other style
    // bits stay.
    return CreateEx(0, "BUTTON", text, (style & ~DWORD(BS_TYPEMASK)) | WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | kind,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CSkinButton::Attach(HWND button)
{
    if (!SubclassWindow(button)) return false;
    LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    // The same type swap as in Create, done on a live button; Invalidate makes it repaint in the
    // skinned face.
    SetWindowLongPtrA(button, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | BS_OWNERDRAW);
    Invalidate();
    return true;
}

bool CSkinButton::SetButtonImage(const char* path, bool absolutePath, bool checkable, COLORREF key)
{
    // The checkable flag and key are stored before the load, so they stay set even when the
    // picture fails to load.
    m_checkable = checkable;
    m_key = key;
    std::string file = absolutePath ? std::string(path != nullptr ? path : "") : CSkinAttribute::ResourcePath(path);
    if (!m_image.LoadFromFile(file.c_str())) return false;
    if (m_hWnd != nullptr) {
        // One cell is a quarter of the strip: a 320×40 strip sizes the button to 80×40.
        SetWindowPos(m_hWnd, nullptr, 0, 0, m_image.GetWidth() / 4, m_image.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
    }
    return true;
}

void CSkinButton::_SetCheck(bool checked)
{
    if (checked == m_checked) return;
    m_checked = checked;
    Invalidate();
}

bool CSkinButton::OnReflectedCommand(UINT code)
{
    // A checkable button toggles on each click; returning false lets the parent still handle the
    // command.
    if (code == BN_CLICKED && m_checkable) _SetCheck(!m_checked);
    return false;  // the parent still hears the click
}

bool CSkinButton::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_DRAWITEM) return false;
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    DrawButton(item->hDC, item->rcItem, item->itemState);
    *result = TRUE;
    return true;
}

void CSkinButton::DrawButton(HDC dc, const RECT& rect, UINT state)
{
    bool pressed = (state & ODS_SELECTED) != 0 || m_checked;
    bool disabled = (state & ODS_DISABLED) != 0;
    // Disabled wins over pressed, pressed over hover; a checked button draws as pressed.
    int cell = disabled ? 3 : pressed ? 2 : m_hover ? 1 : 0;
    COLORREF back = GetSkinColor(0, 2);
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    if (!m_image.IsNull()) {
        int cx = m_image.GetWidth() / 4, cy = m_image.GetHeight();
        // The source x is cell × cell width, so with 80-pixel cells the pressed cell starts at
        // 160.
        if (m_key != 0) m_image.AlphaDrawImage(dc, rect.left, rect.top, cx, cy, cell * cx, 0, m_key);
        else m_image.Draw(dc, rect.left, rect.top, cx, cy, cell * cx, 0);
        return;
    }
    DrawPlate(dc, rect, cell);
    DrawLabel(dc, rect, pressed, disabled);
}

void CSkinButton::DrawPlate(HDC dc, const RECT& rect, int cell)
{
    bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
    COLORREF top = disabled ? RGB(236, 236, 236) : pressed ? GetSkinColor(5, 0) : hover ? RGB(255, 255, 255) : GetSkinColor(0, 2);
    COLORREF bottom = disabled ? RGB(222, 222, 222) : pressed ? GetSkinColor(5, 2) : GetSkinColor(0, 0);
    // The gradient stays one pixel inside, and the rounded border is drawn over it with a null
    // brush so the fill is not painted over.
    RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    DrawGradient(dc, &inner, top, bottom, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, disabled ? RGB(190, 190, 190) : GetSkinColor(1, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 5, 5);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void CSkinButton::DrawLabel(HDC dc, RECT rect, bool pressed, bool disabled)
{
    std::string text = GetWindowText();
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? RGB(150, 150, 150) : GetSkinColor(7, 0));
    // The rectangle is a copy, so the one-pixel nudge of pressed text affects only this draw.
    if (pressed) OffsetRect(&rect, 1, 1);
    DrawTextA(dc, text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
}

LRESULT CSkinButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        // Only the first move after entering starts tracking; TME_LEAVE asks for the WM_MOUSELEAVE
        // that clears the flag again.
        if (!m_hover) {
            m_hover = true;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
            TrackMouseEvent(&track);
            Invalidate();
        }
        break;
    case WM_MOUSELEAVE:
        m_hover = false;
        Invalidate();
        break;
    case WM_ERASEBKGND:
        // Erasing is skipped because DrawButton fills the whole item rectangle itself.
        return 1;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

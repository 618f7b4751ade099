/*
 * Adds checkbox drawing and state to the skinned button. The button kind in the style selects push
 * or checkbox behaviour, and Create and Attach both refuse any other kind. For checkboxes the
 * check state lives in m_checked, which answers BM_GETCHECK and BM_SETCHECK. Push buttons draw as
 * the base button plus a focus rectangle; checkboxes draw a box, a tick and the label by hand.
 */
#include "PushButton.h"
#include "DC.h"
#include "SkinUi.h"

bool CPushButton::TakeKind(UINT kind)
{
    // Three-state kinds are kept as plain checkboxes, and only the auto kinds also set
    // m_checkable; radio buttons and any other kind make this false.
    switch (kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_OWNERDRAW:
        m_checkBox = false;
        return true;
    case BS_CHECKBOX:
    case BS_3STATE:
        m_checkBox = true;
        return true;
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
        m_checkBox = m_checkable = true;
        return true;
    default:
        return false;
    }
}

bool CPushButton::Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return TakeKind(style & BS_TYPEMASK) && CSkinButton::Create(text, style, rect, parent, id);
}

bool CPushButton::Attach(HWND button)
{
    if (button == nullptr || !TakeKind(UINT(GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK))) return false;
    // The state is asked of the window before Attach, so it comes from the system's button rather
    // than from m_checked.
    bool checked = m_checkBox && ::SendMessageA(button, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
    if (!CSkinButton::Attach(button)) return false;
    // m_checked is set only when Attach succeeds.
    m_checked = checked;
    return true;
}

LRESULT CPushButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_checkBox && msg == BM_GETCHECK) return m_checked ? BST_CHECKED : BST_UNCHECKED;
    if (m_checkBox && msg == BM_SETCHECK) {
        // Any value other than unchecked, BST_INDETERMINATE included, counts as checked.
        _SetCheck(wParam != BST_UNCHECKED);
        return 0;
    }
    return CSkinButton::WindowProc(msg, wParam, lParam);
}

void CPushButton::DrawButton(HDC dc, const RECT& rect, UINT state)
{
    if (m_checkBox) {
        DrawCheckBox(dc, rect, state);
        return;
    }
    CSkinButton::DrawButton(dc, rect, state);
    // ODS_NOFOCUSRECT hides the rectangle while keyboard cues are off; the rectangle sits three
    // pixels in from each edge.
    if ((state & ODS_FOCUS) != 0 && (state & ODS_NOFOCUSRECT) == 0) {
        RECT focus{rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
        DrawFocusRect(dc, &focus);
    }
}

void CPushButton::DrawCheckBox(HDC dc, const RECT& rect, UINT state)
{
    CDC canvas(dc);
    bool disabled = (state & ODS_DISABLED) != 0;
    canvas.FillSolidRect(rect, GetSkinColor(0, 2));
    const int size = 13;
    // The 13-pixel box is centred vertically: a 20-high rectangle starting at 0 puts it at 3..16.
    int top = (rect.top + rect.bottom - size) / 2;
    RECT box{rect.left, top, rect.left + size, top + size};
    canvas.FillSolidRect(box, disabled ? RGB(240, 240, 240) : m_hover ? RGB(255, 255, 255) : RGB(250, 252, 254));
    canvas.FrameRect(box, disabled ? RGB(190, 190, 190) : GetSkinColor(m_hover ? 2 : 1, 0));
    if (m_checked) {
        HPEN pen = CreatePen(PS_SOLID, 2, disabled ? RGB(160, 160, 160) : GetSkinColor(2, 1));
        HGDIOBJ old = SelectObject(dc, pen);
        // The tick runs from (3, 6) down to (5, 9), then up to (10, 3) inside the box, drawn two
        // pixels wide.
        MoveToEx(dc, box.left + 3, box.top + 6, nullptr);
        LineTo(dc, box.left + 5, box.top + 9);
        LineTo(dc, box.left + 10, box.top + 3);
        // The old pen goes back into the DC before the new one is deleted, since a selected pen
        // cannot be deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    std::string text = GetWindowText();
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Without a font set on the window, the stock GUI font is used.
    HGDIOBJ oldFont = SelectObject(dc, font != nullptr ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? RGB(150, 150, 150) : GetSkinColor(7, 0));
    RECT label{box.right + 4, rect.top, rect.right, rect.bottom};
    // A copy of the label is kept because DT_CALCRECT rewrites its rectangle to the text's extent.
    RECT measured = label;
    DrawTextA(dc, text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if ((state & ODS_FOCUS) != 0 && (state & ODS_NOFOCUSRECT) == 0) {
        DrawTextA(dc, text.c_str(), -1, &measured, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
        int height = measured.bottom - measured.top;
        // The focus rectangle is one pixel larger than the measured text on each side, and centred
        // vertically as the DT_VCENTER text is.
        RECT focus{measured.left - 1, (rect.top + rect.bottom - height) / 2 - 1, measured.right + 1,
                   (rect.top + rect.bottom + height) / 2 + 1};
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, oldFont);
}

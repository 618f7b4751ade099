#include "StyleEdit.h"

#include "FramedPaint.h"
#include "LogonIds.h"
#include "Object.h"

#include <windowsx.h>

CStyleEdit::CStyleEdit()
{
    if (!RegisterWndClass(kStyleEditClass, CS_PARENTDC, HBRUSH(GetStockObject(WHITE_BRUSH)),
                          LoadCursorA(nullptr, IDC_ARROW)))
        throw CResourceException();
}

bool CStyleEdit::CreateBox(HWND parent, const RECT& rect, UINT id, const tagEditStyle& style)
{
    m_Style = style;
    if (!CreateEx(0, kStyleEditClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, id))
        return false;
    m_SmallFont.CreateFont(12, "宋体");
    m_LargeFont.CreateFont(14, "宋体");
    RECT inner{style.left, style.top, rect.right - rect.left - style.right, rect.bottom - rect.top - style.bottom};
    if (!m_Edit.CreateEdit(m_hWnd, inner, IDC_PASSWORD_EDIT, ES_PASSWORD)) return false;
    m_Edit.m_bClipboardAllowed = false;
    m_Edit.SetColours(style.text, style.background);
    m_Edit.SendMessage(WM_SETFONT, WPARAM(HFONT(m_SmallFont)), TRUE);
    return true;
}

void CStyleEdit::SetPasswordText(const char* text)
{
    m_Edit.m_bPlaceholder = text == nullptr;
    m_Edit.SendMessage(EM_SETPASSWORDCHAR, text != nullptr ? '*' : 0);
    m_Edit.SendMessage(WM_SETFONT, WPARAM(HFONT(text != nullptr ? m_SmallFont : m_LargeFont)), TRUE);
    m_bSettingText = true;
    m_Edit.SetWindowText(text != nullptr ? text : kPasswordPlaceholder);
    m_bSettingText = false;
    m_Edit.Invalidate(true);
}

void CStyleEdit::SetEditFocus()
{
    ::SetFocus(m_Edit.m_hWnd);
    m_Edit.SendMessage(EM_SETSEL, 0, -1);
}

LRESULT CStyleEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_Edit.ForwardText(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_LBUTTONDOWN:
        ::SetFocus(m_Edit.m_hWnd);
        return 0;
    case WM_EDIT_SETFOCUS:
        if (m_Edit.m_bPlaceholder) SetPasswordText("");
        return 0;
    case WM_EDIT_KILLFOCUS:
        if (m_Edit.GetWindowText().empty()) SetPasswordText(nullptr);
        return 0;
    case WM_EDIT_CHANGE:
        if (m_bSettingText) return 0;
        [[fallthrough]];
    case WM_EDIT_ARROWKEY:
        // The frame hears of edits in its password box.
        if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageA(parent, msg, WPARAM(GetDlgCtrlID()), LPARAM(m_hWnd));
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CStyleEdit::OnPaint() { PaintFramedBox(m_hWnd, m_Style.background, m_Style.border, [](CDC&, const RECT&) {}); }

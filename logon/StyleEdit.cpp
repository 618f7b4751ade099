/*
 * Builds the framed one-line box: an outer window that paints the border, and an inner edit inside
 * the style's margins. SetPasswordText switches between real text, which is masked and in the
 * small font, and the placeholder, which is unmasked and in the large font. WindowProc reacts to
 * the inner edit's focus and change messages, and passes edits and arrow keys on to the parent.
 */
#include "StyleEdit.h"

#include "FramedPaint.h"
#include "LogonIds.h"
#include "Object.h"

#include "WindowsX.h"

CStyleEdit::CStyleEdit()
{
    // A failed class registration throws, so no box object exists without its class.
    if (!RegisterWndClass(kStyleEditClass, CS_PARENTDC, HBRUSH(GetStockObject(WHITE_BRUSH)),
                          LoadCursorA(nullptr, IDC_ARROW)))
        throw CResourceException();
}

bool CStyleEdit::CreateBox(HWND parent, const RECT& rect, UINT id, const tagEditStyle& style,
                           const tagStyleEditSettings& settings)
{
    m_Style = style;
    m_Settings = settings;
    if (!CreateEx(0, kStyleEditClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, id))
        return false;
    m_SmallFont.CreateFont(settings.fontHeight, "宋体", settings.fontWeight);
    m_LargeFont.CreateFont(14, "宋体");
    // The inner rect's right and bottom are coordinates: a box 200 wide with margins 3 and 3 gives
    // an edit from x 3 to x 197.
    RECT inner{style.left, style.top, rect.right - rect.left - style.right, rect.bottom - rect.top - style.bottom};
    if (!m_Edit.CreateEdit(m_hWnd, inner, IDC_PASSWORD_EDIT, settings.password ? ES_PASSWORD : ES_AUTOHSCROLL))
        return false;
    // Clipboard use is turned off in the inner edit.
    m_Edit.m_bClipboardAllowed = false;
    m_Edit.SetColours(style.text, style.background);
    m_Edit.SendMessage(WM_SETFONT, WPARAM(HFONT(m_SmallFont)), TRUE);
    return true;
}

void CStyleEdit::SetPasswordText(const char* text)
{
    // Without a placeholder, a null text becomes an empty text, so the placeholder state can only
    // arise when one is configured.
    if (text == nullptr && m_Settings.placeholder == nullptr) text = "";
    m_Edit.m_bPlaceholder = text == nullptr;
    m_Edit.SendMessage(EM_SETPASSWORDCHAR, text != nullptr && m_Settings.password ? '*' : 0);
    m_Edit.SendMessage(WM_SETFONT, WPARAM(HFONT(text != nullptr ? m_SmallFont : m_LargeFont)), TRUE);
    // The flag stops the change that SetWindowText causes from reaching the parent as a user's
    // edit.
    m_bSettingText = true;
    m_Edit.SetWindowText(text != nullptr ? text : m_Settings.placeholder);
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
    // The inner edit's text messages are answered first and never reach the switch.
    if (m_Edit.ForwardText(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_LBUTTONDOWN:
        if (m_Settings.selectAllOnFocus) SetEditFocus();
        else ::SetFocus(m_Edit.m_hWnd);
        return 0;
    case WM_EDIT_SETFOCUS:
        // Focus replaces the placeholder with an empty text, so the user types into a masked box.
        if (m_Edit.m_bPlaceholder) SetPasswordText("");
        if (m_Settings.selectAllOnFocus) m_Edit.SendMessage(EM_SETSEL, 0, -1);
        return 0;
    case WM_EDIT_KILLFOCUS:
        // Leaving an empty box brings the placeholder back.
        if (m_Settings.placeholder != nullptr && m_Edit.GetWindowText().empty()) SetPasswordText(nullptr);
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

// The callback draws nothing inside the frame.
void CStyleEdit::OnPaint() { PaintFramedBox(m_hWnd, m_Style.background, m_Style.border, [](CDC&, const RECT&) {}); }

/*
 * Wraps a system edit created inside a container window. Once CreateEdit has subclassed it,
 * WindowProc sees keys, focus, clipboard and mouse messages first and reports events to the
 * container as WM_EDIT_ messages. Change notifications and colour requests come back reflected
 * through OnReflectedCommand and OnReflectedMessage. ForwardText passes the container's own text
 * messages straight to the edit.
 */
#include "InnerEdit.h"

CInnerEdit::~CInnerEdit()
{
    if (IsWindow()) DestroyWindow();
    if (m_hBackground != nullptr) DeleteObject(m_hBackground);
}

bool CInnerEdit::CreateEdit(HWND container, const RECT& rect, UINT id, DWORD extraStyle)
{
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | extraStyle, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, container, HMENU(UINT_PTR(id)),
                                GetModuleHandleA(nullptr), nullptr);
    // Success means the edit was both created and subclassed.
    return edit != nullptr && SubclassWindow(edit);
}

void CInnerEdit::SetColours(COLORREF text, COLORREF background)
{
    m_TextColour = text, m_BackColour = background;
    // The previous brush is freed before a new one is made, so repeated calls hold only one brush.
    if (m_hBackground != nullptr) DeleteObject(m_hBackground);
    m_hBackground = CreateSolidBrush(background);
}

void CInnerEdit::Report(UINT msg, WPARAM wParam)
{
    // The event is sent, not posted, so the container handles it before the edit goes on.
    if (HWND container = ::GetParent(m_hWnd)) ::SendMessageA(container, msg, wParam, 0);
}

bool CInnerEdit::OnReflectedCommand(UINT code)
{
    if (code != EN_CHANGE) return false;
    Report(WM_EDIT_CHANGE);
    return true;
}

bool CInnerEdit::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT* result)
{
    if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) return false;
    HDC dc = HDC(wParam);
    SetBkMode(dc, TRANSPARENT);
    // Placeholder text is grey whatever text colour was set. Without SetColours, the white stock
    // brush paints the background.
    SetTextColor(dc, m_bPlaceholder ? kPlaceholderColour : m_TextColour);
    SetBkColor(dc, m_BackColour);
    *result = LRESULT(m_hBackground != nullptr ? m_hBackground : GetStockObject(WHITE_BRUSH));
    return true;
}

LRESULT CInnerEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
        // Up and down are taken away from the edit and handed to the container instead.
        if (wParam == VK_UP || wParam == VK_DOWN) {
            Report(WM_EDIT_ARROWKEY, wParam);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // Focus is recorded and reported, and the default handling still runs afterwards.
        m_bHasFocus = true;
        Report(WM_EDIT_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        m_bHasFocus = false;
        Report(WM_EDIT_KILLFOCUS);
        break;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CONTEXTMENU:
        // Unless allowed, cut, copy, paste and the context menu are swallowed.
        if (!m_bClipboardAllowed) return 0;
        break;
    case WM_MOUSEMOVE:
        // When the clipboard is blocked, every mouse move is swallowed. While no button is held,
        // the capture follows the pointer: taken when the pointer is over the edit, released once
        // it has left, so the edit still sees the move that leaves it.
        if (m_bClipboardAllowed) break;
        // No drag selection; the edit holds the mouse while the pointer is over it.
        if ((wParam & (MK_LBUTTON | MK_RBUTTON)) == 0) {
            POINT point;
            GetCursorPos(&point);
            if (WindowFromPoint(point) == m_hWnd) ::SetCapture(m_hWnd);
            else if (GetCapture() == m_hWnd) ::ReleaseCapture();
        }
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CInnerEdit::ForwardText(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Nothing is forwarded before the edit exists, and false is returned.
    if ((msg != WM_SETTEXT && msg != WM_GETTEXT && msg != WM_GETTEXTLENGTH) || !IsWindow()) return false;
    *result = SendMessage(msg, wParam, lParam);
    return true;
}

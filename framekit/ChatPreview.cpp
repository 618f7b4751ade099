/*
 * Puts the skinned view in the place of a dialog control and writes chat mark-up into it through
 * the proxy. Show draws only after Create has made both the proxy and the window. The window
 * procedure paints the skin's border after each non-client paint.
 */
#include "ChatPreview.h"

#include "SkinEdit.h"

CChatPreview::CChatPreview()
{
    // Loaded only when the library is not already in the process, before any template's rich edit
    // control is created.
    if (GetModuleHandleA("riched20.dll") == nullptr) LoadLibraryA("riched20.dll");
}

bool CChatPreview::Create(HWND dialog, int id)
{
    if (!m_Proxy.CreateInstance()) return false;
    HWND placeholder = ::GetDlgItem(dialog, id);
    if (placeholder == nullptr) return false;
    RECT rect{};
    ::GetWindowRect(placeholder, &rect);
    // GetWindowRect gives screen coordinates; mapping the two corners gives the rectangle in the
    // dialog's client coordinates, where the view is created.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    DWORD style = DWORD(GetWindowLongPtrA(placeholder, GWL_STYLE)) & ~DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND before = GetWindow(placeholder, GW_HWNDPREV);
    ::DestroyWindow(placeholder);
    if (!CSkinRichEdit::Create(style | WS_VISIBLE | ES_READONLY, rect, dialog, UINT(id))) return false;
    // The skin's frame is drawn over a client edge; the view keeps the
    // control's place in the tab order.
    SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(m_hWnd, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_Proxy->SetRichEditHwnd(this);
    return true;
}

void CChatPreview::Show(const char* markup)
{
    if (!IsReady()) return;
    m_Proxy->CleanScreen();
    m_Proxy->InsertMarkup(markup, nullptr);
}

LRESULT CChatPreview::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only non-client painting is changed: the default frame is drawn first, and the skin's border
    // is painted over it.
    if (msg != WM_NCPAINT) return CSkinRichEdit::WindowProc(msg, wParam, lParam);
    LRESULT result = CSkinRichEdit::WindowProc(msg, wParam, lParam);
    PaintSkinBorder(m_hWnd, false);
    return result;
}

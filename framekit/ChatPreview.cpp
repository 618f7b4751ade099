#include "ChatPreview.h"

CChatPreview::CChatPreview()
{
    if (GetModuleHandleA("riched20.dll") == nullptr) LoadLibraryA("riched20.dll");
}

bool CChatPreview::Create(HWND dialog, int id)
{
    if (!m_Proxy.CreateInstance()) return false;
    HWND placeholder = GetDlgItem(dialog, id);
    if (placeholder == nullptr) return false;
    RECT rect{};
    GetWindowRect(placeholder, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    DWORD style = DWORD(GetWindowLongPtrA(placeholder, GWL_STYLE)) & ~DWORD(WS_CHILD | WS_VISIBLE);
    DWORD exStyle = DWORD(GetWindowLongPtrA(placeholder, GWL_EXSTYLE));
    HWND before = GetWindow(placeholder, GW_HWNDPREV);
    DestroyWindow(placeholder);
    if (!m_View.Create(style | WS_VISIBLE | ES_READONLY, rect, dialog, UINT(id))) return false;
    if (exStyle != 0) SetWindowLongPtrA(m_View.m_hWnd, GWL_EXSTYLE, exStyle);
    // The view keeps the control's place in the tab order.
    SetWindowPos(m_View.m_hWnd, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_Proxy->SetRichEditHwnd(&m_View);
    return true;
}

void CChatPreview::Show(const char* markup)
{
    if (!IsReady()) return;
    m_Proxy->CleanScreen();
    m_Proxy->InsertMarkup(markup, nullptr);
}

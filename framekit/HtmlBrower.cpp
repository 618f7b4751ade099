/*
 * Navigate stores the address and opens it only while enabled; EnableBrowser replays or forgets
 * the stored address, and BrowserRect adds the client edge.
 */
#include "HtmlBrower.h"

#include <cstring>

void CHtmlBrower::Navigate(const char* url)
{
    if (url == nullptr || std::strcmp(url, m_address.c_str()) == 0) return;
    m_address = url;
    if (m_enabled) Navigate2(url, 0, nullptr, nullptr, nullptr, 0);
}

bool CHtmlBrower::EnableBrowser(bool enable)
{
    if (enable == m_enabled) return m_enabled;
    m_enabled = enable;
    if (!enable) m_address.clear();
    else if (IsWindow() && !m_address.empty()) Navigate2(m_address.c_str(), 0, nullptr, nullptr, nullptr, 0);
    return m_enabled;
}

RECT CHtmlBrower::BrowserRect()
{
    RECT rect = GetClientRect();
    // Caption, border and frame bits are masked off, so only the client edge widens the rectangle.
    AdjustWindowRectEx(&rect, DWORD(GetWindowLongPtrA(m_hWnd, GWL_STYLE)) & ~DWORD(WS_CAPTION | WS_BORDER | WS_THICKFRAME), FALSE,
                       WS_EX_CLIENTEDGE);
    return rect;
}

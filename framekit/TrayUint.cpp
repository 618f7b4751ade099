#include "TrayUint.h"
#include "Wnd.h"

#include <shellapi.h>

#include <cstring>

CTrayUint::CTrayUint() : m_bShown(false)
{
    memset(&m_NotifyData, 0, sizeof(m_NotifyData));
    m_NotifyData.cbSize = sizeof(m_NotifyData);
}

CTrayUint::~CTrayUint()
{
    Evince(false);
}

void CTrayUint::Notify(DWORD message)
{
    // The shell reads only cbSize bytes of the record.
    Shell_NotifyIconA(message, reinterpret_cast<NOTIFYICONDATAA*>(&m_NotifyData));
}

bool CTrayUint::Create(CWnd* window, UINT callbackMessage)
{
    if (callbackMessage < WM_USER || window == nullptr || window->m_hWnd == nullptr || !::IsWindow(window->m_hWnd))
        return false;
    m_NotifyData.uCallbackMessage = callbackMessage;
    m_NotifyData.hWnd = window->m_hWnd;
    m_bShown = false;
    m_NotifyData.uFlags |= NIF_MESSAGE;
    return true;
}

bool CTrayUint::Evince(bool show)
{
    // Removing an icon that was never added is harmless; the state is what
    // the caller asked for either way.
    Notify(show ? NIM_ADD : NIM_DELETE);
    m_bShown = show;
    return true;
}

bool CTrayUint::LoadIconA(HICON icon)
{
    if (icon == nullptr) return false;
    m_NotifyData.hIcon = icon;
    m_NotifyData.uFlags |= NIF_ICON;
    if (m_bShown) Notify(NIM_MODIFY);
    return true;
}

bool CTrayUint::LoadIconA(HINSTANCE module, UINT resourceId)
{
    return LoadIconA(::LoadIconA(module, MAKEINTRESOURCEA(resourceId)));
}

bool CTrayUint::Bubble(const char* title, const char* text, UINT timeout)
{
    if (title == nullptr || text == nullptr) return false;
    lstrcpynA(m_NotifyData.szInfo, text, sizeof(m_NotifyData.szInfo));
    lstrcpynA(m_NotifyData.szInfoTitle, title, sizeof(m_NotifyData.szInfoTitle));
    m_NotifyData.uTimeout = timeout;
    m_NotifyData.uFlags |= NIF_INFO;
    if (m_bShown) Notify(NIM_MODIFY);
    return true;
}

bool CTrayUint::Liquid()
{
    if ((m_NotifyData.uFlags & NIF_INFO) != 0) {
        m_NotifyData.uFlags &= ~UINT(NIF_INFO);
        Notify(NIM_MODIFY);
    }
    return true;
}

/*
 * Keeps one notification-area icon record and hands it to the shell. Create binds the window and
 * callback message, Evince adds or deletes the icon, and the icon and balloon setters change the
 * record. Once the icon is shown, those setters push the change at once with a modify call. Only
 * Create sets the record's window and message, so an icon added before it has neither.
 */
#include "TrayUint.h"
#include "Wnd.h"

#include <shellapi.h>

#include <cstring>

CTrayUint::CTrayUint() : m_shown(false)
{
    // Zeroed so that the id, tip and state start empty; cbSize is the 488-byte size, the form the
    // shell is told to read.
    memset(&m_notifyData, 0, sizeof(m_notifyData));
    m_notifyData.cbSize = sizeof(m_notifyData);
}

CTrayUint::~CTrayUint()
{
    // Deletes the icon whether or not it was ever shown.
    Evince(false);
}

void CTrayUint::Notify(DWORD message)
{
    // The shell reads only cbSize bytes of the record.
    Shell_NotifyIconA(message, reinterpret_cast<NOTIFYICONDATAA*>(&m_notifyData));
}

bool CTrayUint::Create(CWnd* window, UINT callbackMessage)
{
    if (callbackMessage < WM_USER || window == nullptr || window->m_hWnd == nullptr || !::IsWindow(window->m_hWnd))
        return false;
    m_notifyData.uCallbackMessage = callbackMessage;
    m_notifyData.hWnd = window->m_hWnd;
    m_shown = false;
    m_notifyData.uFlags |= NIF_MESSAGE;
    return true;
}

bool CTrayUint::Evince(bool show)
{
    // Removing an icon that was never added is harmless; the state is what
    // the caller asked for either way.
    Notify(show ? NIM_ADD : NIM_DELETE);
    m_shown = show;
    return true;
}

bool CTrayUint::LoadIconA(HICON icon)
{
    if (icon == nullptr) return false;
    m_notifyData.hIcon = icon;
    m_notifyData.uFlags |= NIF_ICON;
    // A hidden icon keeps the change in the record until the next add.
    if (m_shown) Notify(NIM_MODIFY);
    return true;
}

bool CTrayUint::LoadIconA(HINSTANCE module, UINT resourceId)
{
    return LoadIconA(::LoadIconA(module, MAKEINTRESOURCEA(resourceId)));
}

bool CTrayUint::Bubble(const char* title, const char* text, UINT timeout)
{
    if (title == nullptr || text == nullptr) return false;
    // lstrcpynA always ends the field in a zero, so longer texts lose their tail: at most 255 and
    // 63 characters.
    lstrcpynA(m_notifyData.szInfo, text, sizeof(m_notifyData.szInfo));
    lstrcpynA(m_notifyData.szInfoTitle, title, sizeof(m_notifyData.szInfoTitle));
    m_notifyData.uTimeout = timeout;
    m_notifyData.uFlags |= NIF_INFO;
    if (m_shown) Notify(NIM_MODIFY);
    return true;
}

bool CTrayUint::Liquid()
{
    // Sends a modify only when a balloon was set, shown or not.
    if ((m_notifyData.uFlags & NIF_INFO) != 0) {
        m_notifyData.uFlags &= ~UINT(NIF_INFO);
        Notify(NIM_MODIFY);
    }
    return true;
}

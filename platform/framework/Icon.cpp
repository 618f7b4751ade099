/*
 * Loads an icon file into one owned HICON, optionally making it a window's small icon.
 */
#include "Icon.h"

bool CIcon::LoadFromFile(const char* path, int cx, int cy)
{
    DestroyIcon();
    if (path == nullptr) return false;
    // Zero for both sizes lets the system pick its default icon size; any other pair loads that
    // size.
    UINT flags = LR_LOADFROMFILE | (cx == 0 && cy == 0 ? LR_DEFAULTSIZE : 0);
    m_hIcon = static_cast<HICON>(::LoadImageA(nullptr, path, IMAGE_ICON, cx, cy, flags));
    return m_hIcon != nullptr;
}

bool CIcon::SetAsSmallIcon(HWND window, const char* path)
{
    if (window == nullptr || !LoadFromFile(path, ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)))
        return false;
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    return true;
}

void CIcon::DestroyIcon()
{
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}

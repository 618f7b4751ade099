#pragma once
// An owned icon, read from an icon file; it outlives the window it marks,
// so the object belongs to the window's owner (a dialog object).

#include "HubFrame.h"

class HUBFRAME_API CIcon {
public:
    CIcon() = default;
    ~CIcon() { DestroyIcon(); }
    CIcon(const CIcon&) = delete;
    CIcon& operator=(const CIcon&) = delete;

    // The file's image at the system's default icon size (0, 0) or the size given.
    bool LoadFromFile(const char* path, int cx = 0, int cy = 0);
    // Loads the file at the small icon's size and makes it the window's
    // small icon; false, and the window unchanged, when it does not load.
    bool SetAsSmallIcon(HWND window, const char* path);
    void DestroyIcon();
    HICON GetSafeHandle() const { return m_hIcon; }

    HICON m_hIcon = nullptr;
};

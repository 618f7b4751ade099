#pragma once
// The message box the test's thread shows (a skinned or system box: the
// one visible window with a text control 0xFFFF), for a timer to read and
// answer while the box runs its own loop.

#include <windows.h>

inline BOOL CALLBACK CollectShownBox(HWND window, LPARAM found)
{
    if (IsWindowVisible(window) && GetDlgItem(window, 0xFFFF) != nullptr) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

inline HWND FindShownBox()
{
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), CollectShownBox, LPARAM(&box));
    return box;
}

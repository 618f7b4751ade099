#pragma once
// A worker job's messages to a window (Windows only): PostMessage, which
// fails once the window is gone; the job's result then stays in the job.

#include "WorkerThread.h"

#include <windows.h>

inline WorkerPost PostToWindow(HWND window)
{
    return [window](UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
        return window != nullptr && PostMessageA(window, message, WPARAM(wParam), LPARAM(lParam)) != FALSE;
    };
}

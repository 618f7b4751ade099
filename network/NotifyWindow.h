#pragma once
// The hidden window through which a socket receives its asynchronous select
// notifications on the thread that created it.

#include <windows.h>

class CNotifyWindow {
public:
    // Every window object holds the library's process-wide state (Windows
    // Sockets and this class): raises a text when it cannot be had.
    CNotifyWindow();
    virtual ~CNotifyWindow();
    CNotifyWindow(const CNotifyWindow&) = delete;
    CNotifyWindow& operator=(const CNotifyWindow&) = delete;

    // A child of the desktop with an empty rectangle and the given control id.
    bool CreateNotifyWindow(UINT controlId);
    void DestroyNotifyWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }

    static bool RegisterWindowClass(HINSTANCE module);
    static void UnregisterWindowClass(HINSTANCE module);

protected:
    // Called for every message; the object may be gone when it returns.
    virtual LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
};

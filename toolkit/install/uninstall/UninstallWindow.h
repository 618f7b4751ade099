#pragma once
// The uninstaller's progress window: a 380 x 50 popup of class
// "_tr_uninstall" centred on the screen, showing bitmap 200, the text
// "澄岚世界 卸载中" and a bar that the worker moves by WM_RESOLVE_PROGRESS.
// WM_RESOLVE_FINISH hides it and ends its message loop; when the worker
// reports (wParam 1) that the walk left entries, the window first shows the
// advice to delete the rest by hand for kNoticeMs.
//
// The object owns the window, its class registration and its brush, font and
// bitmap; all end with the object.
#include "UninstallMessages.h"

#include <windows.h>

class CUninstallWindow {
public:
    static constexpr int kWidth = 380, kHeight = 50;
    static constexpr UINT kNoticeMs = 5000;

    CUninstallWindow() = default;
    CUninstallWindow(const CUninstallWindow&) = delete;
    CUninstallWindow& operator=(const CUninstallWindow&) = delete;
    ~CUninstallWindow();

    // Registers the class and creates the visible, still empty window.
    UninstallError Create(HINSTANCE instance);
    // Makes the bar's brush and the font, loads the bitmap and checks its
    // size, then shows the window.
    UninstallError LoadArt();
    HWND Handle() const { return m_window; }
    // Until WM_RESOLVE_FINISH or the window's end.
    void RunMessageLoop();
    // The whole window's picture, drawn at (0, 0) of `target`.
    void Paint(HDC target) const;

private:
    static LRESULT CALLBACK UninstallWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnProgress(WPARAM done, LPARAM count);
    void OnFinish(bool unfinished);
    void OnNoticeShown();
    void FreeArt();

    HINSTANCE m_instance = nullptr;
    bool m_registered = false;
    HWND m_window = nullptr;
    HBRUSH m_barBrush = nullptr;
    HFONT m_font = nullptr;
    HBITMAP m_background = nullptr;
    float m_position = 0, m_range = 1;
    bool m_unfinished = false;
};

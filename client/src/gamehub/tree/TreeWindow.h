#pragma once
// A tree control window as the server list model drives it.

#include "ITreeWindow.h"

#include <windows.h>

class CTreeWindow : public ITreeWindow {
public:
    explicit CTreeWindow(HWND tree = nullptr) : m_hWnd(tree) {}
    void Attach(HWND tree) { m_hWnd = tree; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    void SetRedraw(bool redraw) override;
    bool DeleteNode(HTREEITEM node) override;
    bool HasChildNode(HTREEITEM node) override;
    HTREEITEM InsertChildNode(HTREEITEM parent, const char* text, int image, int selectedImage) override;

private:
    HWND m_hWnd;
};

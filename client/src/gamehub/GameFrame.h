#pragma once
// The lobby's main window (class "TaloriaLobby"), as far as start-up and
// logon need it: made hidden at the start with the plaza view in its client
// area, shown when the logon completes, painted in the skin's window colour.
// Closing it ends the program. Its tabs, tool bar and rooms come with the
// main window's own work.

#include "PlazaViewItem.h"
#include "Wnd.h"

constexpr const char* kLobbyWndClass = "TaloriaLobby";

class CGameFrame : public CWnd {
public:
    CGameFrame();
    ~CGameFrame() override;

    // The window with the start's class and styles, hidden.
    bool CreateFrame();
    // true: the frame after logon (the login window has hidden itself);
    // false: the login window again.
    void ShowMainFrame(bool show);
    // The skin changed: the background is painted anew.
    void MarkBackgroundDirty();

    CPlazaViewItem& GetPlazaViewItem() { return m_PlazaViewItem; }

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC dc) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    CPlazaViewItem m_PlazaViewItem;
    bool m_bBackgroundDirty = true;
    bool m_bCreated = false;  // WM_CREATE reached this object
};

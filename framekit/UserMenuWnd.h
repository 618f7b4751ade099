#pragma once
// A level of the user menu: a borderless popup (class "UserMenu_Class")
// listing one entry's children. It highlights the entry under the mouse,
// opens and closes sub-levels after a hover of 350 ms, and turns a click
// into a command for the menu's owner through the first level (the panel).
//
// Closing the whole menu removes every entry and every sub-level object, so
// a level never closes it from inside its own handler: it posts
// WM_USERMENU_CLOSE to the first level, whose own object outlives the close.

#include "UserMenuItem.h"
#include "Wnd.h"

class CDC;

class CUserMenuWnd : public CWnd, public IUserMenuLevel {
public:
    explicit CUserMenuWnd(CUserMenuItem* entry);
    ~CUserMenuWnd() override;

    bool IsOpen() const override { return IsWindow(); }
    bool Open(const MenuRect& rect, CWnd* owner) override;
    void Close() override { DestroyWindow(); }
    void BringToFront() override;
    MenuRect ScreenRect() const override { return GetWindowRect(); }
    MenuPoint ClientToScreen(MenuPoint point) const override;

    int GetHoverIndex() const { return m_nHover; }
    // Level objects alive in this module (panels included).
    static int LiveCount();

protected:
    virtual DWORD ExtendedStyle() const { return WS_EX_TOOLWINDOW; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    virtual void OnKillFocus(HWND next);
    // The skin's default font, a transparent background and black text on a
    // device context while it lives.
    class CTextStyle {
    public:
        explicit CTextStyle(CDC& dc);
        ~CTextStyle();
        CTextStyle(const CTextStyle&) = delete;
        CTextStyle& operator=(const CTextStyle&) = delete;

    private:
        CDC& m_dc;
        HGDIOBJ m_oldFont;
        int m_oldMode;
        COLORREF m_oldInk;
    };

    // Background, borders and entries, into the off-screen buffer.
    virtual void Paint(CDC& dc, const RECT& client);
    void PaintFrame(CDC& dc, const RECT& client);
    void PaintEntries(CDC& dc);

    bool IsFirstLevel() const { return m_pItem->m_pParent == nullptr; }
    CUserMenuWnd* FirstLevel() const;
    // Closes every level, after the current handler has returned.
    void CloseWholeMenu();

    CUserMenuItem* m_pItem;  // not owned
    bool m_bTracking = false;
    int m_nHover = -1;
    RECT m_rcEntryArea{};

private:
    void OnMouseMove(int x, int y);
    void OnButtonDown(int x, int y);
    void OnButtonUp(int x, int y);
    void OnMouseLeave();
    void ChangeHover(int index);
    void SetHover(int index);
    void StartTimer(CUserMenuItem* child, int state);
    void RedrawEntry(int index);
    int HitTest(int x, int y) const;
};

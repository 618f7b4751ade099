#pragma once
// What the user menu's model needs of the screen: the work area, text
// widths, the pointer, and the level windows it opens. On Windows these are
// the desktop and the menu's own windows (DesktopMenuScreen.h); elsewhere a
// test's stand-in, so that the model's tracking, placing and closing are
// exercised without windows.

#include "PlatformTypes.h"

#ifdef _WIN32
using MenuRect = RECT;
using MenuPoint = POINT;
#else
struct MenuRect {
    LONG left, top, right, bottom;
};
struct MenuPoint {
    LONG x, y;
};
#endif

class CWnd;
class CUserMenuItem;
class CUserMenu;

// The window that shows one entry's children. The object lives as long as
// its entry; the window only while shown.
class IUserMenuLevel {
public:
    virtual ~IUserMenuLevel() = default;

    virtual bool IsOpen() const = 0;
    // Creates the window (shown) at a screen rectangle, owned by `owner`'s
    // window. False when it cannot be created; may raise the framework's
    // resource exception when the window class cannot be had.
    virtual bool Open(const MenuRect& rect, CWnd* owner) = 0;
    virtual void Close() = 0;
    virtual void BringToFront() = 0;
    virtual MenuRect ScreenRect() const = 0;
    virtual MenuPoint ClientToScreen(MenuPoint point) const = 0;
};

class IUserMenuScreen {
public:
    virtual MenuRect WorkArea() = 0;
    // In the skin's default font.
    virtual int TextWidth(const char* text) = 0;
    virtual MenuPoint CursorPos() = 0;
    // New level objects, owned by the caller.
    virtual IUserMenuLevel* NewLevel(CUserMenuItem* entry) = 0;
    virtual IUserMenuLevel* NewPanel(CUserMenu* root, const char* showUrl) = 0;

protected:
    ~IUserMenuScreen() = default;
};

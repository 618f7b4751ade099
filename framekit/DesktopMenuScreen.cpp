/*
 * Gives the user menu what it needs from the desktop: the work area, the pointer position, and
 * text widths measured on the screen's device context. It also makes the menu's level windows and
 * panel.
 */
#include "DesktopMenuScreen.h"

#include "ShowMenuWnd.h"
#include "SkinAttribute.h"
#include "UserMenu.h"

#include <cstring>

CDesktopMenuScreen& CDesktopMenuScreen::Instance()
{
    // A function-local static: one shared object, made on first use.
    static CDesktopMenuScreen screen;
    return screen;
}

MenuRect CDesktopMenuScreen::WorkArea()
{
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

int CDesktopMenuScreen::TextWidth(const char* text)
{
    HDC screen = ::GetDC(nullptr);
    HFONT font = CSkinAttribute::m_DefaultFont.GetSafeHandle();
    // Without a default font, the screen's current font measures the text, and nothing needs
    // restoring.
    HGDIOBJ old = font != nullptr ? ::SelectObject(screen, font) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32A(screen, text, int(std::strlen(text)), &size);
    // The old font is put back before the screen context is released.
    if (old != nullptr) ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return size.cx;
}

MenuPoint CDesktopMenuScreen::CursorPos()
{
    POINT pointer{};
    ::GetCursorPos(&pointer);
    return pointer;
}

IUserMenuLevel* CDesktopMenuScreen::NewLevel(CUserMenuItem* entry)
{
    return new CUserMenuWnd(entry);
}

IUserMenuLevel* CDesktopMenuScreen::NewPanel(CUserMenu* root, const char* showUrl)
{
    return new CShowMenuWnd(root, showUrl);
}

#pragma once
// The user menu's screen on Windows: the desktop's work area, text widths in
// the skin's default font on the screen's device context, the pointer, and
// the menu's own level windows and panel. It keeps no state.

#include "UserMenuScreen.h"

class CDesktopMenuScreen : public IUserMenuScreen {
public:
    static CDesktopMenuScreen& Instance();

    MenuRect WorkArea() override;
    int TextWidth(const char* text) override;
    MenuPoint CursorPos() override;
    IUserMenuLevel* NewLevel(CUserMenuItem* entry) override;
    IUserMenuLevel* NewPanel(CUserMenu* root, const char* showUrl) override;
};

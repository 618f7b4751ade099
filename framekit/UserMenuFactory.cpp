// The user menu's factory export, in framekit.dll and element.dll alike,
// and the tests' count of its live objects.
#include "DesktopMenuScreen.h"
#include "FramekitApi.h"
#include "UserMenu.h"
#include "UserMenuWnd.h"

extern "C" FRAMEKIT_API void* CreateUserMenu(const IID& iid, DWORD version)
{
    return CreateComponentObject<CUserMenu>(iid, version, static_cast<IUserMenuScreen*>(&CDesktopMenuScreen::Instance()));
}

// A probe for the tests: menu entries (the menus themselves included) and
// level window objects alive in this library.
extern "C" FRAMEKIT_API void UserMenuLiveObjects(int* entries, int* levels)
{
    if (entries != nullptr) *entries = CUserMenuItem::LiveCount();
    if (levels != nullptr) *levels = CUserMenuWnd::LiveCount();
}

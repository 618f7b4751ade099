// Under Wine, headless: the login window's web dialogs as the lobby's process
// sees them through logon.dll's exports.
#include "LogonIds.h"
#include "LogonInterface.h"
#include "OwnWindow.h"
#include "TempldateHelper.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

HWND Dialog(const char* title) { return FindOwnWindow("#32770", title); }

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

TEST(LoginWebDialogs, CreatedHiddenWithTheWindowShownByTheirCommandsAndGoneWithIt)
{
    char folder[MAX_PATH];
    ASSERT_TRUE(ProgramFolderPath("", folder, sizeof(folder)));
    SetCurrentDirectoryA(folder);
    ASSERT_NE(InitLoginWnd(nullptr), nullptr);
    struct Free {
        ~Free() { FreeLoginWnd(); }  // also when a check below stops the test
    } free;
    HWND login = FindOwnWindow("7025LoginWnd");
    ASSERT_NE(login, nullptr);
    HWND qqUnion = Dialog("QQ联合登陆"), registry = Dialog("快捷注册");
    ASSERT_NE(qqUnion, nullptr);
    ASSERT_NE(registry, nullptr);
    EXPECT_FALSE(IsWindowVisible(qqUnion));
    EXPECT_FALSE(IsWindowVisible(registry));

    SendMessageA(login, WM_COMMAND, IDC_JOINT_LOGIN, 0);
    EXPECT_TRUE(IsWindowVisible(qqUnion));
    SendMessageA(login, WM_COMMAND, IDC_SIGN_UP, 0);
    EXPECT_TRUE(IsWindowVisible(registry));

    // Messages from anywhere with a made-up record pointer read nothing and
    // change nothing: the dialogs stay up, the window takes no result.
    const WPARAM nowhere = 0x10;
    for (HWND target : {qqUnion, registry, login}) PostMessageA(target, WM_PAGE_LOGON, nowhere, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(qqUnion));
    EXPECT_TRUE(IsWindowVisible(registry));

    // a page's close request hides its dialog
    PostMessageA(registry, WM_PAGE_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(registry));

    FreeLoginWnd();
    EXPECT_FALSE(IsWindow(login));
    EXPECT_FALSE(IsWindow(qqUnion));
    EXPECT_FALSE(IsWindow(registry));
}

}  // namespace

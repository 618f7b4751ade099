// Under Wine, headless: logon.dll loaded and freed by a host that does not
// import it, as a program that wants the login window only for a while
// would. Whatever the library starts with the window ends with FreeLoginWnd.
#include "LibraryClasses.h"
#include "LogonInterface.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using InitLoginWndProc = ILoginWndSink* (*)(IUnknownEx*);
using FreeLoginWndProc = void (*)();

struct tagLogonLibrary {
    HMODULE module = nullptr;
    InitLoginWndProc init = nullptr;
    FreeLoginWndProc free = nullptr;
};

// Through a function type without arguments, as a function's address is carried.
template <class Proc>
Proc Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

tagLogonLibrary LoadLogon()
{
    tagLogonLibrary library;
    library.module = LoadLibraryA("logon.dll");
    if (library.module == nullptr) return library;
    library.init = Export<InitLoginWndProc>(library.module, "InitLoginWnd");
    library.free = Export<FreeLoginWndProc>(library.module, "FreeLoginWnd");
    return library;
}

TEST(LogonLibrary, LoadedAndFreedInALoopLeavesNoWindowAndNoClassBehind)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        tagLogonLibrary logon = LoadLogon();
        ASSERT_NE(logon.module, nullptr);
        ASSERT_TRUE(logon.init != nullptr && logon.free != nullptr);
        ASSERT_NE(logon.init(nullptr), nullptr);
        ASSERT_NE(FindOwnWindow("7025LoginWnd"), nullptr);
        EXPECT_EQ(RegisteredLogonClasses(logon.module).size(), std::size(kLogonLibraryClasses));

        logon.free();
        EXPECT_TRUE(OwnLogonWindows().empty());
        EXPECT_TRUE(RegisteredLogonClasses(logon.module).empty());
        ASSERT_TRUE(FreeLibrary(logon.module));
        EXPECT_EQ(GetModuleHandleA("logon.dll"), nullptr);
        EXPECT_TRUE(RegisteredLogonClasses(logon.module).empty());
    }
}

TEST(LogonLibrary, ALiveFrameKeepsTheLibraryLoadedUntilFreeLoginWnd)
{
    tagLogonLibrary logon = LoadLogon();
    ASSERT_NE(logon.module, nullptr);
    ASSERT_NE(logon.init(nullptr), nullptr);
    HWND window = FindOwnWindow("7025LoginWnd");
    ASSERT_NE(window, nullptr);

    // The host lets go of the library without FreeLoginWnd: the window's
    // code stays, and the window goes on answering.
    ASSERT_TRUE(FreeLibrary(logon.module));
    EXPECT_EQ(GetModuleHandleA("logon.dll"), logon.module);
    ShowWindow(window, SW_SHOWNA);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));

    // Loaded again, the library ends its frame with FreeLoginWnd and can go.
    tagLogonLibrary again = LoadLogon();
    EXPECT_EQ(again.module, logon.module);
    ASSERT_NE(again.free, nullptr);
    again.free();
    EXPECT_FALSE(IsWindow(window));
    ASSERT_TRUE(FreeLibrary(again.module));
    EXPECT_EQ(GetModuleHandleA("logon.dll"), nullptr);
}

}  // namespace

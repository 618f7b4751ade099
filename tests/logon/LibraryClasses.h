#pragma once
// The window classes that logon.dll registers for its login window and the
// window's controls, as the host can look for them.
#include "OwnWindow.h"

#include <windows.h>

#include <string>
#include <vector>

inline constexpr const char* kLogonLibraryClasses[] = {"7025LoginWnd", "tr_Expbox", "tr_combox", "tr_argbox",
                                                       "LogonTipTool"};

// Those still registered for the module (which may have been freed).
inline std::vector<std::string> RegisteredLogonClasses(HMODULE module)
{
    std::vector<std::string> registered;
    for (const char* name : kLogonLibraryClasses) {
        WNDCLASSA info{};
        if (GetClassInfoA(module, name, &info)) registered.push_back(name);
    }
    return registered;
}

// The thread's top-level and owned windows of those classes.
inline std::vector<HWND> OwnLogonWindows()
{
    std::vector<HWND> windows;
    for (const char* name : kLogonLibraryClasses) {
        std::vector<HWND> found = OwnWindows(name);
        windows.insert(windows.end(), found.begin(), found.end());
    }
    return windows;
}

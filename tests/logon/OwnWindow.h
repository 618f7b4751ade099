#pragma once
// A window of the calling thread by its class: the tests of other programs
// run beside this one on the same Wine desktop, so FindWindow may see theirs.
#include <windows.h>

#include <cstring>

struct tagOwnWindowSearch {
    const char* className;
    HWND found;
};

inline BOOL CALLBACK MatchOwnWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<tagOwnWindowSearch*>(context);
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    if (std::strcmp(name, search->className) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

inline HWND FindOwnWindow(const char* className)
{
    tagOwnWindowSearch search{className, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchOwnWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

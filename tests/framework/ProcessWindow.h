/*
 * FindProcessWindow walks the top-level windows with EnumWindows, passing a search record as the
 * callback's LPARAM. MatchProcessWindow compares each window's owning process id and class name,
 * and returns FALSE at the first match to stop the walk.
 */
#pragma once
// The first top-level window of a class that another process owns, or null.
#include <windows.h>

struct tagProcessWindowSearch {
    DWORD process;
    const char* className;
    HWND found;
};

inline BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagProcessWindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[128] = {};
    GetClassNameA(window, name, sizeof(name));
    if (process != search->process || lstrcmpA(name, search->className) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

inline HWND FindProcessWindow(DWORD process, const char* className)
{
    // found starts null, so it stays null when no window matches.
    tagProcessWindowSearch search{process, className, nullptr};
    EnumWindows(MatchProcessWindow, LPARAM(&search));
    return search.found;
}

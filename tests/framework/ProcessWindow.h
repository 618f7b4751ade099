#pragma once
// The first top-level window of a class that another process owns (and that
// the filter, when given, accepts), or null.
#include <windows.h>

struct tagProcessWindowSearch {
    DWORD process;
    const char* className;
    HWND found;
    bool (*accept)(HWND window) = nullptr;
};

inline BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagProcessWindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[128] = {};
    GetClassNameA(window, name, sizeof(name));
    if (process != search->process || lstrcmpA(name, search->className) != 0) return TRUE;
    if (search->accept != nullptr && !search->accept(window)) return TRUE;
    search->found = window;
    return FALSE;
}

inline HWND FindProcessWindow(DWORD process, const char* className, bool (*accept)(HWND window) = nullptr)
{
    tagProcessWindowSearch search{process, className, nullptr, accept};
    EnumWindows(MatchProcessWindow, LPARAM(&search));
    return search.found;
}

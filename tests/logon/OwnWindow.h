#pragma once
// Windows of the calling thread by their class: the tests of other programs
// run beside this one on the same Wine desktop, so FindWindow may see theirs.
#include <windows.h>

#include <cstring>
#include <vector>

struct tagOwnWindowSearch {
    const char* className;
    const char* title;  // null: any
    std::vector<HWND> found;
};

inline BOOL CALLBACK MatchOwnWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<tagOwnWindowSearch*>(context);
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    char title[64] = "";
    if (search->title != nullptr) GetWindowTextA(window, title, sizeof(title));
    if (std::strcmp(name, search->className) == 0 && (search->title == nullptr || std::strcmp(title, search->title) == 0))
        search->found.push_back(window);
    return TRUE;
}

// The thread's top-level and owned windows of the class (and title).
inline std::vector<HWND> OwnWindows(const char* className, const char* title = nullptr)
{
    tagOwnWindowSearch search{className, title, {}};
    EnumThreadWindows(GetCurrentThreadId(), MatchOwnWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline HWND FindOwnWindow(const char* className, const char* title = nullptr)
{
    std::vector<HWND> found = OwnWindows(className, title);
    return found.empty() ? nullptr : found.front();
}

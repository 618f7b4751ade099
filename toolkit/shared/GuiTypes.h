#pragma once
// What the tools' windowless controls need of the system's types, so that
// their behaviour builds and is tested on the host too; drawing and loading
// pictures exist only on Windows.

#include "WindowlessDispatch.h"

#ifdef _WIN32
#include <windows.h>
#else
struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};
using COLORREF = DWORD;
using LRESULT = std::intptr_t;
using HDC = void*;
using HFONT = void*;
using HMODULE = void*;
constexpr UINT WM_COMMAND = 0x0111;
#endif

namespace GUI {

inline bool RectHolds(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

inline int PointX(LPARAM lParam)
{
    return short(lParam & 0xFFFF);
}

inline int PointY(LPARAM lParam)
{
    return short((lParam >> 16) & 0xFFFF);
}

}  // namespace GUI

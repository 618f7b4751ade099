#pragma once
// The Windows API's rectangle, point and size, and the handles that the
// shell's portable models keep without ever looking inside, so that the
// models build on the host and are tested there.

#ifdef _WIN32
#include <windows.h>
#else
#include "PlatformTypes.h"

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};
struct SIZE {
    LONG cx, cy;
};
struct HWND__;
using HWND = HWND__*;
struct HDC__;
using HDC = HDC__*;
#endif

// The system's rule: left and top edges belong to the rectangle, right and
// bottom edges do not.
inline bool RectContains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Whether two rectangles overlap or touch along an edge.
inline bool RectsMeet(const RECT& a, const RECT& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

inline LONG RectWidth(const RECT& rect) { return rect.right - rect.left; }
inline LONG RectHeight(const RECT& rect) { return rect.bottom - rect.top; }

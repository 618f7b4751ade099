#pragma once
// Where a table cell is drawn: a surface whose origin is the cell's top-left
// corner. The grid draws through a device context; tests record the calls.

#include "PlatformTypes.h"

struct tagTableRect {
    int left, top, right, bottom;
};

inline bool TableRectContains(const tagTableRect& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// A picture that the table files loaded: an opaque handle and its size.
struct tagTablePicture {
    void* pHandle = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    bool IsNull() const { return pHandle == nullptr; }
};

// Text formats, with the values the system's text drawing takes.
constexpr UINT TDT_LEFT = 0x0000, TDT_CENTER = 0x0001, TDT_RIGHT = 0x0002;
constexpr UINT TDT_TOP = 0x0000, TDT_VCENTER = 0x0004, TDT_BOTTOM = 0x0008;
constexpr UINT TDT_WORDBREAK = 0x0010, TDT_SINGLELINE = 0x0020, TDT_NOCLIP = 0x0100;
constexpr UINT TDT_EDITCONTROL = 0x2000, TDT_END_ELLIPSIS = 0x8000;

struct ITableCanvas {
    virtual void FillRect(const tagTableRect& rect, DWORD colour) = 0;
    // The part (sx, sy, cx, cy) of the picture at (x, y), blended by its alpha.
    virtual void DrawPicture(const tagTablePicture& picture, int x, int y, int cx, int cy, int sx, int sy) = 0;
    virtual void DrawText(const char* text, const tagTableRect& rect, DWORD colour, UINT format) = 0;
    // A one-pixel frame inside the rectangle.
    virtual void FrameRect(const tagTableRect& rect, DWORD colour) = 0;

protected:
    ~ITableCanvas() = default;
};

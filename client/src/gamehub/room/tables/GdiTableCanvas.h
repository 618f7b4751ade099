#pragma once
// A table cell's canvas over a device context: the cell's corner at an
// origin of the context, pictures from the table files (skin pictures drawn
// with their alpha), text in the context's selected font.

#include "ITableCanvas.h"

#include <windows.h>

class CGdiTableCanvas : public ITableCanvas {
public:
    CGdiTableCanvas(HDC dc, int originX, int originY) : m_hDC(dc), m_nOriginX(originX), m_nOriginY(originY) {}

    void FillRect(const tagTableRect& rect, DWORD colour) override;
    void DrawPicture(const tagTablePicture& picture, int x, int y, int cx, int cy, int sx, int sy) override;
    void DrawText(const char* text, const tagTableRect& rect, DWORD colour, UINT format) override;
    void FrameRect(const tagTableRect& rect, DWORD colour) override;

private:
    RECT Place(const tagTableRect& rect) const;

    HDC m_hDC;
    int m_nOriginX, m_nOriginY;
};

#pragma once
// Text drawn through GDI+, which writes alpha: GDI's text on a per-pixel
// alpha surface (a layered window's image) leaves alpha 0 and so shows
// nothing. GDI+ must be running. Windows only.

#include <windows.h>

#include <string>

// flags: DT_CENTER and DT_VCENTER are honoured, the rest is one left-aligned
// line from the rectangle's top. sizePoints: the font's size in points.
bool DrawAlphaText(HDC dc, const std::wstring& text, const RECT& rect, const wchar_t* face, float sizePoints,
                   COLORREF colour, UINT flags);
// The same for ANSI (GBK) text.
bool DrawAlphaText(HDC dc, const char* text, const RECT& rect, const wchar_t* face, float sizePoints, COLORREF colour,
                   UINT flags);

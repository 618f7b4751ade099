#pragma once
// The pixel work of pictures that the skin library's CSkinImage and the
// tools' GUI::CSkinImage share: decoding (GDI+) into a 32-bit top-down DIB
// section, drawing a part with a key colour transparent, and the region of
// the key-coloured pixels. The caller owns the bitmap.

#include <windows.h>

#include <cstdint>

struct IStream;

// Selects a bitmap into a memory DC for the length of one draw.
class CBitmapSourceDC {
public:
    explicit CBitmapSourceDC(HBITMAP bitmap, HDC like = nullptr)
        : m_hDC(CreateCompatibleDC(like)), m_hOldBitmap(SelectObject(m_hDC, bitmap))
    {
    }
    ~CBitmapSourceDC()
    {
        SelectObject(m_hDC, m_hOldBitmap);
        DeleteDC(m_hDC);
    }
    CBitmapSourceDC(const CBitmapSourceDC&) = delete;
    CBitmapSourceDC& operator=(const CBitmapSourceDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOldBitmap;
};

struct tagPictureBits {
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;  // BGRA, rows top to bottom
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // some pixel is not opaque
};

// GDI+ must be running (the caller starts it). premultiplied: the colours
// come multiplied by their alpha, else as stored in the picture.
bool DecodePictureFile(const char* path, bool premultiplied, tagPictureBits& picture);
bool DecodePictureStream(IStream* stream, bool premultiplied, tagPictureBits& picture);

// The part (sx, sy, cx, cy) at (x, y) with the opaque pixels of the key
// colour left out and the others blended by their (premultiplied) alpha.
bool DrawKeyedPicturePart(HDC dc, const tagPictureBits& picture, int x, int y, int cx, int cy, int sx, int sy,
                          COLORREF key);

// The opaque key-coloured pixels of the area, clipped to the picture, as a
// region in picture coordinates; empty when there are none, null without a
// picture.
HRGN CreateKeyRegion(const tagPictureBits& picture, int x, int y, int cx, int cy, COLORREF key);

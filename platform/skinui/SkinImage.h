#pragma once
// A picture (PNG or BMP, from a file or a stream) kept as a 32-bit
// premultiplied bitmap, drawn with its alpha, stretched or with a key colour.

#include "PictureBits.h"
#include "SkinUiApi.h"

#include <cstdint>
#include <vector>

struct IStream;

class SKINUI_API CSkinImage {
public:
    CSkinImage() = default;
    ~CSkinImage();
    CSkinImage(const CSkinImage&) = delete;
    CSkinImage& operator=(const CSkinImage&) = delete;

    bool LoadFromFile(const char* path);
    bool LoadFromStream(IStream* stream);
    void Destroy();
    // Trades pictures with another object; each keeps following the tint
    // (or not) as the picture it now holds did.
    void Swap(CSkinImage& other);

    bool IsNull() const { return m_picture.bitmap == nullptr; }
    int GetWidth() const { return m_picture.width; }
    int GetHeight() const { return m_picture.height; }
    HBITMAP GetBitmap() const { return m_picture.bitmap; }
    bool HasAlpha() const { return m_picture.hasAlpha; }
    // The pixel's colour without alpha (CLR_INVALID outside the picture).
    COLORREF GetPixel(int x, int y) const;

    // The whole picture, or a part of it, at its own size with its alpha.
    bool Draw(HDC dc, int x, int y) const;
    bool Draw(HDC dc, int x, int y, int cx, int cy, int sx, int sy) const;
    // The source rectangle (the whole picture when null) stretched over dest.
    bool StretchDraw(HDC dc, const RECT& dest, const RECT* source = nullptr) const;
    // A part drawn with the key colour transparent.
    bool AlphaDrawImage(HDC dc, int x, int y, int cx, int cy, int sx, int sy, COLORREF key) const;
    // The key-coloured pixels of the rectangle (clipped to the picture) as a
    // region in picture coordinates; an empty region when there are none,
    // null when the picture is empty.
    HRGN CreateImageRegion(int x, int y, int cx, int cy, COLORREF key) const;

    // Pixels, BGRA premultiplied, rows top to bottom.
    uint32_t* GetBits() const { return m_picture.bits; }

    // The tint state of AttachSkinImage: original pixels, key, and whether
    // the picture is in the list of pictures that follow the tint.
    std::vector<uint32_t> m_untinted;
    COLORREF m_tintKey = 0;
    bool m_tintAttached = false;

private:
    bool TakePicture(bool decoded);

    tagPictureBits m_picture;  // the decoded bitmap, owned here
};

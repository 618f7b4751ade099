#pragma once
// A picture of the tools, loaded from a PNG resource of type "PNG": decoded
// as stored and premultiplied by PremultiplyAlpha, so that it draws with its
// alpha; a part of it, or a part with a key colour transparent; and the
// region of its key-coloured pixels. Windows only.

#include "GuiTypes.h"
#include "PictureBits.h"

namespace GUI {

class CSkinImage {
public:
    CSkinImage() = default;
    ~CSkinImage() { Destroy(); }
    CSkinImage(const CSkinImage&) = delete;
    CSkinImage& operator=(const CSkinImage&) = delete;

    void Destroy();
    bool IsNull() const { return m_Picture.bitmap == nullptr; }
    int GetWidth() const { return m_Picture.width; }
    int GetHeight() const { return m_Picture.height; }
    HBITMAP GetBitmap() const { return m_Picture.bitmap; }
    tagPictureBits& Picture() { return m_Picture; }
    const tagPictureBits& Picture() const { return m_Picture; }

    // Draws nothing when cx or cy is 0.
    bool DrawImagePart(HDC dc, int x, int y, int sx, int sy, int cx, int cy) const;
    bool DrawKeyedPart(HDC dc, int x, int y, int sx, int sy, int cx, int cy, COLORREF key) const;
    HRGN CreateImageRegion(int x, int y, int cx, int cy, COLORREF key) const;

private:
    tagPictureBits m_Picture;
};

// Finds the "PNG" resource, decodes it into the image and premultiplies a
// picture with alpha; false on any failure. GDI+ must be running.
bool LoadPngResource(HMODULE module, UINT id, CSkinImage& image);
// For every pixel whose alpha is not 255: blue, green and red become
// (value x alpha) >> 8.
void PremultiplyAlpha(CSkinImage& image);

}  // namespace GUI

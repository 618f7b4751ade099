/*
 * Wraps a decoded picture's bitmap and pixels. LoadPngResource copies the resource bytes into
 * movable global memory for a COM stream and decodes through that stream. It then premultiplies
 * pictures that have alpha, so AlphaBlend can draw them. Plain drawing alpha-blends a checked
 * sub-rectangle. Keyed drawing and regions go to the picture helpers.
 */
#include "SkinImage.h"

#include <objidl.h>

namespace GUI {

void CSkinImage::Destroy()
{
    if (m_Picture.bitmap != nullptr) DeleteObject(m_Picture.bitmap);
    // The bitmap is freed and the record cleared, so a second Destroy, such as the destructor's,
    // deletes nothing.
    m_Picture = tagPictureBits{};
}

bool CSkinImage::DrawImagePart(HDC dc, int x, int y, int sx, int sy, int cx, int cy) const
{
    if (IsNull() || dc == nullptr || cx <= 0 || cy <= 0) return false;
    // The source must lie wholly in the picture: in a 200-wide strip, sx 150 with cx 50 passes and
    // sx 151 fails.
    if (sx < 0 || sy < 0 || sx + cx > GetWidth() || sy + cy > GetHeight()) return false;
    CBitmapSourceDC source(m_Picture.bitmap, dc);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return AlphaBlend(dc, x, y, cx, cy, source, sx, sy, cx, cy, blend) != FALSE;
}

bool CSkinImage::DrawKeyedPart(HDC dc, int x, int y, int sx, int sy, int cx, int cy, COLORREF key) const
{
    // The helper takes the size before the source point, so the arguments are reordered here.
    return DrawKeyedPicturePart(dc, m_Picture, x, y, cx, cy, sx, sy, key);
}

HRGN CSkinImage::CreateImageRegion(int x, int y, int cx, int cy, COLORREF key) const
{
    return CreateKeyRegion(m_Picture, x, y, cx, cy, key);
}

bool LoadPngResource(HMODULE module, UINT id, CSkinImage& image)
{
    // The old picture is dropped first, so any failure leaves the image empty.
    image.Destroy();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "PNG");
    if (resource == nullptr) return false;
    DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr || size == 0) return false;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr) return false;
    memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, which frees it with its last Release; the memory is
    // freed here only when creation fails.
    if (CreateStreamOnHGlobal(copy, TRUE, &stream) != S_OK) {
        GlobalFree(copy);
        return false;
    }
    bool ok = DecodePictureStream(stream, false, image.Picture());
    stream->Release();
    // Only a decoded picture with alpha is premultiplied; opaque pictures stay as decoded.
    if (ok && image.Picture().hasAlpha) PremultiplyAlpha(image);
    return ok;
}

void PremultiplyAlpha(CSkinImage& image)
{
    tagPictureBits& picture = image.Picture();
    // Counting in size_t keeps width x height from overflowing int.
    std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = picture.bits[i];
        std::uint32_t alpha = p >> 24;
        // Fully opaque pixels stay unchanged.
        if (alpha == 255) continue;
        // Each channel is scaled by alpha / 256: red 200 at alpha 128 becomes 200 * 128 >> 8 =
        // 100.
        auto channel = [&](int shift) { return ((((p >> shift) & 0xFF) * alpha) >> 8) << shift; };
        picture.bits[i] = (alpha << 24) | channel(16) | channel(8) | channel(0);
    }
}

}  // namespace GUI

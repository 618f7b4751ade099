/*
 * Decodes pictures through GDI+'s flat API into 32-bit top-down DIB sections and works on their
 * pixels. Both decoders make a GDI+ bitmap, pass it to TakePixels, which copies its locked rows
 * into a new DIB section, and dispose of it whatever the outcome. KeyPixel turns a COLORREF into
 * the opaque pixel value stored in bits, so drawing and regions compare whole 32-bit words.
 */
#include "PictureBits.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool TakePixels(Gdiplus::GpBitmap* bitmap, bool premultiplied, tagPictureBits& picture)
{
    UINT width = 0, height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap, &width);
    Gdiplus::DllExports::GdipGetImageHeight(bitmap, &height);
    // Sides above 16384 are refused, which keeps the INT and int casts below in range.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
    Gdiplus::Rect all(0, 0, INT(width), INT(height));
    Gdiplus::BitmapData data{};
    // The lock converts to the requested 32-bit format, whatever the file stores.
    if (Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead,
                                                premultiplied ? PixelFormat32bppPARGB : PixelFormat32bppARGB,
                                                &data) != Gdiplus::Ok)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = LONG(width);
    // A negative height makes the DIB top-down, so row y of the lock lands on row y of bits.
    info.bmiHeader.biHeight = -LONG(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // The picture is reset only once the lock has succeeded; earlier failures leave it untouched.
    picture = tagPictureBits{};
    picture.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture.bitmap != nullptr) {
        picture.bits = static_cast<std::uint32_t*>(bits);
        picture.width = int(width);
        picture.height = int(height);
        // Rows are copied one at a time because Stride need not equal width * 4.
        for (UINT y = 0; y < height; ++y)
            memcpy(picture.bits + size_t(y) * width, static_cast<BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride,
                   size_t(width) * 4);
        // The scan stops at the first pixel whose alpha is not 0xFF.
        for (size_t i = 0; i < size_t(width) * height && !picture.hasAlpha; ++i)
            picture.hasAlpha = (picture.bits[i] >> 24) != 0xFF;
    }
    Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &data);
    return picture.bitmap != nullptr;
}

std::uint32_t KeyPixel(COLORREF key)
{
    // COLORREF is 0x00BBGGRR while the stored pixel is 0xAARRGGBB, so red and blue swap places and
    // alpha becomes 0xFF: RGB(0x12, 0x34, 0x56), 0x00563412, gives 0xFF123456.
    return 0xFF000000u | (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
}

}  // namespace

bool DecodePictureFile(const char* path, bool premultiplied, tagPictureBits& picture)
{
    if (path == nullptr) return false;
    // With -1 the input includes its terminator, so the returned length counts it too.
    int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length);
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromFile(wide.c_str(), &bitmap) != Gdiplus::Ok) return false;
    bool ok = TakePixels(bitmap, premultiplied, picture);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return ok;
}

bool DecodePictureStream(IStream* stream, bool premultiplied, tagPictureBits& picture)
{
    if (stream == nullptr) return false;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) != Gdiplus::Ok) return false;
    bool ok = TakePixels(bitmap, premultiplied, picture);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return ok;
}

bool DrawKeyedPicturePart(HDC dc, const tagPictureBits& picture, int x, int y, int cx, int cy, int sx, int sy,
                          COLORREF key)
{
    if (picture.bitmap == nullptr || dc == nullptr || cx <= 0 || cy <= 0) return false;
    // The part must lie wholly inside the picture; nothing is clipped.
    if (sx < 0 || sy < 0 || sx + cx > picture.width || sy + cy > picture.height) return false;
    // The part with its key pixels made fully transparent, then blended: the
    // system's transparent blit does not agree on 32-bit sources everywhere.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP part = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (part == nullptr) return false;
    std::uint32_t keyPixel = KeyPixel(key);
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int row = 0; row < cy; ++row)
        for (int col = 0; col < cx; ++col) {
            std::uint32_t p = picture.bits[size_t(sy + row) * picture.width + sx + col];
            // Only opaque pixels match the key, because KeyPixel sets alpha 0xFF. A matching pixel
            // becomes 0, which AC_SRC_ALPHA treats as fully transparent.
            out[size_t(row) * cx + col] = p == keyPixel ? 0 : p;
        }
    bool ok;
    {
        CBitmapSourceDC from(part);
        // A constant alpha of 255 leaves each pixel's own premultiplied alpha in charge.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = AlphaBlend(dc, x, y, cx, cy, from, 0, 0, cx, cy, blend) != FALSE;
    }
    DeleteObject(part);
    return ok;
}

HRGN CreateKeyRegion(const tagPictureBits& picture, int x, int y, int cx, int cy, COLORREF key)
{
    if (picture.bits == nullptr) return nullptr;
    int left = std::max(x, 0), top = std::max(y, 0);
    // A negative cx or cy counts as 0. For example, x = -5 and cx = 20 on a 10-wide picture cover
    // columns 0..9.
    int right = std::min(x + std::max(cx, 0), picture.width), bottom = std::min(y + std::max(cy, 0), picture.height);
    std::uint32_t keyPixel = KeyPixel(key);
    // One rectangle per run of key pixels in a row.
    std::vector<RECT> runs;
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* line = picture.bits + size_t(row) * picture.width;
        // The run loop advances col itself, so each pixel is read once, and a run stops at right.
        for (int col = left; col < right;) {
            if (line[col] != keyPixel) {
                ++col;
                continue;
            }
            int start = col;
            while (col < right && line[col] == keyPixel) ++col;
            runs.push_back({start, row, col, row + 1});
        }
    }
    // RGNDATA is a header followed by the rectangles; with no runs, the header alone describes the
    // region.
    std::vector<BYTE> buffer(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = DWORD(runs.size());
    data->rdh.nRgnSize = DWORD(runs.size() * sizeof(RECT));
    data->rdh.rcBound = {left, top, right, bottom};
    if (!runs.empty()) memcpy(data->Buffer, runs.data(), runs.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, DWORD(buffer.size()), data);
}

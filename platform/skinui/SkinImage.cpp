#include "SkinImage.h"
#include "SkinState.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <string>

CSkinImage::~CSkinImage()
{
    Destroy();
}

void CSkinImage::Destroy()
{
    // Only an attached picture touches the list: the library's own pictures
    // are gone before the list itself (UninitSkinUi).
    if (m_tintAttached) RemoveAttachedImage(this);
    m_tintAttached = false;
    m_untinted.clear();
    if (m_bitmap != nullptr) DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
    m_hasAlpha = false;
}

void CSkinImage::Swap(CSkinImage& other)
{
    if (&other == this) return;
    if (m_tintAttached != other.m_tintAttached) {
        CSkinImage& attached = m_tintAttached ? *this : other;
        CSkinImage& plain = m_tintAttached ? other : *this;
        RemoveAttachedImage(&attached);
        AddAttachedImage(&plain);
    }
    std::swap(m_bitmap, other.m_bitmap);
    std::swap(m_bits, other.m_bits);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_hasAlpha, other.m_hasAlpha);
    std::swap(m_untinted, other.m_untinted);
    std::swap(m_tintKey, other.m_tintKey);
    std::swap(m_tintAttached, other.m_tintAttached);
}

bool CSkinImage::LoadFromFile(const char* path)
{
    Destroy();
    if (path == nullptr || !StartPictureDecoder()) return false;
    int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length);
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromFile(wide.c_str(), &bitmap) != Gdiplus::Ok) return false;
    bool ok = TakePixels(bitmap);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return ok;
}

bool CSkinImage::LoadFromStream(IStream* stream)
{
    Destroy();
    if (stream == nullptr || !StartPictureDecoder()) return false;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) != Gdiplus::Ok) return false;
    bool ok = TakePixels(bitmap);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return ok;
}

bool CSkinImage::TakePixels(void* gdipBitmap)
{
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(gdipBitmap);
    UINT width = 0, height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap, &width);
    Gdiplus::DllExports::GdipGetImageHeight(bitmap, &height);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
    Gdiplus::Rect all(0, 0, INT(width), INT(height));
    Gdiplus::BitmapData data{};
    if (Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB,
                                                &data) != Gdiplus::Ok)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = LONG(width);
    info.bmiHeader.biHeight = -LONG(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap != nullptr) {
        m_bits = static_cast<uint32_t*>(bits);
        m_width = int(width);
        m_height = int(height);
        for (UINT y = 0; y < height; ++y)
            memcpy(m_bits + size_t(y) * width, static_cast<BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride,
                   size_t(width) * 4);
        for (size_t i = 0; i < size_t(width) * height && !m_hasAlpha; ++i) m_hasAlpha = (m_bits[i] >> 24) != 0xFF;
    }
    Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &data);
    return m_bitmap != nullptr;
}

COLORREF CSkinImage::GetPixel(int x, int y) const
{
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    uint32_t p = m_bits[size_t(y) * m_width + x];
    unsigned a = p >> 24;
    if (a == 0) return RGB(0, 0, 0);
    auto channel = [&](int shift) { return BYTE(std::min(255u, ((p >> shift) & 0xFF) * 255 / a)); };
    return RGB(channel(16), channel(8), channel(0));
}

namespace {

// Selects the picture into a memory DC for the length of one draw.
class SourceDC {
public:
    explicit SourceDC(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr)), m_oldBitmap(SelectObject(m_dc, bitmap)) {}
    ~SourceDC()
    {
        SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_oldBitmap;
};

}  // namespace

bool CSkinImage::Draw(HDC dc, int x, int y) const
{
    return Draw(dc, x, y, m_width, m_height, 0, 0);
}

bool CSkinImage::Draw(HDC dc, int x, int y, int cx, int cy, int sx, int sy) const
{
    RECT dest{x, y, x + cx, y + cy}, source{sx, sy, sx + cx, sy + cy};
    return StretchDraw(dc, dest, &source);
}

bool CSkinImage::StretchDraw(HDC dc, const RECT& dest, const RECT* source) const
{
    if (m_bitmap == nullptr || dc == nullptr) return false;
    RECT src = source != nullptr ? *source : RECT{0, 0, m_width, m_height};
    int cx = dest.right - dest.left, cy = dest.bottom - dest.top;
    int scx = src.right - src.left, scy = src.bottom - src.top;
    if (cx <= 0 || cy <= 0 || scx <= 0 || scy <= 0) return false;
    if (src.left < 0 || src.top < 0 || src.right > m_width || src.bottom > m_height) return false;
    SourceDC from(m_bitmap);
    if (m_hasAlpha) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return AlphaBlend(dc, dest.left, dest.top, cx, cy, from, src.left, src.top, scx, scy, blend) != FALSE;
    }
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    bool ok = StretchBlt(dc, dest.left, dest.top, cx, cy, from, src.left, src.top, scx, scy, SRCCOPY) != FALSE;
    SetStretchBltMode(dc, oldMode);
    return ok;
}

bool CSkinImage::AlphaDrawImage(HDC dc, int x, int y, int cx, int cy, int sx, int sy, COLORREF key) const
{
    if (m_bitmap == nullptr || dc == nullptr || cx <= 0 || cy <= 0) return false;
    if (sx < 0 || sy < 0 || sx + cx > m_width || sy + cy > m_height) return false;
    // The part with its key pixels made fully transparent, then blended: the
    // system's transparent blit does not agree on 32-bit sources everywhere.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP part = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (part == nullptr) return false;
    uint32_t keyPixel = 0xFF000000u | (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    auto* out = static_cast<uint32_t*>(bits);
    for (int row = 0; row < cy; ++row)
        for (int col = 0; col < cx; ++col) {
            uint32_t p = m_bits[size_t(sy + row) * m_width + sx + col];
            out[size_t(row) * cx + col] = p == keyPixel ? 0 : p;
        }
    bool ok;
    {
        SourceDC from(part);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = AlphaBlend(dc, x, y, cx, cy, from, 0, 0, cx, cy, blend) != FALSE;
    }
    DeleteObject(part);
    return ok;
}

HRGN CSkinImage::CreateImageRegion(int x, int y, int cx, int cy, COLORREF key) const
{
    if (m_bits == nullptr) return nullptr;
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + std::max(cx, 0), m_width), bottom = std::min(y + std::max(cy, 0), m_height);
    uint32_t keyPixel = 0xFF000000u | (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    // One rectangle per run of key pixels in a row.
    std::vector<RECT> runs;
    for (int row = top; row < bottom; ++row) {
        const uint32_t* line = m_bits + size_t(row) * m_width;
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

#include "SkinImage.h"
#include "SkinState.h"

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
    m_picture = tagPictureBits{};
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
    return StartPictureDecoder() && TakePicture(DecodePictureFile(path, true, m_picture));
}

bool CSkinImage::LoadFromStream(IStream* stream)
{
    Destroy();
    return StartPictureDecoder() && TakePicture(DecodePictureStream(stream, true, m_picture));
}

bool CSkinImage::TakePicture(bool decoded)
{
    if (!decoded) return false;
    m_bitmap = m_picture.bitmap;
    m_bits = m_picture.bits;
    m_width = m_picture.width;
    m_height = m_picture.height;
    m_hasAlpha = m_picture.hasAlpha;
    return true;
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
    CBitmapSourceDC from(m_bitmap);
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
    return DrawKeyedPicturePart(dc, m_picture, x, y, cx, cy, sx, sy, key);
}

HRGN CSkinImage::CreateImageRegion(int x, int y, int cx, int cy, COLORREF key) const
{
    return CreateKeyRegion(m_picture, x, y, cx, cy, key);
}

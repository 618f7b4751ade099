/*
 * Owns one decoded picture as a premultiplied 32-bit bitmap and draws it with its alpha,
 * stretched, or keyed on a colour. Every load starts from Destroy, so an object never holds two
 * pictures or a stale tint entry. Objects that follow the tint are kept in a list of object
 * pointers through AddAttachedImage and RemoveAttachedImage. For that reason Destroy and Swap keep
 * m_tintAttached and the list in step.
 */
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
    if (m_picture.bitmap != nullptr) DeleteObject(m_picture.bitmap);
    m_picture = tagPictureBits{};
}

void CSkinImage::Swap(CSkinImage& other)
{
    if (&other == this) return;
    // The list holds objects, not pictures, so when only one side is listed the membership moves
    // with the picture. If this object is listed and other is not, this leaves the list and other
    // joins it before the fields trade.
    if (m_tintAttached != other.m_tintAttached) {
        CSkinImage& attached = m_tintAttached ? *this : other;
        CSkinImage& plain = m_tintAttached ? other : *this;
        RemoveAttachedImage(&attached);
        AddAttachedImage(&plain);
    }
    std::swap(m_picture, other.m_picture);
    std::swap(m_untinted, other.m_untinted);
    std::swap(m_tintKey, other.m_tintKey);
    std::swap(m_tintAttached, other.m_tintAttached);
}

bool CSkinImage::LoadFromFile(const char* path)
{
    Destroy();
    // The decoder must be started before decoding; if it fails to start, m_picture stays the empty
    // value that Destroy left.
    return StartPictureDecoder() && TakePicture(DecodePictureFile(path, true, m_picture));
}

bool CSkinImage::LoadFromStream(IStream* stream)
{
    Destroy();
    return StartPictureDecoder() && TakePicture(DecodePictureStream(stream, true, m_picture));
}

bool CSkinImage::TakePicture(bool decoded)
{
    // A failed decode may have filled part of m_picture, and resetting it keeps IsNull true after
    // a failed load.
    if (!decoded) m_picture = tagPictureBits{};
    return decoded;
}

COLORREF CSkinImage::GetPixel(int x, int y) const
{
    if (m_picture.bits == nullptr || x < 0 || y < 0 || x >= m_picture.width || y >= m_picture.height) return CLR_INVALID;
    uint32_t p = m_picture.bits[size_t(y) * m_picture.width + x];
    unsigned a = p >> 24;
    // A fully transparent pixel has no colour left to recover, so it reads as black.
    if (a == 0) return RGB(0, 0, 0);
    // Undoes the premultiplication: with alpha 128 and a stored red of 64, red becomes 64 * 255 /
    // 128 = 127, and std::min caps any result above 255.
    auto channel = [&](int shift) { return BYTE(std::min(255u, ((p >> shift) & 0xFF) * 255 / a)); };
    return RGB(channel(16), channel(8), channel(0));
}

bool CSkinImage::Draw(HDC dc, int x, int y) const
{
    return Draw(dc, x, y, m_picture.width, m_picture.height, 0, 0);
}

bool CSkinImage::Draw(HDC dc, int x, int y, int cx, int cy, int sx, int sy) const
{
    // The source part is not clipped here; StretchDraw refuses a source that lies outside the
    // picture.
    RECT dest{x, y, x + cx, y + cy}, source{sx, sy, sx + cx, sy + cy};
    return StretchDraw(dc, dest, &source);
}

bool CSkinImage::StretchDraw(HDC dc, const RECT& dest, const RECT* source) const
{
    if (m_picture.bitmap == nullptr || dc == nullptr) return false;
    RECT src = source != nullptr ? *source : RECT{0, 0, m_picture.width, m_picture.height};
    int cx = dest.right - dest.left, cy = dest.bottom - dest.top;
    int scx = src.right - src.left, scy = src.bottom - src.top;
    // Empty or inverted rectangles draw nothing and report false.
    if (cx <= 0 || cy <= 0 || scx <= 0 || scy <= 0) return false;
    if (src.left < 0 || src.top < 0 || src.right > m_picture.width || src.bottom > m_picture.height) return false;
    CBitmapSourceDC from(m_picture.bitmap);
    if (m_picture.hasAlpha) {
        // AC_SRC_ALPHA blends by each pixel's own alpha, which expects the premultiplied bits the
        // picture holds.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return AlphaBlend(dc, dest.left, dest.top, cx, cy, from, src.left, src.top, scx, scy, blend) != FALSE;
    }
    // COLORONCOLOR drops rows and columns when shrinking instead of blending them; the DC's
    // previous mode is put back afterwards.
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

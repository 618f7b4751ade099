/*
 * Wraps one common-controls image list and adds bitmaps to it three ways: masked by a key colour,
 * with their own alpha, or forced opaque. Each add works on a copy made here, hands it to the
 * list, then deletes the copy, leaving the caller's bitmap as it was; the alpha paths first redraw
 * the pixels as a 32-bit top-down DIB.
 */
#include "ImageList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The bitmap's pixels as a 32-bit top-down DIB of the same size, each
// changed by `change` (B, G, R, A in a 32-bit word). Null when it cannot be
// read.
template <class Change>
HBITMAP CopyPixels(HBITMAP bitmap, Change&& change)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return nullptr;
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(header.bmiHeader);
    header.bmiHeader.biWidth = info.bmWidth;
    // Negative height makes the DIB top-down, so row 0 comes first in the vector.
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(size_t(info.bmWidth) * size_t(info.bmHeight));
    HDC screen = GetDC(nullptr);
    // GetDIBits converts whatever format the bitmap has to 32 bits per pixel in this header's
    // layout.
    bool read = GetDIBits(screen, bitmap, 0, UINT(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS) != 0;
    void* bits = nullptr;
    HBITMAP copy = read ? CreateDIBSection(screen, &header, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    ReleaseDC(nullptr, screen);
    if (copy == nullptr) return nullptr;
    for (uint32_t& pixel : pixels) pixel = change(pixel);
    // The changed pixels are written straight into the DIB section's memory, which matches the
    // header they were read with.
    std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
    return copy;
}

// Straight colours from premultiplied ones.
uint32_t Unpremultiply(uint32_t pixel)
{
    uint32_t alpha = pixel >> 24;
    // Alpha 0 gives a fully clear pixel; 255 needs no change.
    if (alpha == 0 || alpha == 255) return alpha == 0 ? 0 : pixel;
    // Each channel is scaled up by 255/alpha with rounding and clamped to 255: alpha 128, channel
    // 64 gives (64*255+64)/128 = 128.
    auto channel = [&](int shift) { return std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha); };
    return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

bool CImageList::Create(int cx, int cy, int initial, int grow)
{
    DeleteImageList();
    if (cx <= 0 || cy <= 0) return false;
    // 32-bit colour plus a mask for Add's key colour.
    m_hImageList = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, initial, grow);
    return m_hImageList != nullptr;
}

int CImageList::Add(HBITMAP bitmap, COLORREF key)
{
    if (m_hImageList == nullptr || bitmap == nullptr) return -1;
    // The masked add blackens the key pixels of the bitmap it is given: it
    // gets a copy, so the caller's bitmap draws and adds as before.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (copy == nullptr) return -1;
    int index = ImageList_AddMasked(m_hImageList, copy, key);
    DeleteObject(copy);
    return index;
}

int CImageList::AddAlpha(HBITMAP bitmap, bool premultiplied)
{
    if (m_hImageList == nullptr) return -1;
    // Premultiplied pixels are turned back to straight colour before the list gets them.
    HBITMAP copy = CopyPixels(bitmap, [premultiplied](uint32_t pixel) { return premultiplied ? Unpremultiply(pixel) : pixel; });
    if (copy == nullptr) return -1;
    int index = ImageList_Add(m_hImageList, copy, nullptr);
    DeleteObject(copy);
    return index;
}

int CImageList::AddOpaque(HBITMAP bitmap)
{
    if (m_hImageList == nullptr) return -1;
    // Setting the top byte to 0xFF makes every pixel fully opaque whatever alpha the source
    // carried.
    HBITMAP copy = CopyPixels(bitmap, [](uint32_t pixel) { return pixel | 0xFF000000u; });
    if (copy == nullptr) return -1;
    int index = ImageList_Add(m_hImageList, copy, nullptr);
    DeleteObject(copy);
    return index;
}

bool CImageList::Draw(HDC dc, int index, POINT at, UINT style) const
{
    return m_hImageList != nullptr && ImageList_Draw(m_hImageList, index, dc, at.x, at.y, style) != FALSE;
}

int CImageList::GetImageCount() const
{
    return m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
}

bool CImageList::GetIconSize(int* cx, int* cy) const
{
    return m_hImageList != nullptr && ImageList_GetIconSize(m_hImageList, cx, cy) != FALSE;
}

void CImageList::DeleteImageList()
{
    if (m_hImageList != nullptr) ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
}

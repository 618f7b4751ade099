/*
 * Creates, adopts and frees the one GDI bitmap handle a CBitmap owns: each create or attach frees
 * the old handle first, and Detach gives it up without freeing it.
 */
#include "Bitmap.h"

bool CBitmap::CreateSection(int cx, int cy, void** bits)
{
    DeleteObject();
    if (cx <= 0 || cy <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cx;
    // A negative height makes the section top-down, so the first row in memory is the picture's
    // top row.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits != nullptr) *bits = pixels;
    return m_hBitmap != nullptr;
}

bool CBitmap::CreateCompatibleBitmap(HDC dc, int cx, int cy)
{
    DeleteObject();
    m_hBitmap = ::CreateCompatibleBitmap(dc, cx, cy);
    return m_hBitmap != nullptr;
}

void CBitmap::Attach(HBITMAP bitmap)
{
    DeleteObject();
    m_hBitmap = bitmap;
}

HBITMAP CBitmap::Detach()
{
    HBITMAP bitmap = m_hBitmap;
    m_hBitmap = nullptr;
    return bitmap;
}

void CBitmap::DeleteObject()
{
    if (m_hBitmap != nullptr) ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
}

#pragma once
// An owned GDI bitmap: 32-bit top-down sections for pictures we compose, or
// a bitmap compatible with a device.

#include "HubFrame.h"

class HUBFRAME_API CBitmap {
public:
    CBitmap() = default;
    ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Pixels are BGRA, rows top to bottom, `bits` points at the first.
    bool CreateSection(int cx, int cy, void** bits = nullptr);
    bool CreateCompatibleBitmap(HDC dc, int cx, int cy);
    void Attach(HBITMAP bitmap);
    HBITMAP Detach();
    void DeleteObject();
    HBITMAP GetSafeHandle() const { return m_hBitmap; }
    operator HBITMAP() const { return m_hBitmap; }

    HBITMAP m_hBitmap = nullptr;
};

/*
 * Drawing helpers and off-screen contexts: COffscreenDC builds a memory context and bitmap for an
 * area and undoes them in reverse order; CBufferDC copies the picture to its target first.
 */
#include "DC.h"

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    // An opaque ExtTextOut with no text fills the rectangle with the background colour, which is
    // restored afterwards.
    COLORREF old = ::SetBkColor(m_hDC, colour);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FrameRect(const RECT& rect, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(m_hDC, &rect, brush);
    ::DeleteObject(brush);
}

int CDC::DrawText(const char* text, RECT rect, UINT format)
{
    return ::DrawTextA(m_hDC, text, -1, &rect, format);
}

bool CDC::BitBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, cx, cy, source, sx, sy, rop) != FALSE;
}

COffscreenDC::COffscreenDC(HDC target, const RECT& area) : m_area(area)
{
    m_hDC = ::CreateCompatibleDC(target);
    if (m_hDC == nullptr) return;
    ::SetMapMode(m_hDC, ::GetMapMode(target));
    int cx = area.right - area.left, cy = area.bottom - area.top;
    // A zero or negative size becomes 1; for example, an area 0 wide and 20 high gives a 1 by 20
    // bitmap.
    m_bitmap = ::CreateCompatibleBitmap(target, cx > 0 ? cx : 1, cy > 0 ? cy : 1);
    if (m_bitmap != nullptr) m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
    ::SetWindowOrgEx(m_hDC, area.left, area.top, nullptr);
}

COffscreenDC::~COffscreenDC()
{
    if (m_hDC != nullptr && m_oldBitmap != nullptr) ::SelectObject(m_hDC, m_oldBitmap);
    if (m_bitmap != nullptr) ::DeleteObject(m_bitmap);
    if (m_hDC != nullptr) ::DeleteDC(m_hDC);
}

CBufferDC::CBufferDC(HDC target, const RECT& area) : COffscreenDC(target, area), m_target(target) {}

CBufferDC::~CBufferDC()
{
    // This runs before the base destructor, so the bitmap is still selected when it is copied out.
    if (m_hDC == nullptr) return;
    ::SetWindowOrgEx(m_hDC, 0, 0, nullptr);
    ::BitBlt(m_target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_hDC, 0, 0,
             SRCCOPY);
}

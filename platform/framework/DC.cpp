#include "DC.h"

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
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

CBufferDC::CBufferDC(HDC target, const RECT& area) : m_target(target), m_area(area)
{
    m_hDC = ::CreateCompatibleDC(target);
    int cx = area.right - area.left, cy = area.bottom - area.top;
    m_bitmap = ::CreateCompatibleBitmap(target, cx > 0 ? cx : 1, cy > 0 ? cy : 1);
    m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
    ::SetWindowOrgEx(m_hDC, area.left, area.top, nullptr);
}

CBufferDC::~CBufferDC()
{
    ::SetWindowOrgEx(m_hDC, 0, 0, nullptr);
    ::BitBlt(m_target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_hDC, 0, 0,
             SRCCOPY);
    ::SelectObject(m_hDC, m_oldBitmap);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_hDC);
}

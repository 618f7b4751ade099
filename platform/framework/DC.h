#pragma once
// A device context handle with the few drawing calls the skinned windows use,
// and an off-screen buffer that lands on the target when it goes out of scope.

#include "HubFrame.h"

class HUBFRAME_API CDC {
public:
    explicit CDC(HDC dc = nullptr) : m_hDC(dc) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FrameRect(const RECT& rect, COLORREF colour);
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int DrawText(const char* text, RECT rect, UINT format);
    bool BitBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop = SRCCOPY);

    HDC m_hDC;
};

// A memory context compatible with a target, in the target's mapping mode,
// holding a compatible bitmap of an area whose coordinates stay those of the
// target. Its end selects the old bitmap back and deletes the bitmap and the
// context; what was drawn is copied out by the derived classes (CBufferDC
// below, the lobby's CMemDC).
class HUBFRAME_API COffscreenDC : public CDC {
public:
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;
    const RECT& GetArea() const { return m_area; }
    HBITMAP GetBitmap() const { return m_bitmap; }

protected:
    COffscreenDC(HDC target, const RECT& area);
    ~COffscreenDC() override;

    RECT m_area;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};

class HUBFRAME_API CBufferDC : public COffscreenDC {
public:
    // Draws into a compatible bitmap of the rectangle's size; coordinates stay
    // those of the target, where the picture lands when the object ends.
    CBufferDC(HDC target, const RECT& area);
    ~CBufferDC() override;

private:
    HDC m_target;
};

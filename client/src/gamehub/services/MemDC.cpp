/*
 * Sets up an off-screen DC over a given rectangle, or over the target's clip box when none is
 * given.
 */
#include "MemDC.h"

RECT CMemDC::Covered(HDC target, const RECT* rect)
{
    if (rect != nullptr) return *rect;
    RECT clip{};
    ::GetClipBox(target, &clip);
    return clip;
}

CMemDC::CMemDC(CDC* target, const RECT* rect) : COffscreenDC(target->GetSafeHdc(), Covered(target->GetSafeHdc(), rect))
{
    // Only an explicit rectangle is whitened; over the clip box the contents are left as made.
    if (rect != nullptr && m_hDC != nullptr) FillSolidRect(*rect, RGB(255, 255, 255));
}

/*
 * Implements the updater's progress control. Range and position changes invalidate it. Drawing
 * derives the uncovered width and the percentage text from the same proportion. Share multiplies
 * in 64 bits before dividing, so large widths or ranges don't overflow. It then clamps to
 * 0..whole, so positions below or above the range show empty or full.
 */
#include "GUIDegree.h"

#ifdef _WIN32
#include "AlphaText.h"

#include <cstdio>
#endif

#include <algorithm>
#include <cstdint>

namespace GUI {

namespace {

// A range of 0 counts as 1, as the installer's bar does.
int Share(int whole, int part, int range)
{
    if (range <= 0) range = 1;
    // Width 300 at position 25 of 0..100 gives 300 * 25 / 100 = 75 pixels; the division truncates
    // toward zero.
    std::int64_t share = std::int64_t(whole) * part / range;
    return int(std::clamp<std::int64_t>(share, 0, whole));
}

}  // namespace

bool CGUIDegree::Create(const RECT& rect, CGUIControl* owner)
{
    return CControlBase::Create(owner, "", rect, true, 10);
}

#ifdef _WIN32
bool CGUIDegree::LoadImage(HMODULE module, UINT pngId)
{
    return LoadPngResource(module, pngId, m_Image);
}
#endif

void CGUIDegree::SetRange(int minimum, int maximum)
{
    m_nMinimum = minimum;
    m_nMaximum = maximum;
    Invalidate();
}

void CGUIDegree::SetPos(int position)
{
    // Setting the same position again doesn't repaint.
    if (position == m_nPosition) return;
    m_nPosition = position;
    Invalidate();
}

int CGUIDegree::FilledWidth() const
{
    return Share(m_rcControl.right - m_rcControl.left, m_nPosition - m_nMinimum, m_nMaximum - m_nMinimum);
}

int CGUIDegree::Percent() const
{
    return Share(100, m_nPosition - m_nMinimum, m_nMaximum - m_nMinimum);
}

void CGUIDegree::DrawControl(HDC dc)
{
#ifdef _WIN32
    int width = m_rcControl.right - m_rcControl.left, height = m_rcControl.bottom - m_rcControl.top;
    int filled = FilledWidth();
    // A full bar (filled equals width) draws none of the picture.
    if (!m_Image.IsNull() && filled < width)
        m_Image.DrawImagePart(dc, m_rcControl.left + filled, m_rcControl.top, filled, 0,
                              std::min(width, m_Image.GetWidth()) - filled, std::min(height, m_Image.GetHeight()));
    char percent[16];
    // %% prints a literal percent sign, giving text such as "42%".
    std::snprintf(percent, sizeof(percent), "%d%%", Percent());
    // 12 pixels are 9 points at the screen's 96 dots per inch.
    DrawAlphaText(dc, percent, m_rcControl, L"宋体", 9.0f, RGB(255, 255, 255), DT_CENTER | DT_VCENTER);
#endif
}

}  // namespace GUI

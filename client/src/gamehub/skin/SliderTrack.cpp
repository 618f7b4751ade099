/*
 * Does the sliders' integer arithmetic: RoundedMulDiv maps between positions and pixel offsets,
 * and GetThumbX and PositionFromX use it in opposite directions. OnMouseEvent turns a mouse event
 * into a tagSliderReaction (capture taken or released, new position) for the caller to act on.
 * Each track keeps its rectangle, range, position and whether it is being dragged, and SetPos
 * accepts only positions inside the range already set.
 */
#include "SliderTrack.h"

#include <cstdint>

int RoundedMulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits, so a × b cannot overflow before the division.
    std::int64_t product = std::int64_t(a) * b;
    std::int64_t half = (c < 0 ? -std::int64_t(c) : c) / 2;
    bool negative = (product < 0) != (c < 0);
    // Adding half the divisor to the magnitude rounds half away from zero: RoundedMulDiv(5, 3, 2)
    // is (15 + 1) / 2 = 8, and RoundedMulDiv(-5, 3, 2) is -8.
    std::int64_t magnitude = (product < 0 ? -product : product) + half;
    std::int64_t quotient = magnitude / (c < 0 ? -std::int64_t(c) : c);
    return int(negative ? -quotient : quotient);
}

void CSliderTrack::SetTrack(const RECT& rect, int sliderId)
{
    m_rcTrack = rect;
    m_nSliderId = sliderId;
}

bool CSliderTrack::SetRange(int minimum, int maximum)
{
    // On rejection the old range stays; an existing position is not moved into a new range.
    if (minimum >= maximum) return false;
    m_nMinimum = minimum;
    m_nMaximum = maximum;
    return true;
}

bool CSliderTrack::SetPos(int position)
{
    if (position < m_nMinimum || position > m_nMaximum || position == m_nPosition) return false;
    m_nPosition = position;
    return true;
}

int CSliderTrack::GetThumbX() const
{
    // Until a range is set (and should the skin allow no movement) there is
    // nothing to divide.
    if (m_nMaximum <= m_nMinimum) return m_rcTrack.left;
    // E.g. a track from 8 to 132 with range 0 to 240 at position 120 puts the thumb at 8 +
    // round(120 × 112 / 240) = 64.
    return m_rcTrack.left +
           RoundedMulDiv(m_nPosition - m_nMinimum, RectWidth(m_rcTrack) - kThumbWidth, m_nMaximum - m_nMinimum);
}

int CSliderTrack::PositionFromX(int x) const
{
    // On that same track and range, x 70 gives round(62 × 240 / 123) = 121, and x 132, the right
    // edge, gives 242, which the clamp below turns into 240.
    if (x < m_rcTrack.left) return m_nMinimum;
    if (x > m_rcTrack.right) return m_nMaximum;
    // The right edge itself would land one step past the maximum.
    int position = m_nMinimum + RoundedMulDiv(x - m_rcTrack.left, m_nMaximum - m_nMinimum, RectWidth(m_rcTrack) - 1);
    return position < m_nMaximum ? position : m_nMaximum;
}

tagSliderReaction CSliderTrack::MoveTo(int x)
{
    tagSliderReaction reaction;
    int position = PositionFromX(x);
    // bMoved is set only when the position actually changes, so repeated moves over one spot
    // announce nothing.
    if (position != m_nPosition && SetPos(position)) {
        reaction.bMoved = true;
        reaction.nPosition = position;
    }
    return reaction;
}

tagSliderReaction CSliderTrack::OnMouseEvent(SliderMouse event, POINT point)
{
    tagSliderReaction reaction;
    switch (event) {
    case SliderMouse::Move:
        // Moves matter only during a drag that started on the thumb.
        if (m_bCapture) reaction = MoveTo(point.x);
        break;
    case SliderMouse::LeftDown: {
        int thumb = GetThumbX();
        // The thumb's hit span is inclusive at both ends, 13 pixels from its left x; a press there
        // starts a drag without moving the thumb, while a press elsewhere jumps the position there
        // without starting a drag.
        if (point.x >= thumb && point.x <= thumb + kThumbWidth) {
            m_bCapture = true;
            reaction.bTakeCapture = true;
        } else {
            reaction = MoveTo(point.x);
        }
        break;
    }
    case SliderMouse::LeftUp:
        // A release reports bReleaseCapture only for the slider that was dragging.
        if (m_bCapture) {
            m_bCapture = false;
            reaction.bReleaseCapture = true;
        }
        break;
    }
    return reaction;
}

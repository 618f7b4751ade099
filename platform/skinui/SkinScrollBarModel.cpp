/*
 * Holds the scroll state of a horizontal and a vertical bar and computes what the window code
 * needs from it, without touching any window. SetInfo applies a SCROLLINFO-like update, clamping
 * the page to the range and the position to the range less the page, and reports whether the
 * style, the frame or only a repaint must follow. Geometry turns the state and a bar rectangle
 * into arrow, track and thumb positions; HitTest, DragPosition and PageRepeats recompute that
 * layout on each call. The arrow-disable flags of both bars share one packed field.
 */
#include "SkinScrollBarModel.h"

#include <algorithm>
#include <climits>

namespace skinsb {

namespace {

// a × b / c over 64 bits, rounded to the nearest (halves away from zero).
long long MulDiv64(long long a, long long b, long long c)
{
    long long product = a * b;
    long long half = (c < 0 ? -c : c) / 2;
    // Adding half of |c| toward the result's sign before truncating division rounds halves
    // outward: 7 × 3 / 2 gives 11, and −7 × 3 / 2 gives −11.
    return ((product < 0) != (c < 0) ? product - half : product + half) / c;
}

// Any value other than the vertical bar selects the horizontal slot.
int Index(int bar) { return bar == kBarVertical ? 1 : 0; }

}  // namespace

int MulDiv(int a, int b, int c)
{
    // A zero divisor and a result outside int both yield −1.
    if (c == 0) return -1;
    long long result = MulDiv64(a, b, c);
    return result > INT_MAX || result < INT_MIN ? -1 : int(result);
}

void CSkinScrollBarModel::Attach(int bar, const tagScrollInfo& info, bool shown)
{
    tagScrollInfo& state = m_Info[Index(bar)];
    state = info;
    // The stored state's size and mask are normalised; the mask is only meaningful on updates.
    state.cbSize = sizeof(tagScrollInfo);
    state.fMask = 0;
    m_bShown[Index(bar)] = shown;
}

void CSkinScrollBarModel::SetArrowFlags(int bar, unsigned flags)
{
    int shift = bar == kBarVertical ? 2 : 0;
    // Horizontal flags take bits 0–1 and vertical bits 2–3. Example: vertical flags 3 clear bits
    // 2–3, then set 12.
    m_nArrowFlags = (m_nArrowFlags & ~(3u << shift)) | ((flags & 3u) << shift);
}

tagSetInfoResult CSkinScrollBarModel::SetInfo(int bar, const tagScrollInfo& info, bool redraw, bool visible)
{
    tagSetInfoResult result;
    tagScrollInfo& state = m_Info[Index(bar)];
    bool& shown = m_bShown[Index(bar)];
    // A hidden bar ignores updates unless they carry a range.
    if (!shown && (info.fMask & kMaskRange) == 0) return result;

    bool changed = false, applyPage = (info.fMask & kMaskPage) != 0, applyPos = (info.fMask & kMaskPos) != 0;
    unsigned page = info.nPage;
    int position = info.nPos;
    if ((info.fMask & kMaskRange) != 0) {
        // A maximum below the minimum is raised to it, leaving a one-value range.
        int maximum = info.nMax < info.nMin ? info.nMin : info.nMax;
        if (state.nMin != info.nMin || state.nMax != maximum) {
            state.nMin = info.nMin;
            state.nMax = maximum;
            changed = true;
            // The old page and position are held to the new range.
            if (!applyPage) applyPage = true, page = state.nPage;
            if (!applyPos) applyPos = true, position = state.nPos;
        }
    }
    if (applyPage) {
        // Span is counted in 64 bits so the widest int range does not overflow. Example: 0..99
        // with page 150 gives span 100, so the page becomes 100.
        unsigned long long span = (unsigned long long)((long long)state.nMax - state.nMin) + 1;
        unsigned fitted = (unsigned long long)page > span ? unsigned(span) : page;
        if (fitted != state.nPage) {
            state.nPage = fitted;
            changed = true;
            if (!applyPos) applyPos = true, position = state.nPos;
        }
    }
    if (applyPos) {
        // The last full page must fit: 0..99 with page 10 allows positions up to 90, so 95 becomes
        // 90. Page 0 allows up to the maximum.
        long long upper = state.nPage == 0 ? state.nMax : (long long)state.nMax - ((long long)state.nPage - 1);
        long long fitted = std::max<long long>(std::min<long long>(position, upper), state.nMin);
        if (fitted != state.nPos) {
            state.nPos = int(fitted);
            changed = true;
        }
    }
    if ((info.fMask & kMaskTrackPos) != 0) state.nTrackPos = info.nTrackPos;

    // Scrolling is needed only when the range is longer than the page: 0..99 with page 100 gives
    // 99 < 100, not needed.
    bool needed = state.nMax > state.nMin && (long long)state.nMax - state.nMin >= (long long)state.nPage;
    bool disableNoScroll = (info.fMask & kMaskDisableNoScroll) != 0;
    result.nPosition = state.nPos;
    if (changed || disableNoScroll) {
        // With the disable flag a shown bar stays shown and only its arrows are disabled. Without
        // it the bar is shown exactly when needed, and a flip returns at once with a frame
        // recalculation and no redraw flag.
        bool wanted = disableNoScroll ? (shown || needed) : needed;
        if (disableNoScroll) {
            unsigned arrows = needed ? 0 : kArrowsDisabled;
            if (arrows != GetArrowFlags(bar)) SetArrowFlags(bar, arrows);
        }
        if (wanted != shown) {
            shown = wanted;
            result.bStyleChanged = true;
            result.bRecalcFrame = true;
            if (!disableNoScroll) return result;
        }
    }
    if (shown && visible && redraw) result.bRedraw = true;
    return result;
}

int CSkinScrollBarModel::SetPos(int bar, int position)
{
    if (bar != kBarHorizontal && bar != kBarVertical) return 0;
    int previous = m_Info[Index(bar)].nPos;
    m_Info[Index(bar)].nPos = position;
    return previous;
}

tagBarGeometry CSkinScrollBarModel::Geometry(int bar, const tagRect& rect) const
{
    tagBarGeometry g{};
    bool vertical = bar == kBarVertical;
    g.nStart = vertical ? rect.top : rect.left;
    g.nEnd = vertical ? rect.bottom : rect.right;
    // Each arrow takes kThickness; a bar shorter than two arrows collapses its track to the bar's
    // midpoint.
    if (g.nEnd - g.nStart >= 2 * kThickness) {
        g.nTrackStart = g.nStart + kThickness;
        g.nTrackEnd = g.nEnd - kThickness;
    } else {
        g.nTrackStart = g.nTrackEnd = g.nStart + (g.nEnd - g.nStart) / 2;
    }
    const tagScrollInfo& s = m_Info[Index(bar)];
    g.nThumbStart = g.nTrackStart;
    if (s.nPage == 0 || s.nMin >= s.nMax) return g;
    long long track = g.TrackLength();
    long long range = (long long)s.nMax - s.nMin + 1;
    // Example: track 100, range 0..99, page 10 gives length 10 unless kMinThumb is larger. A thumb
    // longer than the track is left out.
    long long length = std::max<long long>(MulDiv64(track, s.nPage, range), kMinThumb);
    if (length > track) return g;  // the track only
    long long room = track - length;
    long long divisor = (long long)s.nMax - s.nMin - s.nPage + 1;
    // Continuing: room 90, divisor 99 − 0 − 10 + 1 = 90, position 45 gives offset 45, so the thumb
    // starts 45 past the track start.
    long long offset = divisor > 0 ? MulDiv64((long long)s.nPos - s.nMin, room, divisor) : 0;
    offset = std::max<long long>(0, std::min(offset, room));
    g.nThumbStart = g.nTrackStart + int(offset);
    g.nThumbLength = int(length);
    return g;
}

int CSkinScrollBarModel::HitTest(int bar, const tagRect& rect, int x, int y) const
{
    if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom) return PART_NONE;
    tagBarGeometry g = Geometry(bar, rect);
    int along = bar == kBarVertical ? y : x;
    unsigned arrows = GetArrowFlags(bar);
    // The thumb is tested before the arrows; both arrows disabled makes every other place dead.
    if (g.HasThumb() && along >= g.nThumbStart && along < g.nThumbStart + g.nThumbLength) return PART_THUMB;
    if (arrows == kArrowsDisabled) return PART_NONE;
    if (along < g.nTrackStart) return (arrows & 1) != 0 ? PART_NONE : PART_FIRST_ARROW;
    if (along >= g.nTrackEnd) return (arrows & 2) != 0 ? PART_NONE : PART_SECOND_ARROW;
    if (!g.HasThumb()) return PART_NONE;
    return along < g.nThumbStart ? PART_PAGE_BEFORE : PART_PAGE_AFTER;
}

int CSkinScrollBarModel::DragPosition(int bar, const tagRect& rect, int along, int dragOffset) const
{
    const tagScrollInfo& s = m_Info[Index(bar)];
    tagBarGeometry g = Geometry(bar, rect);
    long long room = (long long)g.TrackLength() - g.nThumbLength;
    // The inverse of Geometry: with room 90 and span 90 a pointer 45 into the track maps back to
    // position 45. Page 0 counts as 1.
    long long span = (long long)s.nMax - s.nMin - (s.nPage == 0 ? 1 : s.nPage) + 1;
    if (!g.HasThumb() || room <= 0 || span <= 0) return s.nPos;
    long long offset = std::max<long long>(0, std::min<long long>((long long)along - dragOffset - g.nTrackStart, room));
    return int(MulDiv64(offset, span, room) + s.nMin);
}

bool CSkinScrollBarModel::WithinDragReach(int bar, const tagRect& rect, int across)
{
    int low = bar == kBarVertical ? rect.left : rect.top, high = bar == kBarVertical ? rect.right : rect.bottom;
    // The pointer may stray kDragReach either side of the bar, across it, before the drag stops
    // following.
    return across >= low - kDragReach && across < high + kDragReach;
}

bool CSkinScrollBarModel::PageRepeats(int bar, const tagRect& rect, int part, int along) const
{
    tagBarGeometry g = Geometry(bar, rect);
    // A page area repeats only while the pointer stays beyond the thumb's edge on its side; arrows
    // always repeat.
    if (part == PART_PAGE_BEFORE) return along < g.nThumbStart;
    if (part == PART_PAGE_AFTER) return along >= g.nThumbStart + g.nThumbLength;
    return true;
}

}  // namespace skinsb

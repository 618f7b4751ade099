#pragma once
// The skinned scroll bars without their window: each bar's scroll state as
// the window's owner sets it, whether the bar is shown and its arrows
// enabled, where its arrows, track and thumb lie, which part a point hits,
// and the positions a thumb drag gives. The window side (SkinScrollBar.cpp)
// keeps one model per skinned window and acts on what it answers.
//
// Bars are 16 pixels thick; a track holds the part between the two arrows;
// a thumb is at least 20 pixels long. Where the arithmetic would divide by
// zero (a bar just long enough for its thumb, a page as long as the range)
// the thumb stays where it is.

#include <cstdint>

namespace skinsb {

// The scroll-information record, laid out as the system's.
struct tagScrollInfo {
    unsigned cbSize;
    unsigned fMask;
    int nMin;
    int nMax;
    unsigned nPage;
    int nPos;
    int nTrackPos;
};

constexpr unsigned kMaskRange = 0x01, kMaskPage = 0x02, kMaskPos = 0x04, kMaskDisableNoScroll = 0x08,
                   kMaskTrackPos = 0x10;
constexpr int kBarHorizontal = 0, kBarVertical = 1;
constexpr int kThickness = 16;
constexpr int kMinThumb = 20;
// A drag follows the pointer while it stays this close to the bar across it.
constexpr int kDragReach = 120;

// Part codes; kVertical is added for the vertical bar.
enum enPart {
    PART_NONE = 0,
    PART_FIRST_ARROW = 1,
    PART_SECOND_ARROW = 2,
    PART_THUMB = 3,
    PART_PAGE_BEFORE = 4,
    PART_PAGE_AFTER = 5,
};
constexpr int kVertical = 0x10;

// Arrow flags of one bar, as the system gives them: 1 the first arrow
// disabled, 2 the second, 3 both.
constexpr unsigned kArrowsDisabled = 3;

struct tagRect {
    int left, top, right, bottom;
};

// One bar along its length: the bar's start and end, the track between the
// arrows, and the thumb (none: thumbLength 0).
struct tagBarGeometry {
    int nStart, nEnd;            // the bar, along its length
    int nTrackStart, nTrackEnd;  // between the arrows
    int nThumbStart, nThumbLength;
    bool HasThumb() const { return nThumbLength > 0; }
    int TrackLength() const { return nTrackEnd - nTrackStart; }
};

// The system's multiply-divide: a × b / c with a 64-bit product, rounded to
// the nearest; -1 for c == 0.
int MulDiv(int a, int b, int c);

// What a set-information call asks of the window.
struct tagSetInfoResult {
    int nPosition = 0;
    bool bStyleChanged = false;  // the bar's style bit changed: the window's style follows
    bool bRecalcFrame = false;   // the frame (the client area) must be recalculated
    bool bRedraw = false;        // the bar must be drawn again
};

class CSkinScrollBarModel {
public:
    // The bar's state after the window's own scroll information.
    void Attach(int bar, const tagScrollInfo& info, bool shown);

    tagSetInfoResult SetInfo(int bar, const tagScrollInfo& info, bool redraw, bool visible);
    // Stores the position unclamped; returns the previous one (0 for another bar).
    int SetPos(int bar, int position);

    const tagScrollInfo& GetInfo(int bar) const { return m_Info[bar == kBarVertical ? 1 : 0]; }
    bool IsShown(int bar) const { return m_bShown[bar == kBarVertical ? 1 : 0]; }
    void SetShown(int bar, bool shown) { m_bShown[bar == kBarVertical ? 1 : 0] = shown; }
    unsigned GetArrowFlags(int bar) const { return (m_nArrowFlags >> (bar == kBarVertical ? 2 : 0)) & 3; }
    void SetArrowFlags(int bar, unsigned flags);
    // A bar that takes input: shown and not both arrows disabled.
    bool IsScrollable(int bar) const { return IsShown(bar) && GetArrowFlags(bar) != kArrowsDisabled; }

    // The bar along its length within its rectangle (screen coordinates).
    tagBarGeometry Geometry(int bar, const tagRect& barRect) const;
    // The part of a bar under a point (PART_NONE outside it), without the
    // vertical flag.
    int HitTest(int bar, const tagRect& barRect, int x, int y) const;
    // The position the thumb takes for a pointer at `along` (its coordinate
    // along the bar) after a press `dragOffset` into the thumb; the current
    // position when the bar leaves no room to move the thumb.
    int DragPosition(int bar, const tagRect& barRect, int along, int dragOffset) const;
    // Whether a pointer at `across` (its coordinate across the bar) is close
    // enough for a drag to follow it.
    static bool WithinDragReach(int bar, const tagRect& barRect, int across);
    // A held page area repeats while the thumb has not reached the pointer.
    bool PageRepeats(int bar, const tagRect& barRect, int part, int along) const;

    // The state of a press.
    int m_nPressedPart = PART_NONE;  // with kVertical for the vertical bar
    int m_nHotPart = PART_NONE;
    bool m_bTracking = false;
    int m_nTrackPos = 0;
    int m_nDragOffset = 0;
    int m_nRepeatCommand = 0;

private:
    tagScrollInfo m_Info[2] = {};
    bool m_bShown[2] = {};
    unsigned m_nArrowFlags = 0;
};

}  // namespace skinsb

/*
 * Plain arithmetic on client sizes: positions for the banner, view, buttons and tabs, the hit-test
 * zones, the corner squares and the nine background rectangles. It also holds CFrameBuffer's
 * grow-only bookkeeping. Nothing here touches a window; the frame and the background pass in their
 * current sizes.
 */
#include "FrameLayout.h"

#include <algorithm>

namespace {

constexpr int kBannerWidth = 260, kBannerHeight = 50, kBannerRight = 272, kBannerTop = 22;
constexpr int kViewLeft = 5, kViewTop = 108;
constexpr int kPortalLeft = 250, kPortalStep = 104, kPortalTop = 15;
constexpr int kSizingCorner = 5, kSizingEdge = 3;

}  // namespace

bool LayoutFrame(int cx, int cy, tagFrameLayout& layout)
{
    if (cx == 0 || cy == 0) return false;
    // The banner is 260 × 50, with its left edge 272 pixels from the right, e.g. x 752 to 1012 on
    // a client 1024 wide.
    layout.rcBanner = {cx - kBannerRight, kBannerTop, cx - kBannerRight + kBannerWidth, kBannerTop + kBannerHeight};
    // A 5-pixel margin left, right and below, starting at y 108 under the tab strip.
    layout.rcView = {kViewLeft, kViewTop, cx - kViewLeft, cy - kViewLeft};
    // Minimise, maximise and close are 26 pixels apart, and the skin-colour button is 27 left of
    // minimise. At cx 1024 they lie at 922, 948, 974 and 895.
    layout.ptMinimize = {cx - 102, 0};
    layout.ptMaximize = {cx - 76, 0};
    layout.ptClose = {cx - 50, 0};
    layout.ptSkinColor = {cx - 129, 0};
    // The portal buttons step 104 pixels from x 250, so the sixth lies at 770.
    for (int i = 0; i < FRAME_PORTAL_BUTTONS; ++i) layout.ptPortal[i] = {kPortalLeft + i * kPortalStep, kPortalTop};
    return true;
}

std::array<RECT, 1 + FRAME_ROOM_TABS> LayoutFrameTabs(int x)
{
    std::array<RECT, 1 + FRAME_ROOM_TABS> tabs{};
    for (RECT& tab : tabs) {
        tab = {x, FRAME_TAB_TOP, x + FRAME_TAB_WIDTH, FRAME_TAB_TOP + FRAME_TAB_HEIGHT};
        // Each tab starts on the last column of the one before, so their borders overlap, e.g.
        // from x 100 the tabs start at 100, 189 and 278.
        x = tab.right - 1;
    }
    return tabs;
}

RECT FrameTabStrip(int cx) { return {0, 76, cx, 102}; }

RECT FrameCaptionRect(int plazaTabLeft) { return {10, 80, plazaTabLeft - 15, 95}; }

FrameZone HitFrameZone(POINT point, int cx, int cy, bool maximised)
{
    if (!maximised) {
        // Corners are tested before edges, and a corner is 5 pixels deep while an edge is 3. So
        // (4, 4) is TopLeft, but (4, 40) falls through to the caption band.
        bool left = point.x < kSizingCorner, right = point.x >= cx - kSizingCorner;
        bool top = point.y < kSizingCorner, bottom = point.y >= cy - kSizingCorner;
        if (top && left) return FrameZone::TopLeft;
        if (top && right) return FrameZone::TopRight;
        if (bottom && left) return FrameZone::BottomLeft;
        if (bottom && right) return FrameZone::BottomRight;
        if (point.x < kSizingEdge) return FrameZone::Left;
        if (point.x >= cx - kSizingEdge) return FrameZone::Right;
        if (point.y < kSizingEdge) return FrameZone::Top;
        if (point.y >= cy - kSizingEdge) return FrameZone::Bottom;
    }
    // Maximised, or away from the edges, only rows 0 to 75 inclusive count as caption.
    return point.y <= FRAME_CAPTION_BOTTOM ? FrameZone::Caption : FrameZone::Client;
}

std::array<tagCornerCut, 4> FrameCornerCuts(int cx, int cy, const std::array<SIZE, 4>& corners)
{
    const int c = FRAME_CORNER_CUT;
    // The source square is each picture's outer 2 × 2 corner and the window square is the matching
    // client corner, so the top-left picture's size is never needed.
    return {{
        {{0, 0}, {0, 0}},
        {{corners[1].cx - c, 0}, {cx - c, 0}},
        {{0, corners[2].cy - c}, {0, cy - c}},
        {{corners[3].cx - c, corners[3].cy - c}, {cx - c, cy - c}},
    }};
}

std::array<RECT, FRAME_PIECES> LayoutFrameBackground(int cx, int cy, const std::array<SIZE, FRAME_PIECES>& p)
{
    const SIZE tl = p[PIECE_TOP_LEFT], top = p[PIECE_TOP], tr = p[PIECE_TOP_RIGHT], left = p[PIECE_LEFT],
               right = p[PIECE_RIGHT], bottom = p[PIECE_BOTTOM], bl = p[PIECE_BOTTOM_LEFT],
               br = p[PIECE_BOTTOM_RIGHT];
    std::array<RECT, FRAME_PIECES> at{};
    at[PIECE_TOP_LEFT] = {0, 0, tl.cx, tl.cy};
    // The edges fill what the corners leave. E.g. the top runs from the top-left's width to cx
    // minus the top-right's width, with each piece stretched to fit.
    at[PIECE_TOP] = {tl.cx, 0, cx - tr.cx, top.cy};
    at[PIECE_TOP_RIGHT] = {cx - tr.cx, 0, cx, tr.cy};
    at[PIECE_LEFT] = {0, tl.cy, left.cx, cy - bl.cy};
    at[PIECE_RIGHT] = {cx - right.cx, tr.cy, cx, cy - br.cy};
    at[PIECE_BOTTOM] = {bl.cx, cy - bottom.cy, cx - br.cx, cy};
    at[PIECE_BOTTOM_LEFT] = {0, cy - bl.cy, bl.cx, cy};
    at[PIECE_BOTTOM_RIGHT] = {cx - br.cx, cy - br.cy, cx, cy};
    // The centre is bounded by the edge pieces' thickness, not by the corners'.
    at[PIECE_CENTRE] = {left.cx, top.cy, cx - right.cx, cy - bottom.cy};
    return at;
}

bool CFrameBuffer::PrepareFor(int cx, int cy)
{
    // Each side keeps the larger value: a 1280 × 800 buffer asked for 1024 × 900 becomes 1280 ×
    // 900 and dirty. A request that fits changes nothing.
    if (cx > m_nWidth || cy > m_nHeight) {
        m_nWidth = std::max(m_nWidth, cx);
        m_nHeight = std::max(m_nHeight, cy);
        m_bDirty = true;
    }
    return m_bDirty;
}

void CFrameBuffer::SetDepth(int bitsPerPixel) { m_nDepth = std::min(bitsPerPixel, kMaxDepth); }

bool CFrameBuffer::OnDisplayChange(int screenCx, int screenCy, int bitsPerPixel, bool maximised)
{
    int depth = std::min(bitsPerPixel, kMaxDepth);
    // Nothing is rebuilt when the buffer already covers the screen at the same capped depth, so a
    // 32-bit screen after a 24-bit one counts as unchanged.
    if (m_nWidth >= screenCx && m_nHeight >= screenCy && depth == m_nDepth) return false;
    // Only a maximised frame grows to the screen here; otherwise the size waits for PrepareFor,
    // though the buffer is still marked dirty.
    if (maximised) {
        m_nWidth = std::max(m_nWidth, screenCx);
        m_nHeight = std::max(m_nHeight, screenCy);
    }
    m_nDepth = depth;
    m_bDirty = true;
    return true;
}

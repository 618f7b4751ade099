// The main frame's geometry at several sizes: children, tabs, zones, the
// region's corners, the background's pieces and the buffer that only grows.
#include "CityPlace.h"
#include "FrameLayout.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by the assertions' lookup, so in the rectangle's own (global) namespace.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
// Prints rectangles as (left,top)-(right,bottom) and points as (x,y) in failure messages.
static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
static std::ostream& operator<<(std::ostream& out, const POINT& p) { return out << "(" << p.x << "," << p.y << ")"; }

namespace {

// At each size the banner is 260 × 50 and ends 12 pixels from the right, the caption buttons sit
// at fixed distances from the right (129, 102, 76, 50), and the six portal buttons stay at x 250 +
// 104 × i whatever the width; 1030 × 2000 covers a narrow, tall client.
TEST(FrameLayout, ChildrenFollowTheClientSize)
{
    const struct {
        int cx, cy;
    } sizes[] = {{1024, 720}, {1280, 800}, {1920, 1080}, {1030, 2000}};
    for (const auto& s : sizes) {
        tagFrameLayout layout{};
        ASSERT_TRUE(LayoutFrame(s.cx, s.cy, layout));
        EXPECT_EQ(layout.rcBanner, (RECT{s.cx - 272, 22, s.cx - 12, 72})) << s.cx;
        // The view at (5, 108), (cx - 10) × (cy - 113).
        EXPECT_EQ(layout.rcView, (RECT{5, 108, s.cx - 5, s.cy - 5})) << s.cx;
        EXPECT_EQ(layout.ptSkinColor, (POINT{s.cx - 129, 0}));
        EXPECT_EQ(layout.ptMinimize, (POINT{s.cx - 102, 0}));
        EXPECT_EQ(layout.ptMaximize, (POINT{s.cx - 76, 0}));
        EXPECT_EQ(layout.ptClose, (POINT{s.cx - 50, 0}));
        const int portal[] = {250, 354, 458, 562, 666, 770};
        for (int i = 0; i < FRAME_PORTAL_BUTTONS; ++i) EXPECT_EQ(layout.ptPortal[i], (POINT{portal[i], 15}));
    }
    // A zero width or height makes LayoutFrame fail and leaves the layout it was given as it was.
    tagFrameLayout untouched{};
    untouched.rcView = {1, 2, 3, 4};
    EXPECT_FALSE(LayoutFrame(0, 720, untouched));
    EXPECT_FALSE(LayoutFrame(1024, 0, untouched));
    EXPECT_EQ(untouched.rcView, (RECT{1, 2, 3, 4}));
}

// Tabs are 90 × 25 from y 77, each starting 89 after the last, so neighbours share one column; the
// sixth starts at 309 + 5 × 89 = 754. The caption ends 15 pixels before the splitter.
TEST(FrameLayout, TabsOverlapByOnePixelFromTheSplitter)
{
    auto tabs = LayoutFrameTabs(309);
    EXPECT_EQ(tabs[0], (RECT{309, 77, 399, 102}));
    EXPECT_EQ(tabs[1], (RECT{398, 77, 488, 102}));
    EXPECT_EQ(tabs[5], (RECT{309 + 5 * 89, 77, 309 + 5 * 89 + 90, 102}));
    EXPECT_EQ(FrameTabStrip(1024), (RECT{0, 76, 1024, 102}));
    EXPECT_EQ(FrameCaptionRect(309), (RECT{10, 80, 294, 95}));
}

// Restored, the outer 3 pixels are sizing edges and the 5 × 5 squares in the corners are corner
// zones ((3, 4) is TopLeft, (5, 2) is Top); other rows up to 75 are caption, the rest client.
// Maximised there is no sizing: rows 0 to 75 are caption and everything below, corners included,
// is client.
TEST(FrameLayout, ZonesForSizingDraggingAndTheRest)
{
    const int cx = 1024, cy = 720;
    const struct {
        POINT point;
        FrameZone restored, maximised;
    } cases[] = {
        {{0, 0}, FrameZone::TopLeft, FrameZone::Caption},
        {{4, 4}, FrameZone::TopLeft, FrameZone::Caption},
        {{5, 2}, FrameZone::Top, FrameZone::Caption},
        {{5, 4}, FrameZone::Caption, FrameZone::Caption},
        {{3, 4}, FrameZone::TopLeft, FrameZone::Caption},
        {{cx - 1, 0}, FrameZone::TopRight, FrameZone::Caption},
        {{cx - 5, 4}, FrameZone::TopRight, FrameZone::Caption},
        {{0, cy - 1}, FrameZone::BottomLeft, FrameZone::Client},
        {{cx - 1, cy - 1}, FrameZone::BottomRight, FrameZone::Client},
        {{2, 300}, FrameZone::Left, FrameZone::Client},
        {{3, 300}, FrameZone::Client, FrameZone::Client},
        {{cx - 3, 300}, FrameZone::Right, FrameZone::Client},
        {{cx - 4, 300}, FrameZone::Client, FrameZone::Client},
        {{500, 2}, FrameZone::Top, FrameZone::Caption},
        {{500, cy - 3}, FrameZone::Bottom, FrameZone::Client},
        {{500, 75}, FrameZone::Caption, FrameZone::Caption},
        {{500, 76}, FrameZone::Client, FrameZone::Client},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitFrameZone(c.point, cx, cy, false), c.restored) << c.point;
        EXPECT_EQ(HitFrameZone(c.point, cx, cy, true), c.maximised) << c.point;
    }
}

// Each cut pairs a point of its corner picture with one of the window, 2 pixels in from the right
// and bottom: the 16 × 8 bottom-right picture gives source (16 - 2, 8 - 2) = (14, 6) and window
// (cx - 2, cy - 2); left and top coordinates stay at 0.
TEST(FrameLayout, RegionCornersComeFromEachPicturesOuterPixels)
{
    const std::array<SIZE, 4> corners{{{12, 30}, {16, 30}, {12, 8}, {16, 8}}};
    for (auto [cx, cy] : {std::pair{1024, 720}, std::pair{1920, 1080}}) {
        auto cuts = FrameCornerCuts(cx, cy, corners);
        EXPECT_EQ(cuts[0].ptSource, (POINT{0, 0}));
        EXPECT_EQ(cuts[0].ptWindow, (POINT{0, 0}));
        EXPECT_EQ(cuts[1].ptSource, (POINT{14, 0}));
        EXPECT_EQ(cuts[1].ptWindow, (POINT{cx - 2, 0}));
        EXPECT_EQ(cuts[2].ptSource, (POINT{0, 6}));
        EXPECT_EQ(cuts[2].ptWindow, (POINT{0, cy - 2}));
        EXPECT_EQ(cuts[3].ptSource, (POINT{14, 6}));
        EXPECT_EQ(cuts[3].ptWindow, (POINT{cx - 2, cy - 2}));
    }
}

// Corners keep their picture sizes; the top and bottom edges stretch between them at their own
// heights (106 and 5), the sides run from under the top corners (110) to above the bottom ones (cy
// - 8), and the centre fills from under the top edge to above the bottom edge, inset by the
// 5-pixel sides.
TEST(FrameLayout, BackgroundPiecesTileTheBuffer)
{
    std::array<SIZE, FRAME_PIECES> pieces{};
    pieces[PIECE_TOP_LEFT] = {12, 110};
    pieces[PIECE_TOP] = {8, 106};
    pieces[PIECE_TOP_RIGHT] = {16, 110};
    pieces[PIECE_LEFT] = {5, 8};
    pieces[PIECE_RIGHT] = {5, 8};
    pieces[PIECE_BOTTOM] = {8, 5};
    pieces[PIECE_BOTTOM_LEFT] = {12, 8};
    pieces[PIECE_BOTTOM_RIGHT] = {16, 8};
    pieces[PIECE_CENTRE] = {8, 8};
    for (auto [cx, cy] : {std::pair{1024, 720}, std::pair{1280, 800}}) {
        auto at = LayoutFrameBackground(cx, cy, pieces);
        EXPECT_EQ(at[PIECE_TOP_LEFT], (RECT{0, 0, 12, 110}));
        EXPECT_EQ(at[PIECE_TOP], (RECT{12, 0, cx - 16, 106}));
        EXPECT_EQ(at[PIECE_TOP_RIGHT], (RECT{cx - 16, 0, cx, 110}));
        EXPECT_EQ(at[PIECE_LEFT], (RECT{0, 110, 5, cy - 8}));
        EXPECT_EQ(at[PIECE_RIGHT], (RECT{cx - 5, 110, cx, cy - 8}));
        EXPECT_EQ(at[PIECE_BOTTOM], (RECT{12, cy - 5, cx - 16, cy}));
        EXPECT_EQ(at[PIECE_BOTTOM_LEFT], (RECT{0, cy - 8, 12, cy}));
        EXPECT_EQ(at[PIECE_BOTTOM_RIGHT], (RECT{cx - 16, cy - 8, cx, cy}));
        EXPECT_EQ(at[PIECE_CENTRE], (RECT{5, 106, cx - 5, cy - 5}));
    }
}

// PrepareFor reports whether the buffer must be composed and leaves it dirty until Rebuilt is
// called; each side only grows, so 1280 × 700 after 1024 × 720 gives 1280 × 720, and the final
// 1024 × 720 keeps 1920 × 1080.
TEST(FrameLayout, TheBufferIsRebuiltOnGrowthOnly)
{
    CFrameBuffer buffer;
    const struct {
        const char* what;
        int cx, cy;
        bool rebuild;
        int width, height;
    } steps[] = {
        {"the first paint builds it", 1024, 720, true, 1024, 720},
        {"the same size does not", 1024, 720, false, 1024, 720},
        {"a smaller client keeps the larger buffer", 800, 600, false, 1024, 720},
        {"wider once rebuilds", 1280, 700, true, 1280, 720},
        {"and only once", 1280, 700, false, 1280, 720},
        {"taller: each side keeps the larger", 1000, 800, true, 1280, 800},
        {"maximised", 1920, 1080, true, 1920, 1080},
        {"restored", 1024, 720, false, 1920, 1080},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(buffer.PrepareFor(s.cx, s.cy), s.rebuild) << s.what;
        if (buffer.IsDirty()) buffer.Rebuilt();
        EXPECT_EQ(buffer.GetWidth(), s.width) << s.what;
        EXPECT_EQ(buffer.GetHeight(), s.height) << s.what;
    }
    // A tint or a shading rebuilds it at its size.
    buffer.SetDirty();
    EXPECT_TRUE(buffer.PrepareFor(1024, 720));
    buffer.Rebuilt();
    EXPECT_FALSE(buffer.PrepareFor(1024, 720));
}

// OnDisplayChange takes the screen's size, its depth and whether the frame is maximised; a new
// depth rebuilds at the buffer's current size (1280, not the screen's 1024), and only while
// maximised does the buffer take a larger screen's size.
TEST(FrameLayout, DisplayChanges)
{
    CFrameBuffer buffer;
    buffer.SetDepth(32);
    EXPECT_EQ(buffer.GetDepth(), 24);
    buffer.PrepareFor(1280, 800);
    buffer.Rebuilt();
    // Covered, same depth (32 is kept as 24): nothing.
    EXPECT_FALSE(buffer.OnDisplayChange(1280, 800, 32, true));
    EXPECT_FALSE(buffer.IsDirty());
    // A new depth: rebuilt at its size.
    EXPECT_TRUE(buffer.OnDisplayChange(1024, 768, 16, false));
    EXPECT_EQ(buffer.GetDepth(), 16);
    EXPECT_EQ(buffer.GetWidth(), 1280);
    buffer.Rebuilt();
    // A larger screen while maximised: the screen's size.
    EXPECT_TRUE(buffer.OnDisplayChange(1920, 1200, 16, true));
    EXPECT_EQ(buffer.GetWidth(), 1920);
    EXPECT_EQ(buffer.GetHeight(), 1200);
    buffer.Rebuilt();
    // Restored, the buffer waits for the client to grow.
    EXPECT_TRUE(buffer.OnDisplayChange(2560, 1440, 16, false));
    EXPECT_EQ(buffer.GetWidth(), 1920);
}

// Display values 0 and 1 keep the check box (1 ticked); 2, 3 and 255 show the popup over the main
// window, the panel traced here as (98 + 5 - 13, 70 + 108 + 8) = (90, 186) to (170, 200), the view
// being 5 and 108 in from the window's corner.
TEST(CityPlace, PopupWhileNotChosenElseTheCheckBox)
{
    const RECT check{98, 70, 178, 84};
    const RECT main{100, 50, 1124, 770};
    const POINT view{105, 158};  // the plaza's client origin on the screen
    const struct {
        BYTE display;
        bool popup, checked;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, false}, {255, true, false}};
    for (const auto& c : cases) {
        tagCityPlacement place = PlaceCityDisplay(c.display, check, view, main);
        EXPECT_EQ(place.bShowPopup, c.popup) << int(c.display);
        EXPECT_EQ(place.bChecked, c.checked) << int(c.display);
        if (!c.popup) continue;
        EXPECT_EQ(place.rcWindow, main);
        // The check box moved by the view's place in the window and (-13, 8).
        EXPECT_EQ(place.rcPanel, (RECT{98 + 5 - 13, 70 + 108 + 8, 178 + 5 - 13, 84 + 108 + 8}));
    }
}

}  // namespace

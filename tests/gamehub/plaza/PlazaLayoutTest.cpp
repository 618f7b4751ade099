// The plaza view's geometry: the splitter's place for new and kept widths,
// the children around it, collapsed or not, and the user panel's lines.
#include "PlazaLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

// Found by the assertions' lookup, so in the rectangle's own (global) namespace.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

TEST(PlazaLayout, TheSplitterTakesItsLeastPlaceForANewWidthAndStaysInTheLeftHalf)
{
    const struct {
        int cx, current;
        bool newWidth, collapsed;
        int left, rangeMax;
    } cases[] = {
        {1366, 520, true, false, 300, 674},   // min(1366 × 0.23, 300)
        {1000, 520, true, false, 300, 491},   // 230 raised to 300
        {1920, 520, false, false, 520, 951},  // kept where it was dragged
        {1920, 990, false, false, 951, 951},  // its right edge lowered to half the width
        {1366, 120, false, false, 300, 674},  // raised to the least place
        {500, 300, true, false, 241, 241},    // half the width wins over the least place
        {1366, 520, false, true, 0, 674},     // collapsed: at 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + " from " + std::to_string(c.current));
        tagPlazaSplit split = PlazaSplitterPlace(c.cx, c.current, c.newWidth, c.collapsed);
        EXPECT_EQ(split.nLeft, c.left);
        EXPECT_EQ(split.nRangeMin, 300);
        EXPECT_EQ(split.nRangeMax, c.rangeMax);
    }
}

TEST(PlazaLayout, ChildrenGoAroundTheSplitter)
{
    tagPlazaLayoutIn in{1366, 700, 300, 118, {{44, 20}, {44, 20}, {50, 22}}, false};
    tagPlazaLayout layout{};
    ASSERT_TRUE(LayoutPlaza(in, layout));
    EXPECT_EQ(layout.rcSplitter, (RECT{300, 0, 309, 700}));
    EXPECT_EQ(layout.rcTree, (RECT{1, 118, 300, 699}));
    EXPECT_EQ(layout.rcToolBar, (RECT{310, 1, 1364, 23}));
    EXPECT_EQ(layout.rcBrowser, (RECT{310, 23, 1364, 699}));
    // Right-aligned 10 pixels left of the splitter, 5 pixels apart.
    EXPECT_EQ(layout.rcButtons[2], (RECT{240, 90, 290, 112}));
    EXPECT_EQ(layout.rcButtons[1], (RECT{191, 90, 235, 110}));
    EXPECT_EQ(layout.rcButtons[0], (RECT{142, 90, 186, 110}));
    EXPECT_EQ(layout.nTabsLeft, 314);

    in.bCollapsed = true;
    ASSERT_TRUE(LayoutPlaza(in, layout));
    EXPECT_EQ(layout.rcSplitter, (RECT{0, 0, 9, 700}));
    EXPECT_EQ(layout.rcBrowser, (RECT{10, 23, 1364, 699}));
    EXPECT_EQ(layout.nTabsLeft, 14);
    EXPECT_LE(layout.rcTree.right - layout.rcTree.left, 0);

    in.cx = 0;
    EXPECT_FALSE(LayoutPlaza(in, layout));
}

TEST(PlazaLayout, PanelLinesReadTheirFieldsOnly)
{
    tagLogonUserData user{};
    std::memset(user.szDisplayName, 'n', sizeof(user.szDisplayName));  // no terminator
    std::strcpy(user.szAccount, "player1");
    user.dwMemberDays = 30;
    user.dwCoins = 1200;
    auto lines = PlazaPanelLines(user);
    EXPECT_EQ(lines[0].strText, "用户名：" + std::string(32, 'n') + "[player1]");
    EXPECT_EQ(lines[1].strText, "会  员：30天");
    EXPECT_EQ(lines[2].strText, "澄岚币：1200枚");
    EXPECT_EQ(lines[3].strText, "");
    EXPECT_EQ(lines[0].rcText, (RECT{100, 10, 300, 25}));
    EXPECT_EQ(lines[1].rcText, (RECT{100, 30, 300, 45}));
    EXPECT_EQ(lines[2].rcText, (RECT{100, 50, 300, 65}));
    EXPECT_EQ(lines[3].rcText, (RECT{176, 71, 376, 86}));

    std::memset(user.szPlace, 'p', sizeof(user.szPlace));
    EXPECT_EQ(PlazaPanelLines(user)[3].strText, std::string(sizeof(user.szPlace), 'p'));
}

}  // namespace

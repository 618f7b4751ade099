// Where a room's tables go, what a point hits and where scrolling takes the
// grid.
#include "TableGridLayout.h"

#include <gtest/gtest.h>

namespace {

// Cells of 100 x 80; hot rectangles of two chairs.
CTableGridLayout Grid(int tables, int cx, int cy, int chairs = 2)
{
    static const tagTableRect hot[8] = {{0, 0, 30, 30}, {60, 40, 100, 80}, {10, 10, 20, 20}};
    CTableGridLayout grid;
    grid.SetCells(100, 80, tables);
    grid.SetChairs(hot, chairs);
    grid.Resize(cx, cy);
    return grid;
}

TEST(TableGridLayout, TenTablesInThreeColumns)
{
    CTableGridLayout grid = Grid(10, 340, 200);
    EXPECT_EQ(grid.GetColumns(), 3);
    EXPECT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(grid.GetVisibleRows(), 2);
    EXPECT_EQ(grid.GetGap(), 10);  // 40 pixels over four gaps
    EXPECT_EQ(grid.GetTotalHeight(), 320);
    // Table 9 in row 3, column 0.
    tagTableRect cell = grid.CellRect(9);
    EXPECT_EQ(cell.left, 10);
    EXPECT_EQ(cell.top, 240);
    tagTableRect last = grid.CellRect(8);
    EXPECT_EQ(last.left, 10 + 2 * 110);
    EXPECT_EQ(last.right, 330);
}

TEST(TableGridLayout, ANarrowClientStillShowsOneColumn)
{
    CTableGridLayout grid = Grid(5, 40, 30);
    EXPECT_EQ(grid.GetColumns(), 1);
    EXPECT_EQ(grid.GetVisibleRows(), 1);
    EXPECT_EQ(grid.GetGap(), 0);
    EXPECT_EQ(grid.GetRows(), 5);
    // No tables or no cell size: nothing laid out, nothing hit.
    EXPECT_EQ(Grid(0, 400, 300).GetColumns(), 0);
    CTableGridLayout unsized;
    unsized.SetCells(0, 80, 4);
    unsized.Resize(400, 300);
    EXPECT_EQ(unsized.HitTable(10, 10), -1);
}

TEST(TableGridLayout, HitTestsBetweenTheGaps)
{
    CTableGridLayout grid = Grid(10, 340, 200);
    struct Case {
        int x, y, table, chair;
    } cases[] = {
        {5, 10, -1, -1},     // the gap before the first column
        {10, 0, 0, 0},       // the first pixel of table 0, on chair 0
        {109, 39, 0, -1},    // its last column, outside both chairs
        {110, 10, -1, -1},   // the gap after it
        {120, 10, 1, 0},
        {180, 35, 1, -1},
        {229, 50, -1, -1},   // the gap after it
        {290, 70, 2, 1},     // chair 1 of table 2
        {335, 10, -1, -1},   // past the last column
        {15, 170, 6, 0},     // row 2
        {130, 250, -1, -1},  // table 10 would be here: there are ten
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.HitTable(c.x, c.y), c.table) << c.x << "," << c.y;
        EXPECT_EQ(grid.HitChair(c.x, c.y), c.chair) << c.x << "," << c.y;
    }
    // Scrolled down a row: the same point hits the table below.
    grid.SetScrollPos(80);
    EXPECT_EQ(grid.HitTable(15, 10), 3);
    EXPECT_EQ(grid.HitChair(15, 10), 0);
    EXPECT_EQ(grid.CellRect(3).top, 0);
}

TEST(TableGridLayout, RoomsThatHideIdentitiesAndMatchRooms)
{
    CTableGridLayout grid = Grid(10, 340, 200);
    grid.SetHitRules(false, true);
    EXPECT_EQ(grid.HitTable(15, 10), 0);
    EXPECT_EQ(grid.HitTable(240, 10), -1);  // table 2 does nothing
    grid.SetHitRules(true, false);
    EXPECT_EQ(grid.HitTable(15, 10), -1);
    EXPECT_EQ(grid.HitChair(15, 10), -1);
}

TEST(TableGridLayout, MoreThanEightChairsTestTheFirstRectangleOnly)
{
    CTableGridLayout grid = Grid(4, 340, 200, 9);
    EXPECT_EQ(grid.HitChair(15, 5), 0);
    EXPECT_EQ(grid.HitChair(10 + 70, 50), -1);  // chair 1's rectangle is not tested
    EXPECT_EQ(Grid(4, 340, 200, 3).HitChair(10 + 15, 15), 0);  // the first that contains the point wins
}

TEST(TableGridLayout, TheTwoLimitsOfTheScrollPosition)
{
    // 4 rows of 80 (320), 2 visible rows (160) in a client 200 high.
    CTableGridLayout grid = Grid(10, 340, 200);
    EXPECT_EQ(grid.LimitToRows(1000), 160);
    EXPECT_EQ(grid.LimitToClient(1000), 120);
    EXPECT_EQ(grid.LimitToRows(-5), 0);
    EXPECT_EQ(grid.LimitToClient(-5), 0);
    // A layout keeps the position within the rows.
    grid.SetScrollPos(1000);
    grid.Resize(340, 200);
    EXPECT_EQ(grid.GetScrollPos(), 160);
    // A grid shorter than its client: nothing to scroll.
    CTableGridLayout few = Grid(2, 340, 200);
    EXPECT_EQ(few.LimitToClient(50), 0);
    EXPECT_EQ(few.LimitToRows(50), 0);
}

TEST(TableGridLayout, ScrollTargets)
{
    CTableGridLayout grid = Grid(10, 340, 200);
    grid.SetScrollPos(50);
    using G = CTableGridLayout;
    EXPECT_EQ(grid.ScrollTarget(G::SCROLL_LINE_DOWN), 60);
    EXPECT_EQ(grid.ScrollTarget(G::SCROLL_LINE_UP), 40);
    EXPECT_EQ(grid.ScrollTarget(G::SCROLL_PAGE_DOWN), 250);
    EXPECT_EQ(grid.ScrollTarget(G::SCROLL_PAGE_UP), -150);
    EXPECT_EQ(grid.ScrollTarget(G::SCROLL_TOP), 0);
    EXPECT_EQ(grid.ScrollTarget(G::SCROLL_BOTTOM), 160);
    EXPECT_EQ(grid.WheelTarget(120), -10);   // a notch up moves 60
    EXPECT_EQ(grid.WheelTarget(-240), 170);
}

TEST(TableGridLayout, EnsureVisibleBringsTheTablesBottomToTheClientsBottom)
{
    CTableGridLayout grid = Grid(10, 340, 200);
    EXPECT_EQ(grid.EnsureVisiblePosition(0), 0);    // visible: unchanged
    EXPECT_EQ(grid.EnsureVisiblePosition(6), 40);   // row 2 ends at 240
    EXPECT_EQ(grid.EnsureVisiblePosition(9), 120);  // row 3 ends at 320
    grid.SetScrollPos(160);
    EXPECT_EQ(grid.EnsureVisiblePosition(0), 0);    // above: its bottom at the client's bottom, limited
    grid.SetScrollPos(100);
    EXPECT_EQ(grid.EnsureVisiblePosition(3), 0);    // starts above the client (row 1 at -20)
}

TEST(TableGridLayout, FlashStepsFrom72PixelsOutsideInToTheCell)
{
    tagFlashStep steps[19];
    ASSERT_EQ(FlashSteps({100, 100, 200, 180}, steps), 19);
    EXPECT_EQ(steps[0].rect.left, 28);
    EXPECT_EQ(steps[0].rect.bottom, 252);
    EXPECT_EQ(steps[0].nHoldMilliseconds, 0);
    EXPECT_EQ(steps[18].rect.left, 100);
    EXPECT_EQ(steps[18].rect.right, 200);
    int held = 0;
    for (const tagFlashStep& step : steps) held += step.nHoldMilliseconds;
    EXPECT_EQ(held, 342);
}

}  // namespace

// The skinned scroll bar's arithmetic: its scroll information, the parts of
// a bar and a thumb drag.
#include "SkinScrollBarModel.h"

#include <gtest/gtest.h>

namespace {

using namespace skinsb;

tagScrollInfo Info(unsigned mask, int min, int max, unsigned page, int pos)
{
    return {sizeof(tagScrollInfo), mask, min, max, page, pos, 0};
}
constexpr unsigned kAll = kMaskRange | kMaskPage | kMaskPos;
constexpr int V = kBarVertical;

// A vertical bar 16 wide, `length` long, from y 100.
tagRect Bar(int length) { return {500, 100, 516, 100 + length}; }

TEST(SkinScrollBarModel, PositionIsHeldToTheLastPage)
{
    CSkinScrollBarModel model;
    tagSetInfoResult result = model.SetInfo(V, Info(kAll, 0, 99, 10, 95), true, true);
    EXPECT_EQ(result.nPosition, 90);
    EXPECT_TRUE(model.IsShown(V));
    EXPECT_TRUE(result.bStyleChanged);
    EXPECT_TRUE(result.bRecalcFrame);
    // Below the minimum; a page of 0 lets the position reach the maximum.
    EXPECT_EQ(model.SetInfo(V, Info(kMaskPos, 0, 0, 0, -4), true, true).nPosition, 0);
    EXPECT_EQ(model.SetInfo(V, Info(kMaskPage | kMaskPos, 0, 0, 0, 99), true, true).nPosition, 99);
    // The track position is stored as given.
    tagScrollInfo track = Info(kMaskTrackPos, 0, 0, 0, 0);
    track.nTrackPos = 77777;
    model.SetInfo(V, track, false, true);
    EXPECT_EQ(model.GetInfo(V).nTrackPos, 77777);
    // A maximum below the minimum becomes the minimum: nothing to scroll.
    model.SetInfo(V, Info(kMaskRange, 10, 3, 0, 0), true, true);
    EXPECT_EQ(model.GetInfo(V).nMax, 10);
    EXPECT_EQ(model.GetInfo(V).nPos, 10);
    EXPECT_FALSE(model.IsShown(V));
}

TEST(SkinScrollBarModel, ANewRangeHoldsTheOldPageAndPosition)
{
    CSkinScrollBarModel model;
    model.SetInfo(V, Info(kAll, 0, 999, 100, 800), true, true);
    EXPECT_EQ(model.SetInfo(V, Info(kMaskRange, 0, 499, 0, 0), true, true).nPosition, 400);
    EXPECT_EQ(model.GetInfo(V).nPage, 100u);
    EXPECT_EQ(model.SetInfo(V, Info(kMaskRange, 0, 49, 0, 0), true, true).nPosition, 0);
    EXPECT_EQ(model.GetInfo(V).nPage, 50u);  // cut to the range + 1
}

TEST(SkinScrollBarModel, APageAsLongAsTheRangeHidesTheBar)
{
    CSkinScrollBarModel model;
    model.SetInfo(V, Info(kAll, 0, 99, 10, 0), true, true);
    ASSERT_TRUE(model.IsShown(V));
    tagSetInfoResult result = model.SetInfo(V, Info(kMaskPage, 0, 0, 500, 0), true, true);
    EXPECT_EQ(model.GetInfo(V).nPage, 100u);
    EXPECT_FALSE(model.IsShown(V));
    EXPECT_TRUE(result.bStyleChanged);
    EXPECT_FALSE(result.bRedraw);
    // A hidden bar takes nothing but a range.
    EXPECT_EQ(model.SetInfo(V, Info(kMaskPos, 0, 0, 0, 50), true, true).nPosition, 0);
    EXPECT_EQ(model.GetInfo(V).nPos, 0);

    // With disable-no-scroll the shown bar stays, its arrows disabled, and
    // enabled again when the bar is needed.
    CSkinScrollBarModel kept;
    kept.SetInfo(V, Info(kAll, 0, 99, 10, 0), true, true);
    tagSetInfoResult disabled = kept.SetInfo(V, Info(kMaskPage | kMaskDisableNoScroll, 0, 0, 500, 0), true, true);
    EXPECT_TRUE(kept.IsShown(V));
    EXPECT_FALSE(disabled.bStyleChanged);
    EXPECT_TRUE(disabled.bRedraw);
    EXPECT_EQ(kept.GetArrowFlags(V), kArrowsDisabled);
    EXPECT_FALSE(kept.IsScrollable(V));
    kept.SetInfo(V, Info(kMaskPage | kMaskDisableNoScroll, 0, 0, 10, 0), true, true);
    EXPECT_EQ(kept.GetArrowFlags(V), 0u);
    EXPECT_TRUE(kept.IsScrollable(V));
    EXPECT_EQ(kept.GetArrowFlags(kBarHorizontal), 0u);
}

TEST(SkinScrollBarModel, RedrawOnlyWhenShownVisibleAndAsked)
{
    CSkinScrollBarModel model;
    model.SetInfo(V, Info(kAll, 0, 99, 10, 0), true, true);
    EXPECT_TRUE(model.SetInfo(V, Info(kMaskPos, 0, 0, 0, 5), true, true).bRedraw);
    EXPECT_FALSE(model.SetInfo(V, Info(kMaskPos, 0, 0, 0, 6), false, true).bRedraw);
    EXPECT_FALSE(model.SetInfo(V, Info(kMaskPos, 0, 0, 0, 7), true, false).bRedraw);
    EXPECT_EQ(model.SetPos(V, 5000), 7);  // unclamped
    EXPECT_EQ(model.GetInfo(V).nPos, 5000);
    EXPECT_EQ(model.SetPos(2, 1), 0);
}

TEST(SkinScrollBarModel, ThumbLengthAndOffset)
{
    CSkinScrollBarModel model;
    // A 100-pixel bar: a track of 68; range 0..999 with page 10 gives the least thumb.
    model.SetInfo(V, Info(kAll, 0, 999, 10, 0), false, true);
    tagBarGeometry g = model.Geometry(V, Bar(100));
    EXPECT_EQ(g.nTrackStart, 116);
    EXPECT_EQ(g.TrackLength(), 68);
    EXPECT_EQ(g.nThumbLength, 20);
    EXPECT_EQ(g.nThumbStart, 116);
    model.SetInfo(V, Info(kMaskPos, 0, 0, 0, 990), false, true);
    EXPECT_EQ(model.Geometry(V, Bar(100)).nThumbStart, 116 + 48);
    // Half the range in a page: half the track, rounded to the nearest.
    model.SetInfo(V, Info(kAll, 0, 99, 50, 25), false, true);
    g = model.Geometry(V, Bar(232));  // track 200
    EXPECT_EQ(g.nThumbLength, 100);
    EXPECT_EQ(g.nThumbStart, 116 + 50);
    // No page or no range: no thumb.
    model.SetInfo(V, Info(kAll, 0, 99, 0, 25), false, true);
    EXPECT_FALSE(model.Geometry(V, Bar(232)).HasThumb());
    // A track shorter than the least thumb shows the track only.
    model.SetInfo(V, Info(kAll, 0, 999, 10, 0), false, true);
    EXPECT_FALSE(model.Geometry(V, Bar(50)).HasThumb());
}

TEST(SkinScrollBarModel, PartsOfABar)
{
    CSkinScrollBarModel model;
    model.SetInfo(V, Info(kAll, 0, 99, 50, 0), false, true);  // track 116..316, thumb 116..216
    tagRect bar = Bar(232);
    struct Case {
        int y, part;
    } cases[] = {{99, PART_NONE}, {100, PART_FIRST_ARROW}, {115, PART_FIRST_ARROW}, {116, PART_THUMB},
                 {215, PART_THUMB}, {216, PART_PAGE_AFTER}, {315, PART_PAGE_AFTER}, {316, PART_SECOND_ARROW},
                 {331, PART_SECOND_ARROW}, {332, PART_NONE}};
    for (const Case& c : cases) EXPECT_EQ(model.HitTest(V, bar, 505, c.y), c.part) << c.y;
    EXPECT_EQ(model.HitTest(V, bar, 499, 200), PART_NONE);
    model.SetInfo(V, Info(kMaskPos, 0, 0, 0, 50), false, true);  // thumb 216..316
    EXPECT_EQ(model.HitTest(V, bar, 505, 150), PART_PAGE_BEFORE);
    // Disabled arrows: only the thumb answers.
    model.SetArrowFlags(V, kArrowsDisabled);
    EXPECT_EQ(model.HitTest(V, bar, 505, 105), PART_NONE);
    EXPECT_EQ(model.HitTest(V, bar, 505, 150), PART_NONE);
    EXPECT_EQ(model.HitTest(V, bar, 505, 250), PART_THUMB);
    model.SetArrowFlags(V, 2);
    EXPECT_EQ(model.HitTest(V, bar, 505, 105), PART_FIRST_ARROW);
    EXPECT_EQ(model.HitTest(V, bar, 505, 320), PART_NONE);
    // A horizontal bar runs along x.
    CSkinScrollBarModel across;
    across.SetInfo(kBarHorizontal, Info(kAll, 0, 99, 50, 0), false, true);
    EXPECT_EQ(across.HitTest(kBarHorizontal, {100, 500, 332, 516}, 120, 505), PART_THUMB);
    EXPECT_EQ(across.HitTest(kBarHorizontal, {100, 500, 332, 516}, 320, 505), PART_SECOND_ARROW);
}

TEST(SkinScrollBarModel, ADragMapsTheThumbOntoTheRange)
{
    CSkinScrollBarModel model;
    model.SetInfo(V, Info(kAll, 0, 99, 50, 0), false, true);  // room to move: 100 pixels for 50 positions
    tagRect bar = Bar(232);
    EXPECT_EQ(model.DragPosition(V, bar, 116 + 10, 10), 0);
    EXPECT_EQ(model.DragPosition(V, bar, 166 + 10, 10), 25);
    EXPECT_EQ(model.DragPosition(V, bar, 900, 10), 50);     // held to the end
    EXPECT_EQ(model.DragPosition(V, bar, -900, 10), 0);
    // The minimum is added: a range from 1000.
    model.SetInfo(V, Info(kAll, 1000, 1099, 50, 1000), false, true);
    EXPECT_EQ(model.DragPosition(V, bar, 166 + 10, 10), 1025);
    // A range reaching past 16 bits keeps its 32-bit positions.
    model.SetInfo(V, Info(kAll, 0, 200000, 1000, 0), false, true);
    EXPECT_GT(model.DragPosition(V, bar, 316, 0), 65535);
}

TEST(SkinScrollBarModel, NoRoomToMoveMeansNoMovement)
{
    CSkinScrollBarModel model;
    // A track just as long as the least thumb.
    model.SetInfo(V, Info(kAll, 0, 999, 10, 500), false, true);
    tagRect bar = Bar(52);
    ASSERT_TRUE(model.Geometry(V, bar).HasThumb());
    EXPECT_EQ(model.Geometry(V, bar).nThumbStart, 116);
    EXPECT_EQ(model.DragPosition(V, bar, 140, 0), 500);
    // A page of the range + 1 is not needed; set through SetPos it stays put.
    CSkinScrollBarModel full;
    full.SetInfo(V, Info(kAll, 0, 99, 10, 0), false, true);
    full.SetInfo(V, Info(kMaskPage | kMaskDisableNoScroll, 0, 0, 100, 0), false, true);
    full.SetPos(V, 40);
    EXPECT_EQ(full.Geometry(V, Bar(232)).nThumbStart, 116);
}

TEST(SkinScrollBarModel, DragReachAndPageRepeats)
{
    tagRect bar = Bar(232);
    EXPECT_TRUE(CSkinScrollBarModel::WithinDragReach(V, bar, 500 - 120));
    EXPECT_FALSE(CSkinScrollBarModel::WithinDragReach(V, bar, 500 - 121));
    EXPECT_TRUE(CSkinScrollBarModel::WithinDragReach(V, bar, 516 + 119));
    EXPECT_FALSE(CSkinScrollBarModel::WithinDragReach(V, bar, 516 + 120));
    CSkinScrollBarModel model;
    model.SetInfo(V, Info(kAll, 0, 99, 50, 0), false, true);  // thumb 116..216
    EXPECT_TRUE(model.PageRepeats(V, bar, PART_PAGE_AFTER, 250));
    EXPECT_FALSE(model.PageRepeats(V, bar, PART_PAGE_AFTER, 200));  // the thumb has reached the pointer
    EXPECT_FALSE(model.PageRepeats(V, bar, PART_PAGE_BEFORE, 150));
    EXPECT_TRUE(model.PageRepeats(V, bar, PART_SECOND_ARROW, 150));
}

TEST(SkinScrollBarModel, MultiplyDivideRoundsToTheNearest)
{
    EXPECT_EQ(MulDiv(10, 10, 3), 33);
    EXPECT_EQ(MulDiv(10, 20, 3), 67);
    EXPECT_EQ(MulDiv(-10, 20, 3), -67);
    EXPECT_EQ(MulDiv(1, 1, 2), 1);
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
    EXPECT_EQ(MulDiv(0x40000000, 8, 1), -1);
    EXPECT_EQ(MulDiv(0x40000000, 8, 16), 0x20000000);
}

}  // namespace

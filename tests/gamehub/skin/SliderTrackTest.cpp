// The skin colour window's slider arithmetic and mouse rules.
#include "SliderTrack.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundedMulDiv, RoundsHalfAwayFromZero)
{
    struct Case {
        int a, b, c, result;
    } cases[] = {{10, 1, 4, 3}, {6, 1, 4, 2}, {-10, 1, 4, -3}, {10, -1, 4, -3}, {10, 1, -4, -3},
                 {112, 360, 123, 328}, {100000, 100000, 100000, 100000}, {0, 5, 7, 0}};
    for (const Case& c : cases) EXPECT_EQ(RoundedMulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

// The hue slider of the skin colour window: (8, 96)-(132, 115), -180..180.
struct Slider : ::testing::Test {
    CSliderTrack slider;
    void SetUp() override
    {
        slider.SetTrack({8, 96, 132, 115}, 0);
        ASSERT_TRUE(slider.SetRange(-180, 180));
    }
};

TEST_F(Slider, RangeAndPositionRules)
{
    EXPECT_FALSE(slider.SetRange(5, 5));
    EXPECT_FALSE(slider.SetRange(6, 5));
    EXPECT_EQ(slider.GetMin(), -180);
    EXPECT_FALSE(slider.SetPos(0));  // the current one
    EXPECT_FALSE(slider.SetPos(181));
    EXPECT_FALSE(slider.SetPos(-181));
    EXPECT_TRUE(slider.SetPos(180));
    EXPECT_EQ(slider.GetPos(), 180);
}

TEST_F(Slider, TheThumbSitsOnItsShareOfTheTrack)
{
    struct Case {
        int position, thumb;
    } cases[] = {{-180, 8}, {180, 120}, {0, 64}, {-90, 36}, {1, 64}, {2, 65}};
    for (const Case& c : cases) {
        slider.SetPos(c.position);
        EXPECT_EQ(slider.GetThumbX(), c.thumb) << c.position;
    }
}

TEST(SliderRange, AnEmptyRangePutsTheThumbAtTheLeft)
{
    // As constructed (0..0), and with a range the skin library left empty.
    CSliderTrack slider;
    slider.SetTrack({8, 136, 132, 155}, 2);
    EXPECT_EQ(slider.GetThumbX(), 8);
    EXPECT_FALSE(slider.SetRange(20, 20));
    EXPECT_EQ(slider.GetThumbX(), 8);
}

TEST_F(Slider, APointGivesAPositionWithinTheRange)
{
    struct Case {
        int x, position;
    } cases[] = {{7, -180}, {-500, -180}, {8, -180}, {500, 180}, {133, 180},
                 {132, 180},  // the right edge itself, not past the range
                 {131, 180}, {70, 1}, {69, -1}};
    for (const Case& c : cases) EXPECT_EQ(slider.PositionFromX(c.x), c.position) << c.x;
}

TEST_F(Slider, DraggingTheThumbAndClickingTheTrack)
{
    // A press beside the thumb jumps there.
    tagSliderReaction jump = slider.OnMouseEvent(SliderMouse::LeftDown, {20, 100});
    EXPECT_TRUE(jump.bMoved);
    EXPECT_FALSE(jump.bTakeCapture);
    EXPECT_EQ(jump.nPosition, -145);
    EXPECT_EQ(slider.GetPos(), -145);
    // Moves without the mouse held change nothing.
    EXPECT_FALSE(slider.OnMouseEvent(SliderMouse::Move, {100, 100}).bMoved);

    // A press on the thumb takes the mouse and moves nothing.
    int thumb = slider.GetThumbX();
    tagSliderReaction grab = slider.OnMouseEvent(SliderMouse::LeftDown, {thumb + 12, 100});
    EXPECT_TRUE(grab.bTakeCapture);
    EXPECT_FALSE(grab.bMoved);
    // Dragged past either end: the maximum, then the minimum.
    EXPECT_EQ(slider.OnMouseEvent(SliderMouse::Move, {400, 300}).nPosition, 180);
    EXPECT_FALSE(slider.OnMouseEvent(SliderMouse::Move, {401, 300}).bMoved);
    EXPECT_EQ(slider.OnMouseEvent(SliderMouse::Move, {-40, 0}).nPosition, -180);
    EXPECT_TRUE(slider.OnMouseEvent(SliderMouse::LeftUp, {-40, 0}).bReleaseCapture);
    EXPECT_FALSE(slider.HoldsCapture());
    EXPECT_FALSE(slider.OnMouseEvent(SliderMouse::LeftUp, {0, 0}).bReleaseCapture);
}

}  // namespace

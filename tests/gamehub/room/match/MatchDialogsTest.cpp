// The card exchange's count and total, and the city choice's boxes and tick.
#include "CardExchangeValues.h"
#include "CityChoiceLayout.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs typed text and cards owned with the count read and its reset flag: "4" of 3
// owned, "1" with none owned, or text past the range reads as 1 and resets; empty text reads 0,
// and "2x" reads its leading 2.
TEST(MatchDialogs, CardCountAndTotal)
{
    struct {
        const char* text;
        WORD owned;
        DWORD count;
        bool reset;
    } const cases[] = {
        {"1", 3, 1, false},   {"3", 3, 3, false},  {"4", 3, 1, true},   {"0", 3, 0, false},
        {"", 3, 0, false},    {"2x", 3, 2, false}, {"1", 0, 1, true},   {"99999999999999999999", 65535, 1, true},
        {"65535", 65535, 65535, false},
    };
    for (const auto& c : cases) {
        tagCardCount count = ReadCardCount(c.text, c.owned);
        EXPECT_EQ(count.dwCount, c.count) << c.text;
        EXPECT_EQ(count.bResetToOne, c.reset) << c.text;
    }
    // The total is taken in 64 bits: 65535 × 3000000000 gives 196605000000000, past 32 bits, and a
    // negative value gives a negative total.
    EXPECT_EQ(CardExchangeTotal(0, 1000), 0);
    EXPECT_EQ(CardExchangeTotal(65535, 3000000000LL), 65535LL * 3000000000LL);
    EXPECT_EQ(CardExchangeTotal(2, -1000), -2000);
    EXPECT_EQ(CardOwnedText(3), "您拥有 3 张参赛卡");
    EXPECT_EQ(CardTotalText(65535LL * 3000000000LL), "兑换澄岚豆：196605000000000个");
}

TEST(MatchDialogs, CityBoxesAndTheirOneTick)
{
    // Boxes run four to a row from (60, 85), 32 pixels apart, so index 4 opens the second row at y
    // 117 and index 12 the fourth at 181.
    struct {
        int index, x, y, width;
    } const boxes[] = {{0, 60, 85, 28}, {3, 285, 85, 42}, {4, 60, 117, 28}, {12, 60, 181, 28}, {13, 135, 181, 210}};
    for (const auto& b : boxes) {
        tagCityBox box = CityBoxAt(b.index);
        EXPECT_EQ(box.x, b.x) << b.index;
        EXPECT_EQ(box.y, b.y) << b.index;
        EXPECT_EQ(box.nLabelWidth, b.width) << b.index;
    }
    EXPECT_STREQ(kCityNames[3], "连云港");
    bool ticks[kCityCount] = {};
    EXPECT_EQ(ChosenCity(ticks), -1);
    // Ticking a second city clears the first; unticking it leaves none chosen, reported as -1.
    TickCity(ticks, 5, true);
    TickCity(ticks, 9, true);
    EXPECT_EQ(ChosenCity(ticks), 9);
    EXPECT_FALSE(ticks[5]);
    TickCity(ticks, 9, false);
    EXPECT_EQ(ChosenCity(ticks), -1);
    TickCity(ticks, 14, true);
    EXPECT_EQ(ChosenCity(ticks), -1);
}

}  // namespace

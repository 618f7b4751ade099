/*
 * Checks CGameRankTable. Parse reads a GameRank document of Ranks tables, each with an optional
 * type and pairs of Rank score and name. GetLevelText gives the title of the highest score reached
 * in the table for a room type. A damaged or oversized document is refused and leaves the table
 * empty, and Load reads the same format from a file.
 */
#include "GameRankTable.h"

#include <gtest/gtest.h>

namespace {

// The type-2 table lists its ranks out of order, 1000 before 0, and the untyped table has two
// ranks at 100, so the cases below test sorting and ties.
constexpr const char* kRanks = R"(<?xml version="1.0" encoding="gb2312"?>
<GameRank>
  <Ranks type="2">
    <Rank score="1000" name="豆王"/>
    <Rank score="0" name="豆民"/>
  </Ranks>
  <Ranks>
    <Rank score="-100" name="新手"/>
    <Rank score="100" name="高手"/>
    <Rank score="100" name="同分之后"/>
  </Ranks>
</GameRank>)";

TEST(GameRankTable, TitleOfTheHighestThresholdReached)
{
    CGameRankTable table;
    ASSERT_TRUE(table.Parse(kRanks));
    const struct {
        std::int64_t score;
        WORD roomType;
        const char* title;
    } cases[] = {
        {5, 2, "豆民"},    {999, 2, "豆民"},       {1000, 2, "豆王"},       {-5, 2, "豆民"},  // below all: the lowest
        {5, 1, "新手"},    {100, 1, "同分之后"},   {INT64_MAX, 1, "同分之后"}, {INT64_MIN, 0, "新手"},
        {1000, 6, "豆王"},
    };
    // Traced cases: score 999 in room 2 has reached 0 but not 1000, so it gets 豆民. Score 100 in
    // room 1 reaches both ranks of 100 and gets the one listed later. Room types 0 and 1 read the
    // untyped table, and 6 reads the type-2 one.
    for (auto [score, roomType, title] : cases)
        EXPECT_EQ(table.GetLevelText(score, roomType), title) << score << " " << roomType;
}

TEST(GameRankTable, NoTableForTheRoomTypeGivesNoTitle)
{
    CGameRankTable table;
    // Only a type-4 table exists, so room 1 gets an empty title and not another table's.
    ASSERT_TRUE(table.Parse(R"(<GameRank><Ranks type="4"><Rank score="0" name="x"/></Ranks></GameRank>)"));
    EXPECT_EQ(table.GetLevelText(0, 1), "");
    EXPECT_EQ(table.GetLevelText(0, 4), "x");
}

TEST(GameRankTable, DamagedDocumentsAreRefusedWhole)
{
    const char* damaged[] = {
        "",
        "<GameRank>",
        "<Other><Ranks><Rank score=\"0\" name=\"x\"/></Ranks></Other>",
        "<GameRank></GameRank>",
        "<GameRank><Ranks></Ranks></GameRank>",
        "<GameRank><Ranks><Rank score=\"ten\" name=\"x\"/></Ranks></GameRank>",
        "<GameRank><Ranks><Rank score=\"10 \" name=\"x\"/></Ranks></GameRank>",
        "<GameRank><Ranks><Rank name=\"x\"/></Ranks></GameRank>",
        "<GameRank><Ranks><Rank score=\"1\"/></Ranks></GameRank>",
        "<GameRank><Ranks type=\"-1\"><Rank score=\"1\" name=\"x\"/></Ranks></GameRank>",
        "<GameRank><Ranks type=\"65536\"><Rank score=\"1\" name=\"x\"/></Ranks></GameRank>",
    };
    for (const char* document : damaged) {
        // A fresh table for each document, so IsEmpty shows that a refused Parse stored nothing.
        CGameRankTable table;
        EXPECT_FALSE(table.Parse(document)) << document;
        EXPECT_TRUE(table.IsEmpty()) << document;
    }
}

TEST(GameRankTable, LongNamesAreCutOnACharacterBoundary)
{
    // Thirty single-byte characters are followed by four high bytes, and only the 30 n's remain,
    // so the cut falls before the high bytes and not inside them.
    std::string name(30, 'n');
    name += "\xB0\xA1\xB0\xA1";
    CGameRankTable table;
    ASSERT_TRUE(table.Parse("<GameRank><Ranks><Rank score=\"0\" name=\"" + name + "\"/></Ranks></GameRank>"));
    EXPECT_EQ(table.GetLevelText(0, 1), std::string(30, 'n'));
}

TEST(GameRankTable, TooManyRanksAreRefused)
{
    std::string document = "<GameRank><Ranks>";
    // The loop runs to kMaxRanks inclusive, which gives one rank more than the limit.
    for (std::size_t i = 0; i <= CGameRankTable::kMaxRanks; ++i)
        document += "<Rank score=\"" + std::to_string(i) + "\" name=\"r\"/>";
    document += "</Ranks></GameRank>";
    CGameRankTable table;
    EXPECT_FALSE(table.Parse(document));
}

}  // namespace

namespace {

TEST(GameRankTable, TheDemoGamesLevelFileLoads)
{
    CGameRankTable table;
    ASSERT_TRUE(table.Load(HUB_DEMO_RANKS));
    EXPECT_FALSE(table.GetLevelText(0, 1).empty());
    EXPECT_NE(table.GetLevelText(0, 1), table.GetLevelText(5000, 1));
    EXPECT_NE(table.GetLevelText(0, 2), table.GetLevelText(0, 1));
    EXPECT_FALSE(table.Load("no-such-GameRank.XML"));
}

}  // namespace

// The seat finder's searches and the user finder's name match.
#include "ChairWicketSearch.h"
#include "ClientUserManager.h"
#include "RoomTestUsers.h"
#include "UserFinderMatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A room whose tables are free (a chair number) or full (-1), searched as
// the room's FindFreeSeat walks: from the start table on, around the end.
struct tagFakeTables {
    // Indexed by table: the free chair's number, or -1 when the table is full. Its size is the
    // wrap-around length, and an empty vector makes every search miss.
    std::vector<int> freeChair;
    // Each search's start table in call order, which is how the tests see where FindNext and
    // FindToSit begin.
    std::vector<WORD> starts;

    CChairWicketSearch::SeatFinder Finder()
    {
        // The lambda captures this, so the tables object must outlive every search made with the
        // returned finder.
        return [this](tagSeatSearch& search) {
            starts.push_back(search.wStartTable);
            // Every search the finder makes must ask to skip locked tables.
            EXPECT_EQ(search.cbSkipLocked, 1);
            const std::size_t count = freeChair.size();
            for (std::size_t i = 0; i < count; ++i) {
                // Modulo the table count wraps the walk: starting at 3 of 5 tables it visits 3, 4,
                // 0, 1, 2.
                const std::size_t table = (search.wStartTable + i) % count;
                if (freeChair[table] < 0) continue;
                search.wFoundTable = WORD(table);
                search.wFoundChair = WORD(freeChair[table]);
                return true;
            }
            // A miss writes 0xFFFF into both found fields as well as returning false.
            search.wFoundTable = search.wFoundChair = 0xFFFF;
            return false;
        };
    }
};

TEST(Finders, SeatFinderGoesOnAfterEachHitAndSitsOnTheSeatShown)
{
    tagFakeTables tables{{-1, 2, -1, 0, -1}, {}};
    CChairWicketSearch finder;
    CChairWicketSearch::tagCriteria criteria;

    CChairWicketSearch::tagOutcome outcome = finder.FindNext(criteria, tables.Finder());
    EXPECT_TRUE(outcome.bFound);
    EXPECT_EQ(outcome.wTable, 1);
    EXPECT_EQ(outcome.wChair, 2);
    outcome = finder.FindNext(criteria, tables.Finder());
    EXPECT_EQ(outcome.wTable, 3);
    // "坐下" right after a hit takes that very seat.
    outcome = finder.FindToSit(criteria, tables.Finder());
    EXPECT_TRUE(outcome.bFound);
    EXPECT_EQ(outcome.wTable, 3);
    EXPECT_EQ(outcome.wChair, 0);
    // FindNext starts one past the last table found (0, then 1+1=2), while FindToSit starts on the
    // last found table itself (3), so it sits on the seat just shown.
    EXPECT_EQ(tables.starts, (std::vector<WORD>{0, 2, 3}));

    // Nothing fits: the message, and the next search starts at 0 again.
    tagFakeTables full{{-1, -1}, {}};
    outcome = finder.FindNext(criteria, full.Finder());
    EXPECT_FALSE(outcome.bFound);
    EXPECT_STREQ(outcome.pszMessage, "找不到符合条件的游戏桌！");
    // A miss resets the remembered table to 0xFFFF, and the next FindNext then starts at 0.
    EXPECT_EQ(finder.GetLastFoundTable(), 0xFFFF);
    finder.FindNext(criteria, tables.Finder());
    EXPECT_EQ(tables.starts.back(), 0);
    // "坐下" with nothing found before starts at table 0 too.
    CChairWicketSearch fresh;
    outcome = fresh.FindToSit(criteria, tables.Finder());
    EXPECT_EQ(tables.starts.back(), 0);
    // From table 0, which is full, the walk goes on to table 1.
    EXPECT_EQ(outcome.wTable, 1);
}

TEST(Finders, SeatFinderPassesItsCriteria)
{
    CChairWicketSearch finder;
    tagSeatSearch seen;
    auto record = [&seen](tagSeatSearch& search) {
        seen = search;
        return false;
    };
    // The four flags fill cbOneFree, cbTwoFree, cbAllFree and cbPartlyFree in that order, each as
    // 0 or 1.
    finder.FindNext({false, true, false, true}, record);
    EXPECT_EQ(seen.cbOneFree, 0);
    EXPECT_EQ(seen.cbTwoFree, 1);
    EXPECT_EQ(seen.cbAllFree, 0);
    EXPECT_EQ(seen.cbPartlyFree, 1);
    // With no seat finder at all, the search reports nothing found.
    EXPECT_FALSE(finder.FindNext({}, nullptr).bFound);
}

TEST(Finders, UserNamesMatchFoldingSingleByteLettersOnly)
{
    struct {
        const char* name;
        const char* typed;
        bool match;
    } const cases[] = {
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"Abc", "aBC", true},
        {"张三", "张三", true},
        {"张三", "张四", false},
        // Two characters whose trail bytes are 'A' and 'a'.
        {"\x81\x41", "\x81\x61", false},
        {"\x81\x41x", "\x81\x41X", true},
        {"abc", "", false},
    };
    // Only whole names match. Single-byte letters compare case-blind, bytes inside double-byte
    // characters do not fold, and an empty typed name matches nothing.
    for (const auto& c : cases) {
        tagRoomUserRecord user = TestUser(1, c.name);
        EXPECT_EQ(IsFindUserMatch(user, c.typed), c.match) << c.name << " / " << c.typed;
    }
    tagRoomUserRecord full = TestUser(1);
    std::memset(full.szName, 'q', sizeof(full.szName));  // the field without its NUL
    // With the name field filled to its end and no terminator, 32 typed letters still match but a
    // 33rd does not, so the match reads no further than the field.
    EXPECT_TRUE(IsFindUserMatch(full, std::string(32, 'Q')));
    EXPECT_FALSE(IsFindUserMatch(full, std::string(33, 'Q')));
}

TEST(Finders, FindUsersByNameInArrivalOrder)
{
    CUserItemPool pool;
    {
        CClientUserManager users{pool};
        const tagRoomUserRecord records[] = {TestUser(1, "Bob"), TestUser(2, "alice"), TestUser(3, "BOB"),
                                             TestUser(4, "bobby")};
        // AddUserItem returns null when it cannot add, and the test stops there rather than search
        // a short room.
        for (const tagRoomUserRecord& record : records) ASSERT_NE(users.AddUserItem(&record), nullptr);
        std::vector<DWORD> ids;
        for (IUserItem* user : FindUsersByName(users, "bob")) ids.push_back(user->GetUserID());
        // Bob and BOB match case-blind, bobby does not, and results keep the order in which the
        // users were added.
        EXPECT_EQ(ids, (std::vector<DWORD>{1, 3}));
        EXPECT_TRUE(FindUsersByName(users, "carol").empty());
        // Items go back to the pool while the manager still lives, and the pool is freed only
        // after the manager's scope has ended.
        users.DeleteAllUserItems();
    }
    DeleteUserItemPool(pool);
}

}  // namespace

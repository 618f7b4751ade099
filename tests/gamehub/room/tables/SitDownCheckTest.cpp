// Whether the local user may take or watch a seat, and the seat searches.
#include "SeatSearch.h"
#include "SeatTables.h"
#include "SitDownCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// User ID of the local user; the seat checks tell him from the other players at a table by this
// record.
constexpr DWORD kMe = 1;

// Six tables of four chairs. `room.pLocalUser` points at the fixture's own `me`, so a test that
// changes `me` changes what every later check sees.
struct SitDown : ::testing::Test {
    CSeatTables tables{6, 4};
    tagRoomUserRecord me = TestUser(kMe, "me");
    tagSitCheckRoom room;

    SitDown()
    {
        // Status 5 is the one under which the cases below pass; `state(4)` here and status 6 in
        // the quick-join test are refused.
        room.nServiceStatus = 5;
        room.pLocalUser = &me;
    }
    // `Sit` and `Watch` differ only in the watch flag. Passing false for messages gives the
    // quieter check the searches use: no text, no password prompt, and no refusal for a pending
    // request.
    tagSitCheck Sit(WORD table, WORD chair, bool messages = true)
    {
        return CheckSitDown(room, tables, table, chair, false, messages);
    }
    tagSitCheck Watch(WORD table, WORD chair, bool messages = true)
    {
        return CheckSitDown(room, tables, table, chair, true, messages);
    }
};

TEST_F(SitDown, TheRoomTheChairAndTheLocalUser)
{
    // Table 1 is occupied and playing, table 2 occupied but idle. This is what separates the two
    // watch cases.
    tables.Seat(1, 0, TestUser(20));
    tables.SetTablePlaying(1, true);
    tables.Seat(2, 0, TestUser(21));
    // Each helper sets one condition and, apart from `state`, puts it back. The braced list below
    // runs its entries in order, so `state(4)` must stay the last entry or the checks after it
    // would meet a room that is still logging on.
    auto state = [&](int status) {
        room.nServiceStatus = status;
        return Sit(0, 0);
    };
    auto pendingWith = [&](bool messages) {
        room.bRequestPending = true;
        tagSitCheck check = Sit(0, 0, messages);
        room.bRequestPending = false;
        return check;
    };
    // Status 5 on the local user is refused with the playing text. Putting back 2 returns him to a
    // status the other cases accept.
    auto playing = [&] {
        me.cbUserStatus = 5;
        tagSitCheck check = Sit(0, 1);
        me.cbUserStatus = 2;
        return check;
    };
    struct {
        const char* name;
        tagSitCheck check;
        bool allowed;
        std::string message;
    } cases[] = {
        {"an empty chair", Sit(0, 0), true, ""},
        {"a table past the count", Sit(6, 0), false, ""},
        {"a chair past the table's", Sit(0, 4), false, ""},
        {"a taken chair", Sit(1, 0), false, ""},
        {"watching an empty chair", Watch(0, 0), false, ""},
        {"watching a game", Watch(1, 0), true, ""},
        {"watching a table that is not playing", Watch(2, 0), false, ""},
        {"a request still pending", pendingWith(true), false, kTextRequestPending},
        {"a pending request without messages", pendingWith(false), true, ""},
        {"the local user playing", playing(), false, kTextPlayingCannotMove},
        {"the room still logging on", state(4), false, ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.check.bAllowed, c.allowed) << c.name;
        EXPECT_EQ(c.check.strMessage, c.message) << c.name;
    }
    // `state(4)` left the room at 4; it must be 5 again before the manager case can pass.
    room.nServiceStatus = 5;
    me.dwManagerRight = 1;
    EXPECT_TRUE(Watch(2, 0).bAllowed) << "a manager watches any table";
}

// Each rule refuses with its own text and names the player; every other
// player passes.
TEST_F(SitDown, ThePlayersAtTheTableAgainstTheGameOptions)
{
    // The baseline player is a member with 50 wins, 50 losses and a score of 1000. That gives the
    // win rate of 50 that the case names use. Each case's `set` then changes only the field its
    // rule reads.
    auto player = [](void (*set)(tagRoomUserRecord&)) {
        tagRoomUserRecord user = TestUser(30, "bad");
        std::snprintf(user.szNickname, sizeof(user.szNickname), "坏人");
        user.cbMemberFlag = 1;
        user.lWinCount = 50;
        user.lLostCount = 50;
        user.lScore = 1000;
        set(user);
        return user;
    };
    // The bounds are inclusive. A win rate of 50 is refused under 51 but passes at 50, and a score
    // of 1000 passes a least of 1000. Play counts that sum to zero or below give a rate of 0. For
    // example, -5 wins, 0 losses and 5 flees pass a flee limit of 0.
    struct {
        const char* name;
        void (*rule)(tagSitRules&);
        void (*set)(tagRoomUserRecord&);
        const char* message;  // null: he passes
    } cases[] = {
        {"no member", [](tagSitRules& r) { r.bWithMember = true; }, [](tagRoomUserRecord& u) { u.cbMemberFlag = 0; },
         "你设置了不与非会员的玩家游戏，此桌有非会员的玩家 坏人[ bad ] ！"},
        {"a member", [](tagSitRules& r) { r.bWithMember = true; }, [](tagRoomUserRecord&) {}, nullptr},
        {"disliked", [](tagSitRules& r) { r.bLimitDetest = true; }, [](tagRoomUserRecord& u) { u.cbRelation = 2; },
         "你设置了不与不受欢迎的玩家游戏，此桌有你不欢迎的玩家 坏人[ bad ] ！"},
        {"win rate 50 below 51", [](tagSitRules& r) { r.bLimitWin = true; r.cbWinRate = 51; },
         [](tagRoomUserRecord&) {}, "玩家 坏人[ bad ] 的胜率太低了，与你的设置不符！"},
        {"win rate 50 at 50", [](tagSitRules& r) { r.bLimitWin = true; r.cbWinRate = 50; }, [](tagRoomUserRecord&) {},
         nullptr},
        {"no games: win rate 0", [](tagSitRules& r) { r.bLimitWin = true; r.cbWinRate = 1; },
         [](tagRoomUserRecord& u) { u.lWinCount = u.lLostCount = 0; }, "玩家 坏人[ bad ] 的胜率太低了，与你的设置不符！"},
        {"flee rate 25 above 20", [](tagSitRules& r) { r.bLimitFlee = true; r.cbFleeRate = 20; },
         [](tagRoomUserRecord& u) { u.lFleeCount = 25; u.lLostCount = 25; },
         "玩家 坏人[ bad ] 的逃跑率太高了，与你的设置不符！"},
        {"flee rate 25 at 25", [](tagSitRules& r) { r.bLimitFlee = true; r.cbFleeRate = 25; },
         [](tagRoomUserRecord& u) { u.lFleeCount = 25; u.lLostCount = 25; }, nullptr},
        // A play count of 0 or less is a rate of 0, never a division by it.
        {"fled, play count 0", [](tagSitRules& r) { r.bLimitFlee = true; r.cbFleeRate = 0; },
         [](tagRoomUserRecord& u) { u.lFleeCount = 5; u.lWinCount = -5; u.lLostCount = 0; }, nullptr},
        {"fled, play count negative", [](tagSitRules& r) { r.bLimitFlee = true; r.cbFleeRate = 0; },
         [](tagRoomUserRecord& u) { u.lFleeCount = 5; u.lWinCount = -60; }, nullptr},
        {"flees counted negative", [](tagSitRules& r) { r.bLimitFlee = true; r.cbFleeRate = 10; },
         [](tagRoomUserRecord& u) { u.lFleeCount = -5; }, nullptr},
        {"win rate of a negative play count", [](tagSitRules& r) { r.bLimitWin = true; r.cbWinRate = 1; },
         [](tagRoomUserRecord& u) { u.lWinCount = 5; u.lLostCount = -50; },
         "玩家 坏人[ bad ] 的胜率太低了，与你的设置不符！"},
        {"score below the least", [](tagSitRules& r) { r.bLimitScore = true; r.lLessScore = 1001; },
         [](tagRoomUserRecord&) {}, "玩家 坏人[ bad ] 的积分太低了，与你的设置不符！"},
        {"score at the least", [](tagSitRules& r) { r.bLimitScore = true; r.lLessScore = 1000; },
         [](tagRoomUserRecord&) {}, nullptr},
        {"rules off", [](tagSitRules&) {}, [](tagRoomUserRecord& u) { u.cbMemberFlag = 0; u.cbRelation = 2; }, nullptr},
    };
    for (auto& c : cases) {
        // A fresh grid and fresh rules for each case, so nothing carries over from the one before.
        // The good player sits beside the tested one to show that only the bad player triggers a
        // refusal.
        CSeatTables grid(2, 4);
        tagRoomUserRecord good = TestUser(29, "good");  // passes every rule
        good.cbMemberFlag = 1;
        good.lWinCount = 100;
        good.lScore = 1000000;
        grid.Seat(0, 0, good);
        grid.Seat(0, 2, player(c.set));
        room.Rules = tagSitRules{};
        c.rule(room.Rules);
        // The local user asks for chair 1 of table 0, between the good player at chair 0 and the
        // tested player at chair 2.
        tagSitCheck check = CheckSitDown(room, grid, 0, 1, false, true);
        EXPECT_EQ(check.bAllowed, c.message == nullptr) << c.name;
        EXPECT_EQ(check.strMessage, c.message != nullptr ? c.message : "") << c.name;
        // The rule still refuses without messages; only the text is left out.
        EXPECT_EQ(CheckSitDown(room, grid, 0, 1, false, false).strMessage, "") << c.name << ": no text without messages";
    }
}

TEST_F(SitDown, TheLocalUserIsNotTestedAgainstHimself)
{
    // With the member rule on, the local user seated at the same table does not refuse himself.
    // The check leaves his own record out when it tests the players.
    tables.Seat(0, 0, me);
    room.Rules.bWithMember = true;
    EXPECT_TRUE(Sit(0, 1).bAllowed);
}

// A locked table answers that its password is to be asked for (with
// messages only); the check after the dialog passes the lock and applies
// everything else as the room is then.
TEST_F(SitDown, ALockedTableAsksForItsPasswordAndIsCheckedAgainPastIt)
{
    tables.SetTableLocked(0, true);
    tables.Seat(0, 1, TestUser(20));
    // Without messages a locked table is simply refused, so a search passes it by.
    const tagSitCheck search = Sit(0, 0, false);
    EXPECT_FALSE(search.bAllowed);
    EXPECT_FALSE(search.bAskPassword) << "the search asks nothing";
    const tagSitCheck locked = Sit(0, 0);
    EXPECT_FALSE(locked.bAllowed);
    EXPECT_TRUE(locked.bAskPassword);
    EXPECT_EQ(locked.strMessage, "");

    // `bLockPassed` skips only the lock. A taken chair, the game rules and a pending request still
    // refuse, as the following checks show. `player_nick[ player ]` is the name and nickname that
    // `TestUser(20)` gives.
    room.bLockPassed = true;
    EXPECT_TRUE(Sit(0, 0).bAllowed);
    EXPECT_FALSE(Sit(0, 1).bAllowed) << "the chair taken meanwhile";
    room.Rules.bWithMember = true;
    EXPECT_EQ(Sit(0, 0).strMessage, "你设置了不与非会员的玩家游戏，此桌有非会员的玩家 player_nick[ player ] ！")
        << "the rules still apply past the lock";
    room.Rules.bWithMember = false;
    room.bRequestPending = true;
    EXPECT_EQ(Sit(0, 0).strMessage, kTextRequestPending);

    room.bLockPassed = room.bRequestPending = false;
    // Manager right 4 passes the lock even though `bLockPassed` is false.
    me.dwManagerRight = 4;
    EXPECT_TRUE(Sit(0, 0).bAllowed) << "a manager passes a lock";
}

// The same fixture and room, used for the searches.
class SeatSearch : public SitDown {};

TEST_F(SeatSearch, SkipsTablesItCannotUse)
{
    // Table 0 full, 1 playing, 2 locked, 3 with a player the rules refuse,
    // 4 with one player, 5 empty.
    tables.Fill(0, 100);
    tables.Seat(1, 0, TestUser(110));
    tables.SetTablePlaying(1, true);
    tables.Seat(2, 0, TestUser(111));
    tables.SetTableLocked(2, true);
    tagRoomUserRecord stranger = TestUser(112);
    stranger.cbRelation = 2;
    tables.Seat(3, 0, stranger);
    tables.Seat(4, 1, TestUser(113));
    // This is the rule that makes table 3's disliked player refuse the local user.
    room.Rules.bLimitDetest = true;

    struct {
        const char* name;
        tagSeatSearch search;
        WORD table, chair;
    } cases[] = {
        {"partly free", {0, 0, 0, 1, 0, 0}, 4, 3},
        {"all free", {0, 0, 1, 0, 0, 0}, 5, 3},
        {"one free: none", {1, 0, 0, 0, 0, 0}, 0xFFFF, 0xFFFF},
        {"from table 5, round", {0, 0, 0, 1, 0, 5}, 4, 3},
    };
    // In these cases the chair found is the highest free one: table 4 has chairs 0, 2 and 3 free
    // and gives 3, and the empty table 5 gives 3. A failed search reports 0xFFFF for both table
    // and chair. Starting at table 5, the search goes round past 5 and back to 4.
    for (auto& c : cases) {
        EXPECT_EQ(FindFreeSeat(room, tables, c.search), c.table != 0xFFFF) << c.name;
        EXPECT_EQ(c.search.wFoundTable, c.table) << c.name;
        EXPECT_EQ(c.search.wFoundChair, c.chair) << c.name;
    }
    // With manager right 1, the locked table 2 (one player, three chairs free) comes before table
    // 4. The fifth search value set to 1 skips it again.
    me.dwManagerRight = 1;
    tagSeatSearch unlocked{0, 0, 0, 1, 0, 0};
    FindFreeSeat(room, tables, unlocked);
    EXPECT_EQ(unlocked.wFoundTable, 2) << "a manager may use the locked table when locks are not skipped";
    tagSeatSearch skipping{0, 0, 0, 1, 1, 0};
    FindFreeSeat(room, tables, skipping);
    EXPECT_EQ(skipping.wFoundTable, 4);
}

TEST_F(SeatSearch, QuickJoinStartsAfterTheLastFoundTableAndWrapsAt16Bits)
{
    // Each table holds one player at chair 0, and table 1 is full. So every table but 1 has room.
    for (WORD table = 0; table < 6; ++table) tables.Seat(table, 0, TestUser(200 + table));
    tables.Fill(1, 300);
    WORD find = 0xFFFF;  // none yet: 0xFFFF + 1 is table 0
    tagQuickJoin join = QuickJoin(room, tables, find);
    EXPECT_TRUE(join.bFound);
    EXPECT_EQ(join.wTableID, 0);
    EXPECT_EQ(find, 0);
    // `find` now holds 0, so this search starts at 1. Table 1 is full, which makes table 2 the
    // next with room.
    join = QuickJoin(room, tables, find);
    EXPECT_EQ(join.wTableID, 2) << "the next table after 0 that has room";

    // Nothing for the first search (only empty tables have room): the second
    // starts at table 0 after the failed one, not where the first began.
    CSeatTables split(4, 4);
    split.Fill(1, 400);
    split.Fill(3, 500);
    // Starting after table 1, the search looks at table 2. The found table is written back into
    // `find`.
    find = 1;
    join = QuickJoin(room, split, find);
    EXPECT_TRUE(join.bFound) << "an empty table is found only by the second search";
    EXPECT_EQ(join.wTableID, 0);
    EXPECT_EQ(join.wChairID, 3);
    EXPECT_EQ(find, 0);
    split.Fill(0, 600);
    split.Fill(2, 700);
    // With every table full, the search fails and `find` goes back to 0xFFFF. The next quick join
    // then starts at table 0 again.
    join = QuickJoin(room, split, find);
    EXPECT_FALSE(join.bFound);
    EXPECT_EQ(find, 0xFFFF);
    EXPECT_EQ(join.strMessage, kTextNoTableFound);
}

TEST_F(SeatSearch, QuickJoinRefusals)
{
    // The refusals are checked in order: a pending request first, then the local user playing,
    // then the room's service status.
    WORD find = 0xFFFF;
    room.bRequestPending = true;
    EXPECT_EQ(QuickJoin(room, tables, find).strMessage, kTextRequestPending);
    room.bRequestPending = false;
    me.cbUserStatus = 5;
    EXPECT_EQ(QuickJoin(room, tables, find).strMessage, kTextQuickJoinPlaying);
    // Status 1 on the local user is not the playing status, so only the room's status 6 can refuse
    // here, and it does so without text.
    me.cbUserStatus = 1;
    room.nServiceStatus = 6;
    tagQuickJoin join = QuickJoin(room, tables, find);
    EXPECT_FALSE(join.bFound);
    EXPECT_EQ(join.strMessage, "") << "nothing outside the room's service";
}

}  // namespace

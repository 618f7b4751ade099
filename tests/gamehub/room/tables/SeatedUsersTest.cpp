// The grid's chairs by user, and the seat search in a room whose tables
// declare more chairs than a table keeps.
#include "SeatSearch.h"
#include "SeatTables.h"
#include "SeatedUsers.h"
#include "UserItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Seats(std::vector<tagChairSeat> seats)
{
    std::vector<std::string> texts;
    for (const tagChairSeat& seat : seats) texts.push_back(std::to_string(seat.wTableID) + "/" + std::to_string(seat.wChairID));
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(SeatedUsers, AUsersChairsAreTheOnesThatShowHimNow)
{
    CUserItem a, b;
    IUserItem *ua = &a, *ub = &b;
    CSeatedUsers seated;
    seated.Seat(3, 1, nullptr, ua);
    seated.Seat(65535, 7, nullptr, ua);
    seated.Seat(4, 0, nullptr, ua);
    seated.Seat(4, 0, ua, ub);      // b took the chair over
    seated.Seat(3, 1, ua, ua);      // the same user again: nothing changes
    seated.Seat(9, 2, nullptr, ub);
    seated.Seat(9, 2, ub, nullptr);  // cleared
    EXPECT_EQ(seated.GetUserCount(), 2u);
    EXPECT_EQ(Seats(seated.Take(ua)), (std::vector<std::string>{"3/1", "65535/7"}));
    EXPECT_TRUE(seated.Take(ua).empty()) << "taken once";
    EXPECT_EQ(Seats(seated.Take(ub)), (std::vector<std::string>{"4/0"}));
    EXPECT_EQ(seated.GetUserCount(), 0u);

    seated.Seat(1, 1, nullptr, ua);
    seated.Clear();
    EXPECT_TRUE(seated.Take(ua).empty());
}

TEST(SeatedUsers, ASeatSearchCountsTheChairsATableKeeps)
{
    // The room declares 65,535 chairs a table; a table keeps eight, so an
    // empty table is one with its eight chairs free.
    CSeatTables tables(3, 65535);
    tables.Seat(0, 0, TestUser(10));
    tables.Seat(1, 2, TestUser(11));
    tagRoomUserRecord me = TestUser(1, "me");
    tagSitCheckRoom room;
    room.nServiceStatus = 5;
    room.pLocalUser = &me;
    tagSeatSearch empty{0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(FindFreeSeat(room, tables, empty));
    EXPECT_EQ(empty.wFoundTable, 2);
    EXPECT_EQ(empty.wFoundChair, 7);
    tagSeatSearch partly{0, 0, 0, 1, 0, 1};
    EXPECT_TRUE(FindFreeSeat(room, tables, partly));
    EXPECT_EQ(partly.wFoundTable, 1);
}

}  // namespace

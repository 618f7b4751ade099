// Where a new user's row goes in the user list: by group and bucket, with
// the list's exceptions, and the same from the kept counts as from counting
// the rows one by one.
#include "RoomTestUsers.h"
#include "UserListOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Context puts these in every list context as the logged-on user's id and club id, and rows with
// kClub as their club count as club members.
constexpr DWORD kMe = 1, kClub = 50;
// Rights values with only bit 27 or only bit 26 set, used to put rows in the bit-27 and bit-26
// buckets.
constexpr DWORD kBit27 = 0x08000000, kBit26 = 0x04000000;

tagUserListContext Context()
{
    tagUserListContext context;
    context.dwLocalUserID = kMe;
    context.dwLocalClubID = kClub;
    return context;
}

// Arguments in order: id, relation (the sample marks 1 as friend and 2 as disliked), club id,
// special rank, rights and sign id.
tagRoomUserRecord Row(DWORD id, BYTE relation, DWORD club, BYTE special, DWORD right, WORD sign)
{
    return RankedUser(id, relation, club, special, right, sign);
}

// The list's rule counted straight over the rows, as it reads.
int CountedPosition(const std::vector<const tagRoomUserRecord*>& rows, const tagRoomUserRecord& user,
                    const tagUserListContext& context)
{
    using O = CUserListOrder;
    // Each row is classified afresh against the context, so the count reflects the records as they
    // are now.
    auto classOf = [&](const tagRoomUserRecord& r) { return O::Classify(r, context); };
    O::tagRowClass own = classOf(user);
    int count = int(rows.size());
    // The logged-on user always goes to the top, and a disliked user goes to the very end.
    if (own.bLocal) return 0;
    if (own.cbGroup == O::GROUP_DETEST) return count;
    auto countRows = [&](auto&& match) {
        int n = 0;
        for (const tagRoomUserRecord* r : rows) {
            O::tagRowClass c = classOf(*r);
            if (!c.bLocal && match(c, *r)) ++n;
        }
        return n;
    };
    // A plain row of the other group goes right before the disliked rows, so only those are
    // counted back from the end; in the 17-row sample with two disliked rows, it lands at 15.
    if (own.cbBucket == O::BUCKET_PLAIN && own.cbGroup == O::GROUP_OTHER)
        return count - countRows([](const O::tagRowClass& c, auto&) { return c.cbGroup == O::GROUP_DETEST; });
    // Otherwise start at 1, below the logged-on user's row, and skip every row whose group sorts
    // earlier; rows classified as local are never counted.
    int position = 1 + countRows([&](const O::tagRowClass& c, auto&) { return c.cbGroup < own.cbGroup; });
    auto inGroup = [&](const O::tagRowClass& c, const tagRoomUserRecord& r) {
        // The club group is matched by club id rather than by class, so a friend or disliked user
        // in the local club still counts among the club rows.
        return own.cbGroup == O::GROUP_CLUB ? context.IsClubMember(r) : c.cbGroup == own.cbGroup;
    };
    return position + countRows([&](const O::tagRowClass& c, const tagRoomUserRecord& r) {
        if (!inGroup(c, r)) return false;
        switch (own.cbBucket) {
        // A sign row goes after every row of a lower bucket and after sign rows with a smaller
        // sign id, so an equal sign puts the new row first; club sign 6 passes bit-27 row 30 and
        // sign-5 row 31, for 1 + 2 + 2.
        case O::BUCKET_SIGN:
            return c.cbBucket < O::BUCKET_SIGN || (c.cbBucket == O::BUCKET_SIGN && c.wSignID < own.wSignID);
        // A first-bit-26 row skips only special, first-bit-27 and first-bit-26 rows, so it lands
        // before any other-bit-27 rows even though those sort earlier.
        case O::BUCKET_FIRST_BIT26:
            return c.cbBucket == O::BUCKET_SPECIAL || c.cbBucket == O::BUCKET_FIRST_BIT27 ||
                   c.cbBucket == O::BUCKET_FIRST_BIT26;
        // The remaining buckets go after every row whose bucket is the same or earlier.
        default: return c.cbBucket <= own.cbBucket;
        }
    });
}

// A small list: the logged-on user, two friends, club members (one of them
// a friend, one disliked), others of every bucket, disliked users.
std::vector<tagRoomUserRecord> SampleRows()
{
    return {
        Row(kMe, 0, kClub, 0, 0, 0),
        Row(20, 1, 0, 1, 0, 0),         // friend, special
        Row(21, 1, kClub, 0, 0, 0),     // friend in the club
        Row(30, 0, kClub, 0, kBit27, 3),
        Row(31, 0, kClub, 0, 0, 5),
        Row(32, 2, kClub, 0, 0, 0),     // disliked club member
        Row(40, 0, 0, 2, 0, 0),         // special
        Row(41, 0, 0, 0, kBit27, 101),  // first bit 27
        Row(42, 0, 0, 0, kBit27, 9),    // other bit 27
        Row(43, 0, 0, 0, kBit26, 96),   // first bit 26
        Row(44, 0, 0, 0, kBit26, 0),    // other bit 26
        Row(45, 0, 0, 0, 0, 4),
        Row(46, 0, 0, 0, 0, 4),
        Row(47, 0, 0, 0, 0, 7),
        Row(48, 0, 0, 0, 0, 0),
        Row(50, 2, 0, 0, 0, 0),
        Row(51, 2, 0, 0, kBit27, 3),
    };
}

TEST(UserListOrder, PositionOfEveryGroupAndBucket)
{
    tagUserListContext context = Context();
    CUserListOrder order;
    std::vector<tagRoomUserRecord> rows = SampleRows();
    // Every sample row is counted under its own address as key, the logged-on user's row included.
    for (const auto& row : rows) order.CountRow(&row, row, context);
    const int count = int(rows.size());  // 17: friends 2, club 3 (first fit), others 9, disliked 2
    struct Case {
        const char* what;
        tagRoomUserRecord user;
        int position;
    } cases[] = {
        {"the logged-on user", Row(kMe, 1, 0, 0, 0, 0), 0},
        {"friend, special: after the special friend", Row(60, 1, 0, 3, 0, 0), 2},
        {"friend, plain: end of the friends", Row(60, 1, 0, 0, 0, 0), 3},
        // The club counted by its id: friend 21 and disliked 32 are club rows too.
        {"club, first bit 27", Row(60, 0, kClub, 0, kBit27, 101), 1 + 2 + 1},
        {"club, sign 5: start of its sign bucket", Row(60, 0, kClub, 0, 0, 5), 1 + 2 + 1},
        {"club, sign 6: after the sign 5", Row(60, 0, kClub, 0, 0, 6), 1 + 2 + 2},
        {"club, plain: every club row by id", Row(60, 0, kClub, 0, 0, 0), 1 + 2 + 4},
        {"other, special", Row(60, 0, 0, 1, 0, 0), 1 + 2 + 3 + 1},
        {"other, first bit 27", Row(60, 0, 0, 0, kBit27, 3), 1 + 2 + 3 + 2},
        {"other, other bit 27", Row(60, 0, 0, 0, kBit27, 0), 1 + 2 + 3 + 3},
        {"other, first bit 26: not after the other bit 27", Row(60, 0, 0, 0, kBit26, 96), 1 + 2 + 3 + 3},
        {"other, other bit 26", Row(60, 0, 0, 0, kBit26, 1), 1 + 2 + 3 + 5},
        {"other, sign 4: start of the sign 4 rows", Row(60, 0, 0, 0, 0, 4), 1 + 2 + 3 + 5},
        {"other, sign 5: between the signs 4 and 7", Row(60, 0, 0, 0, 0, 5), 1 + 2 + 3 + 7},
        {"other, sign 300", Row(60, 0, 0, 0, 0, 300), 1 + 2 + 3 + 8},
        {"other, sign 65535", Row(60, 0, 0, 0, 0, 65535), 1 + 2 + 3 + 8},
        {"other, plain: before the disliked", Row(60, 0, 0, 0, 0, 0), count - 2},
        {"disliked: end of the list", Row(60, 2, 0, 1, 0, 0), count},
        {"disliked club member is a club member", Row(60, 2, kClub, 0, 0, 0), 1 + 2 + 4},
    };
    // The same rows, as pointers, feed the straight count, and each case must agree with both the
    // kept counts and that count.
    std::vector<const tagRoomUserRecord*> seen;
    for (const auto& row : rows) seen.push_back(&row);
    for (const Case& c : cases) {
        EXPECT_EQ(order.InsertPosition(c.user, context, count), c.position) << c.what;
        EXPECT_EQ(CountedPosition(seen, c.user, context), c.position) << c.what;
    }
}

TEST(UserListOrder, WithoutAClubTheClubIdsMeanNothing)
{
    tagUserListContext context = Context();
    // Club id 0 means no club: a plain user then lands at the end, and a special one right after
    // the logged-on user.
    context.dwLocalClubID = 0;
    CUserListOrder order;
    std::vector<tagRoomUserRecord> rows = {Row(kMe, 0, 0, 0, 0, 0), Row(2, 0, 0, 0, 0, 0), Row(3, 0, 0, 0, 0, 0)};
    for (const auto& row : rows) order.CountRow(&row, row, context);
    EXPECT_EQ(order.InsertPosition(Row(9, 0, 0, 0, 0, 0), context, 3), 3);
    EXPECT_EQ(order.InsertPosition(Row(9, 0, 0, 1, 0, 0), context, 3), 1);
}

// Arrivals, updates (relation, sign, rights, rank), departures and sorts at
// random: every arrival's position from the kept counts equals the count
// over the rows as the list last saw them.
TEST(UserListOrder, KeptCountsFollowEveryChange)
{
    tagUserListContext context = Context();
    // A fixed seed makes every run take the same sequence of actions.
    std::mt19937 random(20240601);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto randomUser = [&](DWORD id) {
        // Signs repeat and include 0, 255, 256 and 65535 and the sample's 96 and 101; rights mix
        // bits 27 and 26, both together, and a bit that is neither.
        static const WORD kSigns[] = {0, 0, 0, 3, 4, 96, 101, 7, 255, 256, 300, 65535};
        static const DWORD kRights[] = {0, 0, 0, kBit27, kBit26, kBit27 | kBit26, 0x40000000};
        // Relation is 0 to 2; one user in four is in the local club and the rest get club 0, 1 or
        // 2; one in six is special with a rank from 1 to 3.
        return Row(id, BYTE(pick(3)), pick(4) == 0 ? kClub : DWORD(pick(3)), BYTE(pick(6) == 0 ? 1 + pick(3) : 0),
                   kRights[pick(7)], kSigns[pick(12)]);
    };
    CUserListOrder order;
    std::vector<std::unique_ptr<tagRoomUserRecord>> rows;  // in row order; each row's key is its record
    DWORD nextId = 2;
    int checked = 0;
    for (int step = 0; step < 4000; ++step) {
        int action = pick(10);
        // Half the steps add a user, and any step adds while fewer than three rows exist, so
        // updates and removals always have rows to pick.
        if (action < 5 || rows.size() < 3) {
            // One arrival in forty reuses the logged-on user's id, so several rows may classify as
            // local.
            auto user = std::make_unique<tagRoomUserRecord>(pick(40) == 0 ? Row(kMe, 0, kClub, 0, 0, 0) : randomUser(nextId++));
            std::vector<const tagRoomUserRecord*> seen;
            for (const auto& row : rows) seen.push_back(row.get());
            // The position is taken before the new row is counted, against the rows as they stand.
            int position = order.InsertPosition(*user, context, int(rows.size()));
            ASSERT_EQ(position, CountedPosition(seen, *user, context)) << "step " << step;
            ++checked;
            // With no local row present, the position can point past the end (a special user added
            // to an empty list gets 1), so it is clamped before the insert.
            position = std::min(position, int(rows.size()));
            order.CountRow(user.get(), *user, context);
            rows.insert(rows.begin() + position, std::move(user));
        } else if (action < 8) {
            // An update rewrites a row in place with the same id and counts it again under the
            // same key, so the kept counts must replace the row's old class rather than add
            // another.
            tagRoomUserRecord& row = *rows[size_t(pick(int(rows.size())))];
            DWORD id = row.dwUserID;
            row = randomUser(id);
            order.CountRow(&row, row, context);
        } else if (action < 9) {
            size_t at = size_t(pick(int(rows.size())));
            // The row is uncounted before it is erased, since erasing frees the record its key
            // points to.
            order.UncountRow(rows[at].get());
            rows.erase(rows.begin() + long(at));
        } else {
            // Shuffling changes no record, so the kept counts must not depend on row order.
            std::shuffle(rows.begin(), rows.end(), random);
        }
        // Counting an existing key again must not add to the row count.
        ASSERT_EQ(order.GetRowCount(), int(rows.size()));
    }
    // About half of the 4000 steps are arrivals, so this confirms the comparison really ran many
    // times.
    EXPECT_GT(checked, 1500);
}

}  // namespace

namespace {

// A column sort's ranks order every pair of rows as the list's comparison
// does, for every column and both directions, over users who differ in
// every field the comparison reads and who often tie.
TEST(UserSortRanks, OrderEveryPairAsTheComparisonDoes)
{
    std::mt19937 random(5);
    auto pick = [&](int count) { return int(random() % unsigned(count)); };
    std::vector<tagRoomUserRecord> users;
    for (DWORD id = 1; id <= 120; ++id) {
        const DWORD rights[] = {0, kBit27, kBit26};
        const DWORD clubs[] = {0, kClub, 7};
        // Every 40th user has the logged-on id and the rest draw ids from 100 to 159, so ids,
        // names, ranks and other fields often tie.
        tagRoomUserRecord user = Row(id % 40 == 0 ? kMe : 100 + DWORD(pick(60)), BYTE(pick(4)), clubs[pick(3)],
                                     BYTE(pick(3)), rights[pick(3)], WORD(pick(4)));
        std::snprintf(user.szName, sizeof(user.szName), "%c%c", 'a' + pick(3), 'a' + pick(3));
        std::snprintf(user.szNickname, sizeof(user.szNickname), "n%d", pick(4));
        std::memset(user.szText400, 'x', sizeof(user.szText400));  // a field without its NUL
        // One of the first 32 bytes then varies, so rows differ inside an unterminated field.
        user.szText400[pick(32)] = char('a' + pick(3));
        user.cbMemberLevel = BYTE(pick(3));
        user.wTableID = WORD(pick(3) == 0 ? 0xFFFF : pick(5));
        user.lWinCount = pick(4) - 1;
        user.lLostCount = pick(4);
        user.lDrawCount = pick(3);
        user.lFleeCount = pick(3);
        // Scores are -2 to 2 times 2 to the 33rd, values that need more than 32 bits.
        user.lScore = std::int64_t(pick(5) - 2) << 33;
        user.dwExtraValue1 = DWORD(pick(3)) * 0x80000000u;
        user.dwExtraValue3 = DWORD(pick(3));
        // Status mixes a low value from 0 to 2 with bit 5.
        user.cbUserStatus = BYTE(pick(3) | (pick(2) << 5));
        user.wFaceID = WORD(pick(3));
        users.push_back(user);
    }
    std::vector<CUserSortRanks::Row> rows;
    // Each row pairs the record's address, as its key, with the record itself.
    for (const tagRoomUserRecord& user : users) rows.emplace_back(&user, &user);
    // The second context has local club 0, so each column is also checked without a club.
    const tagUserListContext contexts[] = {Context(), tagUserListContext{kMe, 0, 0, nullptr}};
    const WORD columns[] = {1,   2,   3,   100, 300, 301, 302, 303, 304, 305, 306, 307, 308,  309,
                            310, 311, 312, 400, 401, 999, 2000, 2001, 2002, 2003};
    // Only the sign of each comparison is compared, since the two may return different magnitudes.
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const tagUserListContext& context : contexts) {
        for (WORD column : columns) {
            for (bool ascending : {false, true}) {
                SCOPED_TRACE(testing::Message() << "column " << column << (ascending ? " ascending" : " descending")
                                                << " club " << context.dwLocalClubID);
                CUserSortRanks ranks;
                // Ranks are built once per column and direction; then every ordered pair of the
                // 120 users, each user with itself included, must match the direct comparison.
                ranks.Build(rows, ascending, column, context);
                int wrong = 0;
                for (const tagRoomUserRecord& p : users)
                    for (const tagRoomUserRecord& q : users)
                        wrong += sign(ranks.Compare(&p, &q)) != sign(CompareUserRows(p, q, ascending, column, context));
                EXPECT_EQ(wrong, 0);
            }
        }
    }
    // A row that was not ranked ties with every row.
    CUserSortRanks ranks;
    ranks.Build(rows, true, 1, Context());
    // A record not among the ranked rows compares equal to any row, and after Clear every pair
    // does.
    const tagRoomUserRecord stranger = TestUser(3);
    EXPECT_EQ(ranks.Compare(&stranger, &users[0]), 0);
    ranks.Clear();
    EXPECT_EQ(ranks.Compare(&users[0], &users[1]), 0);
}

}  // namespace

// What the user list shows of a user: cell texts and rates, icons, the tip,
// the row colours, a column sort's order and type-ahead.
#include "FakeRankTier.h"
#include "FramekitInterface.h"
#include "RoomTestUsers.h"
#include "UserListCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The default context has no rank tier component, which leaves the level column empty.
std::string Cell(const tagRoomUserRecord& user, WORD dataId, const tagUserListContext& context = {})
{
    char text[kCellTextSize];
    FormatUserCell(user, dataId, context, text, sizeof(text));
    return text;
}

// 3 wins, 1 loss and no draws or flees give 4 games, so the win rate is 3/4 = 75.00% and the loss
// rate 25.00%; the score needs more than 32 bits, and dwExtraValue1 of 0xFFFFFFFF shows as -1.
tagRoomUserRecord ScoredUser()
{
    tagRoomUserRecord user = TestUser(123456, "alice");
    user.wTableID = 4;
    user.lWinCount = 3;
    user.lLostCount = 1;
    user.lDrawCount = 0;
    user.lFleeCount = 0;
    user.lScore = -12345678901234LL;
    user.lSecondScore = 42;
    user.dwExtraValue1 = 0xFFFFFFFF;
    user.dwExtraValue2 = 17;
    user.dwExtraValue3 = 8;
    std::snprintf(user.szText400, sizeof(user.szText400), "四百");
    std::snprintf(user.szText401, sizeof(user.szText401), "401");
    return user;
}

TEST(UserListCells, TextOfEveryServerColumn)
{
    tagRoomUserRecord user = ScoredUser();
    CFakeRankTier level;
    tagUserListContext context;
    context.wServerType = 2;
    // The fake tier's text carries the score and the server type, as the expected level cell
    // shows.
    context.pRankTier = &level;
    struct Case {
        WORD id;
        const char* text;
    } cases[] = {
        {1, "123456"}, {2, "alice"}, {3, "alice_nick"}, {100, "  5"}, {300, "3"}, {301, "1"}, {302, "0"},
        {303, "0"}, {304, "75.00%"}, {305, "25.00%"}, {306, "0.00%"}, {307, "0.00%"},
        {308, "-12345678901234"}, {309, "-1"}, {310, "4"}, {311, "8"}, {312, "level-12345678901234/2"},
        {400, "四百"}, {401, "401"}, {7, ""}, {2002, ""},
    };
    // Table 4 shows as "  5", one-based and padded to three characters; 310 shows the sum of the
    // four counts, and ids 7 and 2002 have no text.
    for (const Case& c : cases) EXPECT_EQ(Cell(user, c.id, context), c.text) << "data id " << c.id;
    // Without a level component the level column is empty; at no table the table column too.
    user.wTableID = 0xFFFF;
    EXPECT_EQ(Cell(user, 312), "");
    EXPECT_EQ(Cell(user, 100), "");
}

TEST(UserListCells, RatesOfNoGamesAndOfNegativePlayCounts)
{
    char text[32];
    struct Case {
        int count, games;
        const char* text;
    } cases[] = {
        {0, 10, "0.00%"}, {1, 3, "33.33%"}, {1, 0, "0.00%"}, {5, -3, "0.00%"}, {1, 100000000, ""},
        {2, 2, "100.00%"}, {-4, 10, "0.00%"},
    };
    // Zero or negative games, or a negative count, give 0.00%; otherwise two decimals, e.g. 1/3
    // gives 33.33%.
    for (const Case& c : cases) {
        FormatRate(c.count, c.games, text, sizeof(text));
        EXPECT_STREQ(text, c.text) << c.count << "/" << c.games;
    }
    // A play count that sums to 0 from the server's values shows no division.
    tagRoomUserRecord user = TestUser(1);
    // 5 wins and -5 losses sum to 0 games, and the cell shows 0.00% instead of dividing by zero.
    user.lWinCount = 5;
    user.lLostCount = -5;
    EXPECT_EQ(Cell(user, 304), "0.00%");
}

TEST(UserListCells, MatchListCellsAreShortNumbers)
{
    tagRoomUserRecord user = ScoredUser();
    char text[kCellTextSize];
    struct Case {
        WORD id;
        const char* text;
    } cases[] = {{1, "比赛选手"}, {2, "-1"}, {3, "-12345678901234"}, {4, "42"}, {5, "17"},
                 {10, "3"}, {11, "1"}, {12, "0"}, {13, "0"}, {308, ""}};
    for (const Case& c : cases) {
        // The match list uses its own ids: 1 is fixed text, 2 to 5 are numbers from the record, 10
        // to 13 are the four counts, and an id of the main list such as 308 is empty.
        FormatMatchCell(user, c.id, text, sizeof(text));
        EXPECT_STREQ(text, c.text) << "data id " << c.id;
    }
}

TEST(UserListCells, NamesAreReadWithinTheirFields)
{
    tagRoomUserRecord user = TestUser(1);
    // With no terminator the cell reads exactly the 32 bytes of the field.
    std::memset(user.szName, 'N', sizeof(user.szName));  // no terminator
    std::memset(user.szNickname, 'K', sizeof(user.szNickname));
    EXPECT_EQ(Cell(user, 2), std::string(32, 'N'));
    EXPECT_EQ(Cell(user, 3), std::string(32, 'K'));
}

TEST(UserListCells, IconIndexes)
{
    tagRoomUserRecord user = TestUser(1);
    struct Case {
        WORD sign;
        BYTE level, status;
        WORD face;
        int signIcon, levelIcon, statusIcon, faceIcon;
    } cases[] = {
        {0, 0, 0, 0, -1, -1, 0, 0},     // status 0 shows as status 1
        {1, 1, 1, 1, 0, 0, 0, 0},
        {6, 3, 0x25, 18, 5, 2, 4, 17},  // the status's low four bits
        {300, 9, 7, 40, 299, 8, 6, 20}, // past the 20 face pictures: clamped to their count
    };
    // Sign and level icons are the value minus one, -1 for 0; status uses its low four bits minus
    // one with 0 taken as 1, e.g. 0x25 gives 5 and icon 4; faces are 0 for 0 and 1, and anything
    // past the picture count gives the count, so 40 gives 20.
    for (const Case& c : cases) {
        user.wSignID = c.sign;
        user.cbMemberLevel = c.level;
        user.cbUserStatus = c.status;
        user.wFaceID = c.face;
        EXPECT_EQ(UserIconIndex(user, DTP_USER_SIGN, 20), c.signIcon);
        EXPECT_EQ(UserIconIndex(user, DTP_MEMBER_LEVEL, 20), c.levelIcon);
        EXPECT_EQ(UserIconIndex(user, DTP_USER_STATUS, 20), c.statusIcon);
        EXPECT_EQ(UserIconIndex(user, DTP_USER_FACE, 20), c.faceIcon);
    }
    // A column without icons gives -1.
    EXPECT_EQ(UserIconIndex(user, DTP_USER_ID, 20), -1);
}

TEST(UserListCells, TipListsTheUserAndIsCutToItsBuffer)
{
    tagRoomUserRecord user = TestUser(77, "bob");
    user.wSignID = 3;
    user.wFaceID = 12;
    user.dwClubID = 9;
    user.cbUserStatus = 5;
    user.cbRelation = 1;
    user.cbMemberFlag = 1;
    user.cbMemberLevel = 4;
    user.dwMemberDays = 30;
    user.dwManagerRight = 2;
    user.dwUserRight = 0x08000000;
    char tip[kTipTextSize];
    // The tip shows status 5 as text and the user right in decimal, 0x08000000 being 134217728.
    FormatUserTip(user, 6, tip, sizeof(tip));
    EXPECT_STREQ(tip, "用户：bob[77]\n昵称：bob_nick\n标志：3\n头像：12\n社团：9\n状态：游戏状态\n好友关系：1\n"
                      "是否会员：1\n会员等级：4\n会员天数：30\n管理权限：2\n用户权限：134217728\n列表位置：6");

    // A tip buffer shorter than the tip: cut between two characters.
    char small[10];
    // A 10-byte buffer keeps only what fits whole, cut before a character that would be split.
    FormatUserTip(user, 6, small, sizeof(small));
    EXPECT_STREQ(small, "用户：bob");
    // Unterminated names fill the tip to its 511 characters at most.
    std::memset(user.szName, 'x', sizeof(user.szName));
    std::memset(user.szNickname, 'y', sizeof(user.szNickname));
    // The return value is the tip's length; unterminated names are read as their full 32 bytes.
    EXPECT_GT(FormatUserTip(user, 6, tip, sizeof(tip)), 64u);
    EXPECT_NE(std::string(tip).find(std::string(32, 'x') + "[77]"), std::string::npos);
    EXPECT_LE(std::strlen(tip), 511u);
}

// Sorted by the list's comparison.
std::vector<DWORD> Sorted(std::vector<tagRoomUserRecord> users, bool ascending, WORD dataId,
                          const tagUserListContext& context)
{
    // stable_sort keeps the input order of rows the comparison calls equal; a negative
    // CompareUserRows puts p first.
    std::stable_sort(users.begin(), users.end(), [&](const tagRoomUserRecord& p, const tagRoomUserRecord& q) {
        return CompareUserRows(p, q, ascending, dataId, context) < 0;
    });
    std::vector<DWORD> ids;
    for (const auto& user : users) ids.push_back(user.dwUserID);
    return ids;
}

// The groups hold in both directions: the logged-on user, friends, members of the local club,
// special rank 3 then 2, right bit 27, a sign, plain users, and last disliked users; only plain
// users follow the score direction.
TEST(UserListCells, GroupsComeBeforeTheColumnOrder)
{
    tagUserListContext context;
    context.dwLocalUserID = 1;
    context.dwLocalClubID = 50;
    auto user = [](DWORD id, BYTE relation, DWORD club, BYTE special, DWORD right, WORD sign, std::int64_t score) {
        tagRoomUserRecord u = RankedUser(id, relation, club, special, right, sign);
        u.lScore = score;
        return u;
    };
    std::vector<tagRoomUserRecord> users = {
        user(10, 2, 0, 0, 0, 0, 900),           // disliked: last
        user(11, 0, 0, 0, 0, 0, 800),           // plain other
        user(12, 0, 0, 0, 0, 4, 100),           // a sign before no sign
        user(13, 0, 0, 0, 0x08000000, 0, 50),   // bit 27 before the sign
        user(14, 0, 0, 2, 0, 0, 10),            // special rank 2
        user(15, 0, 0, 3, 0, 0, 5),             // special rank 3 first of the specials
        user(16, 0, 50, 0, 0, 0, 1),            // club member
        user(17, 1, 0, 0, 0, 0, 2),             // friend
        user(1, 0, 0, 0, 0, 0, 0),              // the logged-on user
        user(18, 0, 0, 0, 0, 0, 700),
    };
    std::vector<DWORD> expected = {1, 17, 16, 15, 14, 13, 12, 11, 18, 10};
    // Descending puts 11 (800) before 18 (700); ascending swaps only these two.
    EXPECT_EQ(Sorted(users, false, DTP_SCORE, context), expected);
    std::vector<DWORD> ascending = {1, 17, 16, 15, 14, 13, 12, 18, 11, 10};
    EXPECT_EQ(Sorted(users, true, DTP_SCORE, context), ascending);
}

TEST(UserListCells, EachColumnSortsItsValueBothWays)
{
    tagUserListContext context;
    // The pair is returned high first, so the ascending sort has to reorder it to pass.
    auto pair = [](auto set) {
        tagRoomUserRecord low = TestUser(1, "aaa"), high = TestUser(2, "bbb");
        set(low, 0);
        set(high, 1);
        return std::vector<tagRoomUserRecord>{high, low};
    };
    struct Case {
        WORD id;
        std::function<void(tagRoomUserRecord&, int)> set;
    } cases[] = {
        {1, [](tagRoomUserRecord& u, int i) { u.dwUserID = i ? 0x90000000 : 5; }},
        {2, [](tagRoomUserRecord& u, int i) { u.szName[0] = i ? 'z' : 'a'; }},
        {3, [](tagRoomUserRecord& u, int i) { u.szNickname[0] = char(i ? 0xC4 : 'A'); }},
        {100, [](tagRoomUserRecord& u, int i) { u.wTableID = WORD(i ? 9 : 2); }},
        {300, [](tagRoomUserRecord& u, int i) { u.lWinCount = i ? 9 : 1; }},
        {301, [](tagRoomUserRecord& u, int i) { u.lLostCount = i ? 9 : 1; }},
        {302, [](tagRoomUserRecord& u, int i) { u.lDrawCount = i ? 9 : 1; }},
        {303, [](tagRoomUserRecord& u, int i) { u.lFleeCount = i ? 9 : 1; }},
        {304, [](tagRoomUserRecord& u, int i) { u.lWinCount = i ? 3 : 1, u.lLostCount = 1; }},
        {307, [](tagRoomUserRecord& u, int i) { u.lFleeCount = i ? 2 : 1, u.lWinCount = 2; }},
        {308, [](tagRoomUserRecord& u, int i) { u.lScore = i ? 5000000000LL : -1; }},
        {312, [](tagRoomUserRecord& u, int i) { u.lScore = i ? 5000000000LL : -1; }},
        {309, [](tagRoomUserRecord& u, int i) { u.dwExtraValue1 = i ? 10 : 1; }},
        {310, [](tagRoomUserRecord& u, int i) { u.lDrawCount = i ? 7 : 1; }},
        {311, [](tagRoomUserRecord& u, int i) { u.dwExtraValue3 = i ? 10 : 1; }},
        {400, [](tagRoomUserRecord& u, int i) { u.szText400[0] = i ? 'q' : 'b'; }},
        {2000, [](tagRoomUserRecord& u, int i) { u.wSignID = WORD(i ? 6 : 2); }},
        {2001, [](tagRoomUserRecord& u, int i) { u.cbMemberLevel = BYTE(i ? 5 : 1); }},
        {2002, [](tagRoomUserRecord& u, int i) { u.cbUserStatus = BYTE(i ? 5 : 2); }},
        {2003, [](tagRoomUserRecord& u, int i) { u.wFaceID = WORD(i ? 30 : 2); }},
    };
    for (const Case& c : cases) {
        auto users = pair(c.set);
        DWORD low = users[1].dwUserID, high = users[0].dwUserID;
        EXPECT_EQ(Sorted(users, true, c.id, context), (std::vector<DWORD>{low, high})) << "data id " << c.id;
        EXPECT_EQ(Sorted(users, false, c.id, context), (std::vector<DWORD>{high, low})) << "data id " << c.id;
    }
    // Rates the list shows but does not sort by, and unknown ids, are equal.
    for (WORD id : {WORD(305), WORD(306), WORD(401), WORD(999)}) {
        tagRoomUserRecord a = TestUser(1), b = TestUser(2);
        a.lLostCount = 5;
        std::snprintf(a.szText401, sizeof(a.szText401), "zzz");
        EXPECT_EQ(CompareUserRows(a, b, true, id, context), 0) << id;
    }
}

TEST(UserListCells, NoSignOrLevelSortsLastEitherWay)
{
    tagUserListContext context;
    for (bool ascending : {true, false}) {
        std::vector<tagRoomUserRecord> users;
        for (WORD level : {WORD(0), WORD(3), WORD(1)}) {
            tagRoomUserRecord u = TestUser(10 + level);
            u.cbMemberLevel = BYTE(level);
            users.push_back(u);
        }
        // Level 0 is user 10 and stays last whichever way the column sorts.
        std::vector<DWORD> levels = Sorted(users, ascending, DTP_MEMBER_LEVEL, context);
        EXPECT_EQ(levels.back(), 10u) << ascending;
        for (auto& u : users) u.wSignID = WORD(u.cbMemberLevel), u.cbMemberLevel = 0;
        std::vector<DWORD> signs = Sorted(users, ascending, DTP_USER_SIGN, context);
        EXPECT_EQ(signs.back(), 10u) << ascending;
        // With signs 0, 3 and 1, ascending starts at user 11 (sign 1) and descending at user 13
        // (sign 3).
        EXPECT_EQ(signs.front(), ascending ? 11u : 13u);
        // Whatever the column: a user without a sign after one with a sign.
        EXPECT_EQ(Sorted(users, !ascending, DTP_USER_ID, context).back(), 10u);
    }
}

TEST(UserListCells, RowColoursFollowTheFirstRuleThatFits)
{
    tagListDisplay displays[6];
    // Six display entries with back 0x100+i and text 0x200+i, so a result shows which entry a rule
    // chose: 0 friend, 1 guest, 2 club, 3 sign, 5 disliked.
    for (int i = 0; i < 6; ++i) displays[i] = {1, 1, DWORD(0x100 + i), DWORD(0x200 + i)};
    tagUserListContext context;
    context.dwLocalUserID = 1;
    context.dwLocalClubID = 50;
    const DWORD back = 0xFFFFFF, text = 0x111111, red = 0x0000FF;
    struct Case {
        const char* what;
        DWORD id;
        BYTE relation, special;
        DWORD club, right;
        WORD sign;
        bool selected;
        tagRowColours colours;
    } cases[] = {
        {"selected", 9, 1, 0, 0, 0, 0, true, {0x93E9FF, 0, true}},
        {"selected special", 9, 0, 1, 0, 0, 0, true, {0x93E9FF, red, true}},
        {"selected bit 26", 9, 0, 0, 0, 0x04000000, 0, true, {0x93E9FF, red, true}},
        {"logged-on user", 1, 1, 0, 0, 0, 0, false, {0xFFA993, text, false}},
        {"friend", 9, 1, 1, 50, 0, 4, false, {0x100, 0x200, false}},
        {"disliked", 9, 2, 1, 50, 0, 4, false, {0x105, 0x205, false}},
        {"club member", 9, 0, 1, 50, 0, 4, false, {0x102, 0x202, false}},
        {"guest", 9, 0, 1, 0, 0x40000000, 4, false, {0x101, 0x201, false}},
        {"bit 30", 9, 0, 0, 0, 0x40000000, 4, false, {0xFCE49B, text, false}},
        {"sign", 9, 0, 0, 0, 0, 4, false, {0x103, 0x203, false}},
        {"sign and bit 27", 9, 0, 0, 0, 0x08000000, 4, false, {0x103, red, false}},
        {"plain", 9, 0, 0, 0, 0x08000000, 0, false, {back, text, false}},
    };
    // A selected row always gets back 0x93E9FF and a frame, with red text for a special rank or
    // bit 26; the logged-on user and bit 30 without special rank get fixed backs; a friend wins
    // over a club, a disliked user uses entry 5 even in the club, and a sign with bit 27 keeps
    // entry 3's back but turns the text red.
    for (const Case& c : cases) {
        tagRoomUserRecord user = TestUser(c.id);
        user.cbRelation = c.relation;
        user.cbSpecialRank = c.special;
        user.dwClubID = c.club;
        user.dwUserRight = c.right;
        user.wSignID = c.sign;
        // The plain case returns the caller's default back and text.
        tagRowColours got = UserRowColours(user, c.selected, context, displays, back, text);
        EXPECT_EQ(got.crBack, c.colours.crBack) << c.what;
        EXPECT_EQ(got.crText, c.colours.crText) << c.what;
        EXPECT_EQ(got.bFrame, c.colours.bFrame) << c.what;
    }
}

TEST(UserListCells, TypeAheadFindsTheNextRowAndWraps)
{
    // The search starts after the selected row, wraps to the top and ignores case; letters, digits
    // and '_' are searchable, while '-' and 0xD6 are not.
    std::vector<std::string> column = {"Anna", "bob", "alex", "_under", "Ben", "9lives", "中文"};
    auto text = [&](int row) { return std::string_view(column[size_t(row)]); };
    struct Case {
        int selected;
        unsigned ch;
        int row;
    } cases[] = {
        {-1, 'a', 2},  // no selection: row 0 counts as selected and is not tested
        {2, 'a', 0},   // wraps to the top
        {0, 'A', 2},   // regardless of case
        {1, 'b', 4},   {4, 'B', 1}, {0, '_', 3}, {0, '9', 5},
        {2, 'z', -1},  // none
        {0, '-', -1},  // not a type-ahead character
        {0, 0xD6, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(FindTypeAheadRow(int(column.size()), c.selected, c.ch, text), c.row)
        << c.selected << " " << char(c.ch);
    // A single row that is the selected one is never tested, so nothing is found.
    EXPECT_EQ(FindTypeAheadRow(1, 0, 'a', text), -1);  // the only row is the selected one
}

}  // namespace

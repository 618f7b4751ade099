// The user menu's entries for the local user and for others: which ids
// appear, in which order, with which texts and flags.
#include "UserMenuEntries.h"

#include "IUserManager.h"
#include "GameRate.h"
#include "IniFile.h"
#include "SignItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Single-bit room types written into the context's wServerType. The score room is the fixture's
// default; the bean and match rooms change the lines and entries checked below.
constexpr WORD kScoreRoom = 0x0001, kBeanRoom = 0x0002, kMatchRoom = 0x0004;

// Builds a zeroed record with the given id, table and status, and with names made from the id.
// User 2 therefore reads as name2 and nick2 in the expected texts. Every count, right and relation
// starts at zero.
tagRoomUserRecord User(DWORD id, WORD table, BYTE status)
{
    tagRoomUserRecord user{};
    user.dwUserID = id;
    user.wTableID = table;
    user.cbUserStatus = status;
    // snprintf bounds the write by the field's size and terminates it, so a long id cannot run
    // past the name fields.
    std::snprintf(user.szName, sizeof(user.szName), "name%lu", static_cast<unsigned long>(id));
    std::snprintf(user.szNickname, sizeof(user.szNickname), "nick%lu", static_cast<unsigned long>(id));
    return user;
}

// Two seated users, at tables 3 and 7, in a score room with a free chair; the menu is opened from
// the user list on the second user. The context holds pointers into this object, so a test can
// change local or other after construction and Build still reads the change. A copy of the fixture
// would keep pointing at the original's records.
struct tagMenuFixture {
    tagRoomUserRecord local = User(1, 3, US_SIT);
    tagRoomUserRecord other = User(2, 7, US_SIT);
    tagUserMenuContext context;

    // Wires the context to the two member records. This must happen in the constructor, after the
    // members exist.
    tagMenuFixture()
    {
        context.pLocalUser = &local;
        context.pMenuUser = &other;
        context.wServerType = kScoreRoom;
        context.Place = enMenuPlace::UserList;
        context.bTableHasFreeChair = true;
    }
    // Each call builds a fresh vector from the current context, so a test can change a field and
    // build again.
    std::vector<tagUserMenuEntry> Build() const { return BuildUserMenuEntries(context); }
};

// The command ids in order; 0 stands for separators, -1 for a sub-level head.
std::vector<long> Ids(const std::vector<tagUserMenuEntry>& entries)
{
    std::vector<long> ids;
    // & binds tighter than ?:, so the popup flag alone selects -1. That way a sub-level head
    // compares equal whatever its uID.
    for (const tagUserMenuEntry& entry : entries) ids.push_back(entry.dwFlags & USERMENU_POPUP ? -1 : long(entry.uID));
    return ids;
}

// Returns the first entry with that id, or nullptr. The pointer points into the vector passed in;
// calls on a temporary from Build are only read within the same full expression, while that
// temporary lives.
const tagUserMenuEntry* Find(const std::vector<tagUserMenuEntry>& entries, UINT id)
{
    for (const tagUserMenuEntry& entry : entries) {
        if (entry.uID == id) return &entry;
    }
    return nullptr;
}

TEST(UserMenuEntries, TheLocalUserGetsHisLinesActionsAndManagerEntries)
{
    tagMenuFixture menu;
    // The menu opens on the local user himself, which is the case that shows the history lines.
    menu.context.pMenuUser = &menu.local;
    menu.context.History = {"`hello", "`bye"};
    // With no manager right there are the user lines (1, then 2 to 7 between separators), a
    // sub-level head, and the two history lines at ids 33011 and 33012 in the given order.
    EXPECT_EQ(Ids(menu.Build()), (std::vector<long>{1, 0, 2, 3, 4, 5, 6, 7, 0, -1, 33011, 33012}));
    // 0x0400 is the bit the manager test below calls "no message" when it is missing. Setting it
    // adds a separator and 1175, 1181 and 1176.
    menu.local.dwManagerRight = 0x0400;
    EXPECT_EQ(Ids(menu.Build()), (std::vector<long>{1, 0, 2, 3, 4, 5, 6, 7, 0, -1, 33011, 33012, 0, 1175, 1181, 1176}));
    std::vector<tagUserMenuEntry> entries = menu.Build();
    // entries[11] is the second history line, 33012, kept one level below the head.
    EXPECT_EQ(entries[11].nDepth, 1);
    EXPECT_EQ(entries[11].strText, "`bye");
    EXPECT_EQ(entries.back().dwFlags, USERMENU_DISABLED);  // no room-option right
    // entries[13] is 1175, enabled by the 0x0400 right alone.
    EXPECT_EQ(entries[13].dwFlags, 0u);
}

TEST(UserMenuEntries, SeatEntriesFollowBothUsersTablesAndStates)
{
    // A standing user has no table. kInvalidTableID marks that here, and the local user's table
    // decides which seat entries appear.
    constexpr WORD none = kInvalidTableID;
    struct {
        const char* name;
        WORD localTable;
        BYTE localStatus;
        WORD table;
        BYTE status;
        bool freeChair;
        std::vector<long> seatIds;  // between the actions and 1125
    } const cases[] = {
        {"waiting at another table", 3, US_SIT, 7, US_READY, true, {1130, 1137, 1128}},
        {"waiting at a full table", 3, US_SIT, 7, US_SIT, false, {1130, 1128}},
        {"standing, local seated", 3, US_SIT, none, US_FREE, true, {1130}},
        {"playing at another table", 3, US_SIT, 7, US_PLAY, true, {1135, 1128}},
        {"watching another table", 3, US_READY, 7, US_LOOKON, true, {1130, 1135, 1128}},
        {"at the local table", 3, US_SIT, 3, US_SIT, true, {1128}},
        {"local user watching", 3, US_LOOKON, 7, US_SIT, true, {1137, 1128}},
        {"local user playing", 3, US_PLAY, none, US_FREE, true, {}},
        {"local user standing", none, US_FREE, 7, US_PLAY, true, {1135, 1128}},
    };
    // A fresh fixture per case, because the context points at that fixture's own records.
    // SCOPED_TRACE labels any failure with the case's name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tagMenuFixture menu;
        menu.local.wTableID = c.localTable;
        menu.local.cbUserStatus = c.localStatus;
        menu.other.wTableID = c.table;
        menu.other.cbUserStatus = c.status;
        menu.context.bTableHasFreeChair = c.freeChair;
        // Every case shares the same head and the same tail (1125, 1136, separator, 1132, 1133).
        // Only the seat ids between them vary: for example, a full table drops 1137 from the
        // waiting case, and a playing local user gets none at all.
        std::vector<long> expected{1, 0, 2, 3, 4, 5, 6, 7, 0, -1};
        expected.insert(expected.end(), c.seatIds.begin(), c.seatIds.end());
        expected.insert(expected.end(), {1125, 1136, 0, 1132, 1133});
        EXPECT_EQ(Ids(menu.Build()), expected);
    }
}

TEST(UserMenuEntries, SeatTextsAndWhereTheMenuOpens)
{
    tagMenuFixture menu;
    menu.other.cbUserStatus = US_PLAY;
    // The other user sits at wTableID 7, which the text shows as table 8, so the shown number is
    // the id plus one.
    EXPECT_EQ(Find(menu.Build(), 1135)->strText, "游戏中(第8桌)旁观此桌");
    EXPECT_EQ(Find(menu.Build(), 1128)->strText, "定位玩家:nick2[name2](第8桌)");
    menu.other.cbUserStatus = US_LOOKON;
    EXPECT_EQ(Find(menu.Build(), 1135)->strText, "旁观中(第8桌)旁观此桌");
    menu.other.cbUserStatus = US_READY;
    EXPECT_EQ(Find(menu.Build(), 1137)->strText, "等待中(第8桌)加入此桌");
    // From the table grid, the locate entry carries id 1129 instead of 1128 with the same text.
    // From elsewhere, neither id is built.
    menu.context.Place = enMenuPlace::TableGrid;
    EXPECT_EQ(Find(menu.Build(), 1128), nullptr);
    EXPECT_EQ(Find(menu.Build(), 1129)->strText, "定位玩家:nick2[name2](第8桌)");
    menu.context.Place = enMenuPlace::Elsewhere;
    EXPECT_EQ(Find(menu.Build(), 1128), nullptr);
    EXPECT_EQ(Find(menu.Build(), 1129), nullptr);
}

TEST(UserMenuEntries, UserLinesReadTheRecord)
{
    tagMenuFixture menu;
    menu.other.dwUserID = 1234567;
    // The score does not fit in 32 bits. The line shows it in full, so the value is not cut down
    // on its way into the text.
    menu.other.lScore = -5000000000LL;
    menu.other.dwExtraValue1 = 42;
    menu.other.lWinCount = 3;
    menu.other.lLostCount = 1;
    menu.other.lFleeCount = 0;
    std::strcpy(menu.other.szText400, "少林");
    std::vector<tagUserMenuEntry> entries = menu.Build();
    // The first line joins nickname, name and the numeric id.
    EXPECT_EQ(entries[0].strText, "nick2[name2],数字ID[1234567]");
    // With no sign name in the context, the sign line falls back to its default text, and it is
    // the only user line flagged as link text here.
    EXPECT_EQ(entries[2].strText, "标志:无");
    EXPECT_EQ(entries[2].dwFlags, USERMENU_LINKTEXT);
    EXPECT_EQ(entries[3].strText, "门派:少林");
    EXPECT_EQ(entries[4].strText, "积分:-5000000000");
    EXPECT_EQ(entries[5].strText, "魅力值:42");
    // The draw count is zero from User, so the rate is 3 of 3 + 1 + 0, which gives 75.00%.
    EXPECT_EQ(entries[6].strText, "赢:3 输:1 和:0 胜率:75.00%");
    EXPECT_EQ(entries[7].strText, "网速:1 断线:0.00% 逃率:0.00%");

    // A sign id together with a sign name shows that name. In a bean room, the score line keeps
    // the same number under another label.
    menu.other.wSignID = 4;
    menu.context.pszSignName = "红旗";
    menu.context.wServerType = kBeanRoom;
    // An emptied text field makes the line fall back to its default.
    menu.other.szText400[0] = '\0';
    entries = menu.Build();
    EXPECT_EQ(entries[2].strText, "标志:红旗");
    EXPECT_EQ(entries[3].strText, "门派:无门无派");
    EXPECT_EQ(entries[4].strText, "澄岚豆:-5000000000");
}

TEST(UserMenuEntries, RatesOfUsersWithoutGamesShowZero)
{
    struct {
        // The counts are signed 32-bit, so the cases can make them add up to zero or less.
        std::int32_t win, lost, draw, flee;
        const char* results;
        const char* flee_;
    } const cases[] = {
        {0, 0, 0, 0, "赢:0 输:0 和:0 胜率:0.00%", "网速:1 断线:0.00% 逃率:0.00%"},
        // Counts that add up to 0 or less: no division by them.
        {5, -5, 0, 0, "赢:5 输:-5 和:0 胜率:0.00%", "网速:1 断线:0.00% 逃率:0.00%"},
        {2, 0, 0, -7, "赢:2 输:0 和:0 胜率:0.00%", "网速:1 断线:0.00% 逃率:0.00%"},
        {1, 0, 0, 1, "赢:1 输:0 和:0 胜率:50.00%", "网速:1 断线:0.00% 逃率:50.00%"},
        // 0.01 % and less shows 0.
        {1, 9999, 0, 0, "赢:1 输:9999 和:0 胜率:0.00%", "网速:1 断线:0.00% 逃率:0.00%"},
    };
    for (const auto& c : cases) {
        tagMenuFixture menu;
        menu.other.lWinCount = c.win;
        menu.other.lLostCount = c.lost;
        menu.other.lDrawCount = c.draw;
        menu.other.lFleeCount = c.flee;
        std::vector<tagUserMenuEntry> entries = menu.Build();
        EXPECT_EQ(entries[6].strText, c.results);
        EXPECT_EQ(entries[7].strText, c.flee_);
    }
    // GameRate(part, total) returns part / total as a percentage, so 1 of 4 is 25. A total of zero
    // or less returns 0 instead of dividing.
    EXPECT_EQ(GameRate(3, 0), 0.0);
    EXPECT_EQ(GameRate(3, -2), 0.0);
    EXPECT_EQ(GameRate(1, 4), 25.0);
}

TEST(UserMenuEntries, RelationsTickTheirEntries)
{
    tagMenuFixture menu;
    // One fixture serves all three relations, since only cbRelation changes and each Build reads
    // it again.
    for (BYTE relation : {RELATION_NONE, RELATION_FRIEND, RELATION_DETEST}) {
        menu.other.cbRelation = relation;
        std::vector<tagUserMenuEntry> entries = menu.Build();
        // Only the entry matching the relation is checked; the other keeps flags 0.
        EXPECT_EQ(Find(entries, 1132)->dwFlags, relation == RELATION_FRIEND ? USERMENU_CHECKED : 0u);
        EXPECT_EQ(Find(entries, 1133)->dwFlags, relation == RELATION_DETEST ? USERMENU_CHECKED : 0u);
    }
}

TEST(UserMenuEntries, ManagerEntriesAreDisabledWithoutTheirRight)
{
    // The five right bits the cases below take away one at a time.
    constexpr DWORD all = 0x0020 | 0x0100 | 0x0200 | 0x0400 | 0x2000;
    struct {
        const char* name;
        DWORD rights;
        std::vector<UINT> disabled;
    } const cases[] = {
        {"every right", all, {}},
        {"no kick", all & ~0x0020u, {1179}},
        {"no look-up", all & ~0x0100u, {1178}},
        {"no warning", all & ~0x0200u, {1177}},
        {"no message", all & ~0x0400u, {1175, 1181}},
        {"no room option", all & ~0x2000u, {1176}},
        {"an unrelated bit alone", 0x0001, {1177, 1178, 1179, 1175, 1181, 1176}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tagMenuFixture menu;
        menu.local.dwManagerRight = c.rights;
        std::vector<tagUserMenuEntry> entries = menu.Build();
        std::vector<long> ids = Ids(entries);
        // The last nine ids are the same in every case: separator, head, three sub-level entries,
        // 1174, then 1175, 1181 and 1176. A missing right disables entries but never removes them.
        const std::vector<long> tail{0, -1, 1177, 1178, 1179, 1174, 1175, 1181, 1176};
        // Checked first so the iterator arithmetic on the next line stays inside the vector.
        ASSERT_GE(ids.size(), tail.size());
        EXPECT_EQ(std::vector<long>(ids.end() - long(tail.size()), ids.end()), tail);
        // 1174 appears in no case's disabled list, so it stays enabled even with only an unrelated
        // bit set.
        for (UINT id : {1177u, 1178u, 1179u, 1174u, 1175u, 1181u, 1176u}) {
            bool expectDisabled = std::find(c.disabled.begin(), c.disabled.end(), id) != c.disabled.end();
            EXPECT_EQ(Find(entries, id)->dwFlags, expectDisabled ? USERMENU_DISABLED : 0u) << id;
            // 1174 and 1177 to 1180 sit under the sub-level head at depth 1. The message and
            // room-option entries follow at depth 0.
            const bool inSubLevel = id == 1174 || (id >= 1177 && id <= 1180);
            EXPECT_EQ(Find(entries, id)->nDepth, inSubLevel ? 1 : 0) << id;
        }
    }
}

TEST(UserMenuEntries, MatchRoomsHaveNoActionsNorRoomOptionButDismiss)
{
    tagMenuFixture menu;
    menu.context.wServerType = kMatchRoom;
    menu.local.dwManagerRight = 0x0020;
    menu.other.cbUserStatus = US_PLAY;
    // In a match room the action head after the user lines and the room option 1176 are gone. The
    // manager sub-level gains 1180.
    EXPECT_EQ(Ids(menu.Build()),
              (std::vector<long>{1, 0, 2, 3, 4, 5, 6, 7, 0, 1135, 1128, 1125, 1136, 0, 1132, 1133, 0, -1, 1177, 1178,
                                 1179, 1180, 1174, 1175, 1181}));
    // 1180 is enabled by the 0x0020 right given above, the bit the manager test names "no kick"
    // when it is missing.
    EXPECT_EQ(Find(menu.Build(), 1180)->dwFlags, 0u);
    // From the list, a match room's menu is the message managers' only.
    EXPECT_FALSE(IsUserMenuOpenFromList(kMatchRoom, 0x0020));
    // In a match room only the 0x0400 right opens the menu from the list. A score room opens it
    // with no rights at all.
    EXPECT_TRUE(IsUserMenuOpenFromList(kMatchRoom, 0x0400));
    EXPECT_TRUE(IsUserMenuOpenFromList(kScoreRoom, 0));
}

// The menu keeps every sign it was given for as long as it lives, whatever
// becomes of the list they were taken from (here loaded again into more
// records, so that the list's old ones are freed). What the menu holds still
// reads, as it was taken, and a sign taken again keeps its place.
TEST(UserMenuSigns, WhatTheMenuHoldsOutlivesTheSignsReload)
{
    CIniFile file;
    file.SetText("[item_1]\nName=VIP\n[item_2]\nName=管理员\n[item_3]\nName=three\n");
    CSignItemList signs;
    signs.Load(file);
    CSignItemCopies copies;
    // Take hands out pointers to the copies that CSignItemCopies keeps, one per sign in the list,
    // in list order.
    const std::vector<tagSignItem*> held = copies.Take(signs);
    ASSERT_EQ(held.size(), 3u);
    file.SetText("[item_1]\nName=a\n[item_2]\nName=b\n[item_3]\nName=c\n[item_4]\nName=d\n[item_5]\nName=e\n");
    // Loading five items replaces the list's old three, which the copies must not depend on.
    signs.Load(file);
    EXPECT_STREQ(held[1]->szName, "管理员");
    // Unary + promotes the WORD to int, so the comparison and any failure message use a plain
    // number.
    EXPECT_EQ(+held[2]->wSignID, 3);
    const std::vector<tagSignItem*> again = copies.Take(signs);
    ASSERT_EQ(again.size(), 5u);
    // The same pointer comes back for a sign taken again, and its text is brought up to date in
    // place. That is why held[1] now reads b.
    EXPECT_EQ(again[1], held[1]);
    EXPECT_STREQ(held[1]->szName, "b");
    EXPECT_STREQ(again[4]->szName, "e");
}

}  // namespace

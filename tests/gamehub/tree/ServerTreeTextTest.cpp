// The game tree's portable rules: room tags and texts, the kinds' online
// text and images, the rows a paint covers, the enter button, the sibling
// order against a walk of the siblings as the tree would make it, and the
// plaza's choices on the tree's clicks and menus.
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "ListType.h"
#include "ServerListManager.h"
#include "ServerTreeText.h"
#include "SiblingOrder.h"
#include "PortalAddress.h"
#include "TreeChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Room types 4, 5 and 12 share the match tag, while 3, 0 and 8 get no tag and fall back to
// kTreeTextColor.
TEST(ServerTreeText, RoomTypeTags)
{
    struct {
        DWORD type;
        const char* tag;
        COLORREF colour;
    } cases[] = {
        {1, "[积分]", 0x006600}, {2, "[豆子]", 0x0000FF}, {4, "[比赛]", 0xFF0000}, {12, "[比赛]", 0xFF0000},
        {5, "[比赛]", 0xFF0000}, {20, "[话费]", 0xC8C800}, {3, nullptr, kTreeTextColor}, {0, nullptr, kTreeTextColor},
        {8, nullptr, kTreeTextColor},
    };
    for (const auto& c : cases) {
        tagRoomTypeTag tag = GetRoomTypeTag(c.type);
        // A null tag cannot build a std::string, so both sides turn null into "none" before
        // comparing, and streaming c.type names the failing case.
        EXPECT_EQ(tag.pszTag == nullptr ? std::string("none") : std::string(tag.pszTag),
                  c.tag == nullptr ? std::string("none") : std::string(c.tag))
            << c.type;
        EXPECT_EQ(tag.crColor, c.colour) << c.type;
    }
}

TEST(ServerTreeText, RoomTexts)
{
    tagGameServerItem room = RoomRecord(10, 7, 10, 1, 42);
    char text[128];
    // With the online flag set, the count 42 is appended in parentheses after the name; with it
    // cleared, only the name is written.
    FormatRoomText(room, true, text, sizeof(text));
    EXPECT_STREQ(text, "room10-7 (42)");
    FormatRoomText(room, false, text, sizeof(text));
    EXPECT_STREQ(text, "room10-7");
    // A server id of zero drops the count even with the online flag set.
    room.wServerID = 0;
    FormatRoomText(room, true, text, sizeof(text));
    EXPECT_STREQ(text, "room10-7");

    // A name filling its field without a NUL is read to the field's end and
    // no further (the bytes after it are the record's next field).
    std::memset(room.szServerName, 'n', sizeof(room.szServerName));
    // The id is made non-zero again so that only the name's length is under test here.
    room.wServerID = 3;
    FormatRoomText(room, true, text, sizeof(text));
    // All 32 bytes of the name are kept and the count still follows, so the text is bounded by the
    // field and not by a NUL.
    EXPECT_EQ(std::string(text), std::string(32, 'n') + " (42)");

    tagGameKindItem kind = KindRecord(10, 1, 123456);
    FormatKindDisplayText(kind, text, 32);
    // The kind's display text is only its count in parentheses, with no name.
    EXPECT_STREQ(text, "(123456)");
    kind.dwOnLineCount = 0xFFFFFFFF;
    FormatKindDisplayText(kind, text, 32);
    // The full DWORD range prints unsigned and uncut, which fits the 32-byte buffer.
    EXPECT_STREQ(text, "(4294967295)");
}

TEST(ServerTreeText, ImagesThatNeedNoModule)
{
    tagGameKindItem kind = KindRecord(10, 1, 0, KIND_FLAG_WEB_GAME);
    EXPECT_EQ(FixedKindImage(kind), TREE_IMAGE_WEB_GAME);
    // The mobile id with the web flag still set gets the room image instead of the web image.
    kind.wKindID = KIND_ID_MOBILE;
    EXPECT_EQ(FixedKindImage(kind), TREE_IMAGE_ROOM);
    kind.wKindFlags = KIND_FLAG_SHOW_ONLINE;
    // With the web flag cleared, even the mobile id gets -1, which means no fixed image.
    EXPECT_EQ(FixedKindImage(kind), -1);
    tagGameServerItem room = RoomRecord(10, 7, 10, 1);
    EXPECT_EQ(RoomImage(room), TREE_IMAGE_ROOM);
    room.wServerID = SERVER_ID_TEXT_ONLY;
    EXPECT_EQ(RoomImage(room), TREE_IMAGE_EMPTY);
}

TEST(ServerTreeText, PaintRowsAndEnterButton)
{
    struct {
        int top, bottom, first, last;
    } rows[] = {{0, 23, 0, 1}, {0, 22, 0, 0}, {23, 46, 1, 2}, {30, 40, 1, 1}, {0, 460, 0, 20}, {100, 100, 4, 4}};
    for (const auto& r : rows) {
        tagRowRange range = PaintRowRange(r.top, r.bottom, kTreeItemHeight);
        EXPECT_EQ(range.nFirst, r.first) << r.top << "-" << r.bottom;
        EXPECT_EQ(range.nLast, r.last) << r.top << "-" << r.bottom;
    }
    // The button sits 10 pixels in from the row's right (300 - 10 = 290) and is 40 wide, giving
    // left 250. It is centred in the 23-pixel row as 46 + (23 - 18) / 2 = 48 down to 48 + 18 = 66.
    tagTreeRect enter = EnterButtonRect({0, 46, 300, 69}, 40, 18);
    EXPECT_EQ(enter.right, 290);
    EXPECT_EQ(enter.left, 250);
    EXPECT_EQ(enter.top, 48);
    EXPECT_EQ(enter.bottom, 66);
    EXPECT_TRUE(RectContains(enter, 250, 48));
    // The left and top edges count as inside; the right edge and the row above the top do not.
    EXPECT_FALSE(RectContains(enter, 290, 50));
    EXPECT_FALSE(RectContains(enter, 260, 47));
}

// The siblings of one parent as the tree keeps them, placed the way the
// view places them; and the Part's own walk over the same siblings.
struct tagSibling {
    // Node turns this id into the sibling's handle, so the order can be fed without a tree
    // control.
    int id;
    int sort;  // -1: a node without item
};

// The walk counts siblings up to the first real item whose sort is not below the new one.
// Placeholders (sort -1) are passed over, and a new equal sort id lands before the existing
// equals.
std::size_t WalkPosition(const std::vector<tagSibling>& siblings, int sort)
{
    std::size_t passed = 0;
    for (const tagSibling& s : siblings) {
        if (s.sort >= 0 && s.sort >= sort) break;
        ++passed;
    }
    return passed;
}

HTREEITEM Node(int id)
{
    // Node(1) is the single parent used throughout these tests.
    return reinterpret_cast<HTREEITEM>(std::intptr_t(id));
}

void PlaceWithOrder(CSiblingOrder& order, std::vector<tagSibling>& siblings, int id, WORD sort)
{
    HTREEITEM parent = Node(1);
    // A null answer means append at the end. Otherwise the new sibling goes just before the
    // returned node, which must be one of the siblings.
    HTREEITEM before = order.FindInsertBefore(parent, sort);
    auto at = before == nullptr ? siblings.end()
                                : std::find_if(siblings.begin(), siblings.end(),
                                               [&](const tagSibling& s) { return Node(s.id) == before; });
    // ASSERT_TRUE in this void helper returns only from the helper; the calling test carries on,
    // marked failed.
    ASSERT_TRUE(before == nullptr || at != siblings.end());
    siblings.insert(at, {id, sort});
    // The order learns of each insertion only after the sibling list has been changed.
    order.Inserted(parent, sort, Node(id));
}

void RemoveWithOrder(CSiblingOrder& order, std::vector<tagSibling>& siblings, std::size_t index)
{
    tagSibling gone = siblings[index];
    HTREEITEM next = nullptr;
    // The following sibling is passed only when it has the same sort id as the removed one;
    // otherwise null is passed.
    if (index + 1 < siblings.size() && siblings[index + 1].sort == gone.sort) next = Node(siblings[index + 1].id);
    order.Removed(Node(1), WORD(gone.sort), Node(gone.id), next);
    siblings.erase(siblings.begin() + std::ptrdiff_t(index));
}

TEST(SiblingOrder, SortsAndPutsAnEqualSortIdFirst)
{
    CSiblingOrder order;
    std::vector<tagSibling> siblings;
    PlaceWithOrder(order, siblings, 10, 5);
    PlaceWithOrder(order, siblings, 11, 1);
    PlaceWithOrder(order, siblings, 12, 3);
    PlaceWithOrder(order, siblings, 13, 3);
    std::vector<int> ids;
    for (const tagSibling& s : siblings) ids.push_back(s.id);
    // Sorts 5, 1, 3, 3 give 1, 3, 3, 5, and the second 3 (id 13) goes in ahead of the first (id
    // 12).
    EXPECT_EQ(ids, (std::vector<int>{11, 13, 12, 10}));
}

TEST(SiblingOrder, PlacesAsTheWalkWouldThroughInsertsAndRemovals)
{
    // A fixed seed makes every round repeat the same inserts and removals.
    std::mt19937 random(15);
    for (int round = 0; round < 200; ++round) {
        CSiblingOrder order;
        std::vector<tagSibling> siblings;
        // Sometimes the placeholder of an empty game comes first.
        if (round % 3 == 0) siblings.push_back({1000, -1});
        int next = 10;
        for (int step = 0; step < 40; ++step) {
            // About one step in four removes a random sibling.
            if (!siblings.empty() && random() % 4 == 0) {
                std::size_t index = random() % siblings.size();
                // Placeholders are never removed; such a step is skipped.
                if (siblings[index].sort < 0) continue;
                RemoveWithOrder(order, siblings, index);
                continue;
            }
            int sort = int(random() % 8);
            // The walk places the same sort in a copy, and the order's placement must match it id
            // for id.
            std::vector<tagSibling> walked = siblings;
            walked.insert(walked.begin() + std::ptrdiff_t(WalkPosition(walked, sort)), {next, sort});
            PlaceWithOrder(order, siblings, next++, WORD(sort));
            ASSERT_EQ(siblings.size(), walked.size());
            for (std::size_t i = 0; i < siblings.size(); ++i)
                ASSERT_EQ(siblings[i].id, walked[i].id) << "round " << round << " step " << step;
        }
    }
}

TEST(SiblingOrder, ForgetsAParentsChildren)
{
    CSiblingOrder order;
    order.Inserted(Node(1), 4, Node(2));
    // Sort 3 goes before the node of sort 4, and sort 5 goes after every sibling, so the answer is
    // null.
    EXPECT_EQ(order.FindInsertBefore(Node(1), 3), Node(2));
    EXPECT_EQ(order.FindInsertBefore(Node(1), 5), nullptr);
    order.ForgetParent(Node(1));
    // Once the parent is forgotten, its children no longer steer placement.
    EXPECT_EQ(order.FindInsertBefore(Node(1), 3), nullptr);
}

// ---------------------------------------------------------------------------
// The plaza's choices

class TreeChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no sink, only the model is filled, without any tree control.
        list_.SetListSink(nullptr);
        tagGameTypeItem type = TypeRecord(1);
        list_.InsertTypeItems(&type, 1);
        tagGameKindItem kinds[] = {
            KindRecord(10, 1, 0, KIND_FLAG_SHOW_ONLINE), KindRecord(11, 1), KindRecord(1001, 1, 0, KIND_FLAG_WEB_GAME),
            KindRecord(1002, 1, 0, KIND_FLAG_WEB_GAME), KindRecord(1005, 1, 0, KIND_FLAG_WEB_GAME),
            KindRecord(KIND_ID_MOBILE, 1, 0, KIND_FLAG_WEB_GAME),
        };
        // Kind 10's name appears in the room's download menu text checked below.
        std::snprintf(kinds[0].szKindName, sizeof(kinds[0].szKindName), "斗地主");
        list_.InsertKindItems(kinds, 6);
        tagGameServerItem room = RoomRecord(10, 7, 10, 1);
        // This is the single room (id 7) under kind 10 that the click, menu and descent tests look
        // up.
        list_.InsertServerItems(&room, 1);
    }
    // Kinds are looked up under type 1, the only type inserted.
    CListItem* Kind(WORD id) { return list_.SearchKindItem(id, 1); }

    CServerListManager list_;
};

TEST_F(TreeChoice, LeftClickChoices)
{
    const std::string portal = std::string(kPortalAddress);
    struct {
        const char* name;
        CListItem* item;
        bool mobile;
        enTreeAction action;
        std::string page;
        bool enable;
    } cases[] = {
        {"hall", list_.GetInsideItemAt(0), false, enTreeAction::Navigate, portal + "/PlazaStart/PlazaStart.aspx", false},
        {"a game", Kind(10), false, enTreeAction::Navigate, portal + "/plazastart/help.aspx?gameid=10", true},
        {"web game 1001", Kind(1001), false, enTreeAction::NavigateSignedOn, portal + "/passport/safe/My_material.aspx", true},
        {"web game 1002", Kind(1002), false, enTreeAction::NavigateSignedOn, portal + "/huodong/balloon/index.aspx", true},
        {"another web game", Kind(1005), false, enTreeAction::NavigateSignedOn, portal, true},
        {"mobile, installed", Kind(KIND_ID_MOBILE), true, enTreeAction::StartMobile, "", false},
        {"mobile, missing", Kind(KIND_ID_MOBILE), false, enTreeAction::DownloadMobile, "", false},
        {"a room", list_.SearchServerItem(10, 7), false, enTreeAction::None, "", false},
        {"a type", list_.SearchTypeItem(1), false, enTreeAction::None, "", false},
        {"the placeholder", nullptr, false, enTreeAction::None, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument says whether the mobile client is installed. It picks between
        // starting it and downloading it, and it is false for every other case.
        tagTreeChoice choice = TreeLeftClickChoice(c.item, c.mobile);
        EXPECT_EQ(choice.nAction, c.action);
        EXPECT_EQ(choice.strPage, c.page);
        EXPECT_EQ(choice.bEnableBrowser, c.enable);
    }
}

TEST_F(TreeChoice, RightClickMenus)
{
    auto texts = [](const std::vector<tagTreeMenuItem>& menu) {
        std::vector<std::string> out;
        for (const tagTreeMenuItem& item : menu) out.push_back(std::to_string(item.nCommand) + " " + item.strText);
        return out;
    };
    // Kind 10 (flagged to show online) gets the rule page and the expand command; the command's
    // text flips with the second argument. Kind 11 has no menu.
    EXPECT_EQ(texts(TreeMenuItems(Kind(10), false)), (std::vector<std::string>{"32794 游戏规则", "32793 展开列表"}));
    EXPECT_EQ(texts(TreeMenuItems(Kind(10), true)), (std::vector<std::string>{"32794 游戏规则", "32793 收缩列表"}));
    EXPECT_TRUE(TreeMenuItems(Kind(11), false).empty());
    // A room's menu offers only the download of its game, named from the kind.
    EXPECT_EQ(texts(TreeMenuItems(list_.SearchServerItem(10, 7), false)), (std::vector<std::string>{"32779 下载［斗地主］"}));
    EXPECT_TRUE(TreeMenuItems(list_.GetInsideItemAt(0), true).empty());
    EXPECT_TRUE(TreeMenuItems(nullptr, true).empty());
    // The rule page is keyed by the kind id.
    EXPECT_EQ(GameRulePage(10), std::string(kPortalAddress) + "/gamerule.aspx?kindid=10");
}

TEST_F(TreeChoice, DoubleClickAndQuickJoinDescendToTheFirstRoom)
{
    CListServer* room = list_.SearchServerItem(10, 7);
    EXPECT_EQ(FindFirstServerItem(Kind(10)), room);
    // A room is its own first room.
    EXPECT_EQ(FindFirstServerItem(room), room);
    // A game without rooms, the hall's first game has none either.
    EXPECT_EQ(FindFirstServerItem(Kind(11)), nullptr);
    // A null item finds no room.
    EXPECT_EQ(FindFirstServerItem(nullptr), nullptr);
    // Through the type to its first game, which has a room.
    EXPECT_EQ(FindFirstServerItem(list_.GetInsideItemAt(0)), room);
}

}  // namespace

// The game tree under Wine over a real tree control, driven through the list
// model as the plaza drives it: the order read back from the control, texts
// and images, the hall that stays open, a game that opens with its
// placeholder, the enter button, the logo cache and the modules it will not
// load, double clicks, hovering, deletion and a switch of account.
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "ModuleFolders.h"
#include "ServerListManager.h"
#include "ServerListView.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TreeNodes.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Registered once for the whole suite in SetUpTestSuite, then used for each test's host window.
constexpr const char* kHostClass = "GamehubTreeTestHost";

// A plain window that serves only as the tree control's parent.
class CTreeHost : public CWnd {};

// The plaza's side: records what the tree raises; on expanding, a game gets
// its placeholder as the plaza gives it.
class CRecordingTreeSink : public ITreeCtrlSink {
public:
    // One entry per event the tree raises, as "<event> <name>". The name is the game's or room's
    // name, "hall", or "none".
    std::vector<std::string> m_Events;
    // Must be set before any node expands. SetUp assigns it right after binding the tree.
    CServerListManager* m_pList = nullptr;

    bool OnTreeLeftClick(CListItem* item, HTREEITEM, CSkinTreeCtrl*) override { return Log("left", item); }
    bool OnTreeRightClick(CListItem* item, HTREEITEM, CSkinTreeCtrl*) override { return Log("right", item); }
    bool OnTreeDoubleClick(CListItem* item, HTREEITEM, CSkinTreeCtrl*) override { return Log("double", item); }
    // Logs every expansion. Only when a game node is closed and about to open does it ask the list
    // for that game's child, which is how a game with no rooms gets its placeholder.
    bool OnTreeItemExpanding(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) override
    {
        Log("expanding", item);
        bool expanded = (tree->SendMessage(TVM_GETITEMSTATE, WPARAM(node), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        if (item != nullptr && item->GetItemGenre() == ItemGenre_Kind && !expanded) m_pList->EnsureKindChild(node);
        return true;
    }
    bool OnQuickJoin(CListItem* item, HTREEITEM, CSkinTreeCtrl*) override { return Log("quick join", item); }

private:
    bool Log(const char* what, CListItem* item)
    {
        std::string name = "none";
        // The static casts rest on the item's genre, checked first. An item of any other genre, or
        // none at all, is logged as "none".
        if (item != nullptr && item->GetItemGenre() == ItemGenre_Kind)
            name = static_cast<CListKind*>(item)->GetItemRecord()->szKindName;
        if (item != nullptr && item->GetItemGenre() == ItemGenre_Server)
            name = static_cast<CListServer*>(item)->GetItemRecord()->szServerName;
        if (item != nullptr && item->GetItemGenre() == ItemGenre_Inside) name = "hall";
        m_Events.push_back(std::string(what) + " " + name);
        return true;
    }
};

class TreeView : public ::testing::Test {
protected:
    // Runs once per suite: skin set-up, the resource folder for skin images, and the host window
    // class.
    static void SetUpTestSuite()
    {
        InitSkinUi(SKINUI_LEVEL);
        CSkinAttribute::SetResourceDirectory(GAMEHUB_TEST_RES);
        CWnd::RegisterWndClass(kHostClass);
    }

    void SetUp() override
    {
        // A 320×600 popup host. The 300×590 tree inside it has room for every row the tests
        // create.
        ASSERT_TRUE(host_.CreateEx(0, kHostClass, "tree", WS_POPUP, 0, 0, 320, 600, nullptr));
        ASSERT_TRUE(tree_.Create(WS_TABSTOP, {0, 0, 300, 590}, host_.m_hWnd, 1032));
        // Binds the tree to the recording sink and the list model. The sink's list pointer is
        // filled in only afterwards, and nothing expands in between.
        tree_.InitTreeView(&sink_, &list_);
        sink_.m_pList = &list_;
    }
    void TearDown() override
    {
        // The list's items are cleared while the tree still exists, then the tree is destroyed,
        // then its host.
        list_.ClearAllItems(false);
        tree_.DestroyWindow();
        host_.DestroyWindow();
    }

    // The account data arrived: the hall, then the lists.
    void LogOn()
    {
        // The online count is switched on before the tree becomes the list's sink. The type is
        // inserted only after that, so its hall gets a node, unlike in the test where the sink is
        // left unset.
        tree_.SetShowOnline(true);
        list_.SetListSink(&tree_);
        tagGameTypeItem type = TypeRecord(1);
        list_.InsertTypeItems(&type, 1);
    }
    HTREEITEM Next(HTREEITEM node, UINT how) const { return TreeNext(tree_.GetSafeHwnd(), node, how); }
    std::string Text(HTREEITEM node) const { return TreeNodeText(tree_.GetSafeHwnd(), node); }
    // Reads the normal and selected images in one request. Every node is expected to use the same
    // index for both, and the normal one is returned.
    int Image(HTREEITEM node) const
    {
        TVITEMA item{};
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
        item.hItem = node;
        tree_.SendMessage(TVM_GETITEMA, 0, LPARAM(&item));
        EXPECT_EQ(item.iImage, item.iSelectedImage);
        return item.iImage;
    }
    std::vector<std::string> Children(HTREEITEM parent) const
    {
        std::vector<std::string> texts;
        // The texts of a node's direct children, in the order the control holds them, which is the
        // order the sort put them in.
        for (HTREEITEM node = Next(parent, TVGN_CHILD); node != nullptr; node = Next(node, TVGN_NEXT))
            texts.push_back(Text(node));
        return texts;
    }
    bool Expanded(HTREEITEM node) const
    {
        return (tree_.SendMessage(TVM_GETITEMSTATE, WPARAM(node), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
    tagGameKindItem Kind(WORD kindId, WORD sortId, WORD flags = 0, const char* module = "")
    {
        // A game under type 1 with the given sort id, flags and module name.
        tagGameKindItem kind = KindRecord(kindId, 1, 0, flags, module);
        kind.wSortID = sortId;
        return kind;
    }
    tagGameServerItem Room(WORD kindId, WORD serverId, WORD sortId, const char* name, DWORD online = 0, WORD type = 1)
    {
        // The room's name is written with snprintf, so a long name is cut to fit the record's
        // field and is always NUL-terminated.
        tagGameServerItem room = RoomRecord(kindId, serverId, kindId, 1, online);
        room.wSortID = sortId;
        room.wRoomType = type;
        std::snprintf(room.szServerName, sizeof(room.szServerName), "%s", name);
        return room;
    }
    // Logged on with one game opened on its one room "房间"; the room's node.
    HTREEITEM OpenOneRoom()
    {
        // Both the hall and the game are opened, because the room's node sits under the game,
        // which sits under the hall.
        LogOn();
        tagGameKindItem kind = Kind(10, 1);
        list_.InsertKindItems(&kind, 1);
        tagGameServerItem room = Room(10, 1, 1, "房间");
        list_.InsertServerItems(&room, 1);
        list_.ExpandListItem(list_.GetInsideItemAt(0), true);
        list_.ExpandListItem(list_.SearchKindItem(10, 1), true);
        return list_.SearchServerItem(10, 1)->GetTreeItem();
    }
    // The node's row, or its label.
    RECT NodeRect(HTREEITEM node, bool label) const
    {
        RECT rect{};
        // TVM_GETITEMRECT reads the item handle from the start of the RECT it is given, so the
        // handle is copied in before the call. With `label` true, only the text's rectangle comes
        // back.
        std::memcpy(&rect, &node, sizeof(node));
        EXPECT_TRUE(tree_.SendMessage(TVM_GETITEMRECT, label ? TRUE : FALSE, LPARAM(&rect)));
        return rect;
    }
    // A click as the mouse makes it: the button comes up at once, so the
    // tree's own tracking of a drag ends.
    void Click(UINT down, UINT up, POINT at)
    {
        // The button-up message is posted before the button-down is sent. The tree's drag
        // tracking, which runs while the down is being handled, then finds the up already queued
        // and ends at once. Draining the queue afterwards delivers whatever the handling posted.
        tree_.PostMessage(up, 0, MAKELPARAM(at.x, at.y));
        tree_.SendMessage(down, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }

    CTreeHost host_;
    CServerListView tree_;
    CRecordingTreeSink sink_;
    CServerListManager list_;
};

TEST_F(TreeView, ShowsTheListInSortOrderWithItsTexts)
{
    LogOn();
    // Sort ids 5, 1, 3, 3. The second game is flagged to show its name in red.
    tagGameKindItem kinds[] = {Kind(10, 5), Kind(11, 1, KIND_FLAG_RED_NAME), Kind(12, 3), Kind(13, 3)};
    list_.InsertKindItems(kinds, 4);
    // Room 0xFFFF is the text-only entry and room 0 shows no count. The last argument is each
    // room's type.
    tagGameServerItem rooms[] = {Room(10, 1, 9, "新手房", 12, 2), Room(10, 2, 2, "高手房", 30, 4),
                                 Room(10, 0xFFFF, 5, "——公告——"), Room(10, 0, 2, "比赛场", 7, 12)};
    list_.InsertServerItems(rooms, 4);
    list_.UpdateOnlineTotal();

    HTREEITEM hall = tree_.GetHallItem();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), hall);
    EXPECT_EQ(Text(hall), "在线玩家：0");
    EXPECT_EQ(Image(hall), 0);
    // Sort ids 5, 1, 3, 3: the later 3 goes before the earlier.
    EXPECT_EQ(Children(hall), (std::vector<std::string>{"kind11", "kind13", "kind12", "kind10"}));
    HTREEITEM game = list_.SearchKindItem(10, 1)->GetTreeItem();
    // Room sort ids 9, 2, 5, 2; server id 0 shows no count, the text-only
    // entry only its name.
    EXPECT_EQ(Children(game), (std::vector<std::string>{"比赛场", "高手房 (30)", "——公告——", "新手房 (12)"}));
    EXPECT_EQ(Image(list_.SearchServerItem(10, 0xFFFF)->GetTreeItem()), TREE_IMAGE_EMPTY);
    EXPECT_EQ(Image(list_.SearchServerItem(10, 1)->GetTreeItem()), TREE_IMAGE_ROOM);
    // A room's item flag is its room type (4 here). The red-name game's flag is 1, a plain game's
    // is 0.
    EXPECT_EQ(list_.SearchServerItem(10, 2)->GetItemFlag(), 4u);
    EXPECT_EQ(list_.SearchKindItem(11, 1)->GetItemFlag(), 1u);
    EXPECT_EQ(list_.SearchKindItem(10, 1)->GetItemFlag(), 0u);

    // An online update redraws the room and its game's count.
    list_.SetServerOnline(10, 1, 40);
    EXPECT_EQ(Text(list_.SearchServerItem(10, 1)->GetTreeItem()), "新手房 (40)");
    // The game's count is the sum of its rooms: 40 + 30 + 0 + 7 = 77. The new total appears only
    // after UpdateOnlineTotal.
    EXPECT_STREQ(list_.SearchKindItem(10, 1)->GetDisplayText(), "(77)");
    list_.UpdateOnlineTotal();
    EXPECT_EQ(Text(hall), "在线玩家：77");
}

TEST_F(TreeView, AGameBeforeTheHallGetsNoNodeAndItsRoomsGoToTheRoot)
{
    // With no sink, inserting the type creates no hall node.
    list_.SetListSink(nullptr);
    tagGameTypeItem type = TypeRecord(1);
    list_.InsertTypeItems(&type, 1);
    // The tree is bound only now, the hall without a node.
    CListKind* kind = nullptr;
    {
        tagGameKindItem record = Kind(10, 1);
        list_.InsertKindItems(&record, 1);
        kind = list_.SearchKindItem(10, 1);
    }
    ASSERT_NE(kind, nullptr);
    // The game cannot be given a node because its parent has none, and it stays without a tree
    // item.
    EXPECT_FALSE(tree_.InsertListItem(kind, false));
    EXPECT_EQ(kind->GetTreeItem(), nullptr);
    tagGameServerItem room = Room(10, 1, 1, "房间");
    list_.InsertServerItems(&room, 1);
    CListServer* server = list_.SearchServerItem(10, 1);
    // The room still gets a node, at the root, because its game has none. It is deleted here so
    // the tree holds nothing from this test at teardown.
    ASSERT_TRUE(tree_.InsertListItem(server, false));
    EXPECT_EQ(Next(server->GetTreeItem(), TVGN_PARENT), nullptr);
    tree_.DeleteListItem(server);
}

TEST_F(TreeView, TheHallStaysOpenAndAGameMayClose)
{
    LogOn();
    tagGameKindItem kind = Kind(10, 1);
    list_.InsertKindItems(&kind, 1);
    tagGameServerItem room = Room(10, 1, 1, "房间");
    list_.InsertServerItems(&room, 1);
    HTREEITEM hall = tree_.GetHallItem(), game = list_.SearchKindItem(10, 1)->GetTreeItem();
    list_.ExpandListItem(list_.GetInsideItemAt(0), true);
    list_.ExpandListItem(list_.SearchKindItem(10, 1), true);
    ASSERT_TRUE(Expanded(hall));
    ASSERT_TRUE(Expanded(game));
    sink_.m_Events.clear();

    // The user collapses a node with the keyboard (a program's TVM_EXPAND of
    // a node opened before is not announced).
    tree_.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(hall));
    tree_.SendMessage(WM_KEYDOWN, VK_LEFT);
    // The hall refuses to close.
    EXPECT_TRUE(Expanded(hall));
    tree_.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(game));
    tree_.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_FALSE(Expanded(game));
    // At least two events: the hall's refused collapse first and the game's collapse last.
    ASSERT_GE(sink_.m_Events.size(), 2u);
    EXPECT_EQ(sink_.m_Events.front(), "expanding hall");
    EXPECT_EQ(sink_.m_Events.back(), "expanding kind10");
}

TEST_F(TreeView, AGameThatShowsItsCountOpensWithItsPlaceholder)
{
    LogOn();
    // Only the first game has KIND_FLAG_SHOW_ONLINE. Neither game has any rooms.
    tagGameKindItem kinds[] = {Kind(10, 1, KIND_FLAG_SHOW_ONLINE), Kind(11, 2)};
    list_.InsertKindItems(kinds, 2);
    HTREEITEM counted = list_.SearchKindItem(10, 1)->GetTreeItem(), plain = list_.SearchKindItem(11, 1)->GetTreeItem();
    auto children = [&](HTREEITEM node) {
        TVITEMA item{};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = node;
        tree_.SendMessage(TVM_GETITEMA, 0, LPARAM(&item));
        return item.cChildren;
    };
    // Asked through TVN_GETDISPINFO: one child, though it has none yet.
    EXPECT_EQ(children(counted), 1);
    EXPECT_EQ(children(plain), 0);

    list_.ExpandListItem(list_.SearchKindItem(10, 1), true);
    EXPECT_TRUE(Expanded(counted));
    // The placeholder comes from the sink's EnsureKindChild call during the expansion.
    EXPECT_EQ(Children(counted), (std::vector<std::string>{"此游戏暂时未开放"}));
    HTREEITEM placeholder = Next(counted, TVGN_CHILD);
    EXPECT_EQ(Image(placeholder), TREE_IMAGE_EMPTY);
    // The placeholder is bound to no list item.
    EXPECT_EQ(tree_.GetNodeItem(placeholder), nullptr);
    // Opened again, it keeps its one placeholder.
    list_.ExpandListItem(list_.SearchKindItem(10, 1), false);
    list_.ExpandListItem(list_.SearchKindItem(10, 1), true);
    // Closing and reopening the game does not add a second placeholder.
    EXPECT_EQ(Children(counted).size(), 1u);
}

TEST_F(TreeView, TheEnterButtonJoinsAndTheRowTogglesItsGame)
{
    // Only a room row has an enter button, at its right edge, 10 pixels in from the client area's
    // right side. The game's row has none.
    HTREEITEM node = OpenOneRoom();
    RECT enter{};
    ASSERT_TRUE(tree_.GetEnterButtonRect(node, &enter));
    EXPECT_EQ(enter.right, int(tree_.GetClientRect().right) - 10);
    EXPECT_GT(enter.right - enter.left, 0);
    RECT none{};
    EXPECT_FALSE(tree_.GetEnterButtonRect(list_.SearchKindItem(10, 1)->GetTreeItem(), &none));

    POINT inside{(enter.left + enter.right) / 2, (enter.top + enter.bottom) / 2};
    UINT flags = 0;
    EXPECT_EQ(tree_.HitTest(inside, &flags), node);
    // A hit inside the button reports the room's node together with the enter-button flag.
    EXPECT_EQ(flags, CServerListView::kHitEnterButton);
    sink_.m_Events.clear();
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, inside);
    ASSERT_FALSE(sink_.m_Events.empty());
    EXPECT_EQ(sink_.m_Events.front(), "quick join 房间");
    // The quick-join event is raised first, and the click also selects the room.
    EXPECT_EQ(tree_.SendMessage(TVM_GETNEXTITEM, TVGN_CARET), LRESULT(node));

    // A click on the game's row, not on its button, closes and opens it.
    HTREEITEM game = list_.SearchKindItem(10, 1)->GetTreeItem();
    // The point is taken 2 pixels into the game's label, away from any button, so each click
    // toggles the game between closed and open.
    RECT row = NodeRect(game, true);
    POINT label{row.left + 2, (row.top + row.bottom) / 2};
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, label);
    EXPECT_FALSE(Expanded(game));
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, label);
    EXPECT_TRUE(Expanded(game));
}

TEST_F(TreeView, ADoubleClickRightOfALabelIsRaisedOnce)
{
    HTREEITEM node = OpenOneRoom();
    RECT label = NodeRect(node, true);
    // The point lies 60 pixels to the right of the room's label, outside the text but still on its
    // row.
    POINT right{label.right + 60, (label.top + label.bottom) / 2};
    POINT screen = right;
    ClientToScreen(tree_.m_hWnd, &screen);
    // The real cursor is placed at the same point, so the screen position agrees with the
    // coordinates carried by the messages.
    SetCursorPos(screen.x, screen.y);
    sink_.m_Events.clear();
    Click(WM_LBUTTONDBLCLK, WM_LBUTTONUP, right);
    // A double click reaches the sink as one event, not two.
    EXPECT_EQ(std::count(sink_.m_Events.begin(), sink_.m_Events.end(), "double 房间"), 1);

    // On the hall nothing is entered.
    label = NodeRect(tree_.GetHallItem(), true);
    sink_.m_Events.clear();
    Click(WM_LBUTTONDBLCLK, WM_LBUTTONUP, {label.right + 60, (label.top + label.bottom) / 2});
    // A double click on the hall's row raises no double-click event for it.
    EXPECT_EQ(std::count(sink_.m_Events.begin(), sink_.m_Events.end(), "double hall"), 0);
}

TEST_F(TreeView, HoverFollowsTheMouseAndLeaves)
{
    LogOn();
    list_.ExpandListItem(list_.GetInsideItemAt(0), true);
    HTREEITEM hall = tree_.GetHallItem();
    RECT row = NodeRect(hall, false);
    // Any move over the hall's row makes it the hovered node. A move to y = 500, below every row,
    // clears it.
    tree_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, (row.top + row.bottom) / 2));
    EXPECT_EQ(tree_.GetHoverItem(), hall);
    tree_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 500));
    EXPECT_EQ(tree_.GetHoverItem(), nullptr);
    tree_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, (row.top + row.bottom) / 2));
    // Leaving the window also clears the hover, even after the mouse rested on a row.
    tree_.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(tree_.GetHoverItem(), nullptr);
}

TEST_F(TreeView, LogosComeFromTheProgramFolderAndAreCached)
{
    std::string folder = ProgramFolder();
    std::string logoGame = folder + "\\TreeLogo.exe", moved = folder + "\\TreeLogo.moved";
    // Removes a leftover file from an earlier run so the later move can succeed.
    DeleteFileA(moved.c_str());
    // A copy of a module known to carry a logo, under a name no other test uses.
    ASSERT_TRUE(CopyFileA((folder + "\\DemoCards.exe").c_str(), logoGame.c_str(), FALSE));
    LogOn();
    int before = tree_.GetImageCount();
    // Before any logo the list holds the built-in images, at least 14. The first logo is added at
    // index `before`, and one cache entry is made.
    EXPECT_GE(before, 14);
    tagGameKindItem first = Kind(10, 1, 0, "TreeLogo.exe");
    list_.InsertKindItems(&first, 1);
    int logo = Image(list_.SearchKindItem(10, 1)->GetTreeItem());
    EXPECT_EQ(logo, before);
    EXPECT_EQ(tree_.GetLogoCacheCount(), 1);

    // The module is gone: the same game under another type keeps its logo.
    ASSERT_TRUE(MoveFileA(logoGame.c_str(), moved.c_str()));
    tagGameTypeItem type = TypeRecord(2);
    list_.InsertTypeItems(&type, 1);
    tagGameKindItem second = KindRecord(10, 2, 0, 0, "TreeLogo.exe");
    list_.InsertKindItems(&second, 1);
    EXPECT_EQ(Image(list_.SearchKindItem(10, 2)->GetTreeItem()), logo);
    EXPECT_EQ(tree_.GetImageCount(), before + 1);
    DeleteFileA(moved.c_str());

    struct {
        WORD kindId;
        WORD flags;
        const char* module;
        int image;
    } cases[] = {
        {20, 0, "DemoChess.exe", TREE_IMAGE_EMPTY},          // no logo, not cached
        {21, 0, "Missing.exe", TREE_IMAGE_NO_MODULE},        // not there
        {22, 0, "..\\DemoCards.exe", TREE_IMAGE_NO_MODULE},  // no plain name: never loaded
        {23, 0, "C:\\windows\\notepad.exe", TREE_IMAGE_NO_MODULE},
        {24, 0, "", TREE_IMAGE_NO_MODULE},
        {25, KIND_FLAG_WEB_GAME, "DemoCards.exe", TREE_IMAGE_WEB_GAME},
        {KIND_ID_MOBILE, KIND_FLAG_WEB_GAME, "DemoCards.exe", TREE_IMAGE_ROOM},
        {26, 0, "DemoStars.exe", before + 1},
    };
    for (const auto& c : cases) {
        tagGameKindItem kind = Kind(c.kindId, 1, c.flags, c.module);
        list_.InsertKindItems(&kind, 1);
        EXPECT_EQ(Image(list_.SearchKindItem(c.kindId, 1)->GetTreeItem()), c.image) << c.module;
    }
    EXPECT_EQ(tree_.GetLogoCacheCount(), 2);
}

TEST_F(TreeView, DeletedAndResetListsLeaveNoNodesAndFillAgain)
{
    LogOn();
    tagGameKindItem kinds[] = {Kind(10, 1), Kind(11, 2)};
    list_.InsertKindItems(kinds, 2);
    tagGameServerItem rooms[] = {Room(10, 1, 1, "甲"), Room(10, 2, 1, "乙"), Room(11, 3, 1, "丙")};
    list_.InsertServerItems(rooms, 3);
    HTREEITEM game = list_.SearchKindItem(10, 1)->GetTreeItem();
    ASSERT_TRUE(list_.DeleteServerItem(10, 2));
    // Deleting room 2 removes its node, leaving "甲" alone under its game.
    EXPECT_EQ(Children(game), (std::vector<std::string>{"甲 (0)"}));
    // A room with the deleted room's sort id still finds its place.
    tagGameServerItem again = Room(10, 4, 1, "丁");
    list_.InsertServerItems(&again, 1);
    // "丁" has the same sort id (1) as "甲" and was inserted later, so it goes first.
    EXPECT_EQ(Children(game), (std::vector<std::string>{"丁 (0)", "甲 (0)"}));

    list_.ResetList();
    // Resetting the list empties the control and forgets the hall's node.
    EXPECT_EQ(tree_.SendMessage(TVM_GETCOUNT), 0);
    EXPECT_EQ(tree_.GetHallItem(), nullptr);

    // The next account's logon fills it once.
    LogOn();
    list_.InsertKindItems(kinds, 2);
    list_.InsertServerItems(rooms, 3);
    EXPECT_EQ(Children(tree_.GetHallItem()), (std::vector<std::string>{"kind10", "kind11"}));
    // Six nodes: the hall, two games and three rooms, each created once.
    EXPECT_EQ(tree_.SendMessage(TVM_GETCOUNT), 6);
}

// Every node depth first: its depth, text and image.
std::vector<std::string> Dump(const CServerListView& tree)
{
    std::vector<std::string> out;
    // A generic lambda that receives itself, so it can recurse. Children are indented two spaces
    // per level, and each line is the node's text followed by its image index.
    const auto walk = [&](auto&& self, HTREEITEM parent, const std::string& indent) -> void {
        // The top level is reached through TVGN_ROOT, and every level below through TVGN_CHILD.
        for (HTREEITEM node = TreeNext(tree.GetSafeHwnd(), parent, parent == nullptr ? TVGN_ROOT : TVGN_CHILD);
             node != nullptr; node = TreeNext(tree.GetSafeHwnd(), node, TVGN_NEXT)) {
            TVITEMA item{};
            item.mask = TVIF_IMAGE | TVIF_HANDLE;
            item.hItem = node;
            tree.SendMessage(TVM_GETITEMA, 0, LPARAM(&item));
            out.push_back(indent + TreeNodeText(tree.GetSafeHwnd(), node) + " " + std::to_string(item.iImage));
            self(self, node, indent + "  ");
        }
    };
    walk(walk, nullptr, "");
    return out;
}

// The rooms a room's server adds wait for the end of the burst: one added
// and removed again never gets a node, and the tree ends as the same
// changes made one by one leave it, counts and order included.
TEST_F(TreeView, RoomsARoomsServerAddsWaitForTheBurstsEndAndEndAsMadeAtOnce)
{
    // Both games are opened, so their rooms' nodes exist before the burst.
    const auto logOnWithRooms = [this] {
        LogOn();
        tagGameKindItem kinds[] = {Kind(10, 1), Kind(11, 2)};
        list_.InsertKindItems(kinds, 2);
        tagGameServerItem rooms[] = {Room(10, 1, 5, "甲", 3), Room(10, 2, 5, "乙", 4), Room(11, 3, 1, "丙", 5)};
        list_.InsertServerItems(rooms, 3);
        list_.ExpandListItem(list_.GetInsideItemAt(0), true);
        for (WORD kind : {10, 11}) list_.ExpandListItem(list_.SearchKindItem(kind, 1), true);
    };
    // What one room's server does, in the room's calls; `between` after each.
    const auto burst = [this](const std::function<void()>& between) {
        const tagGameServerItem kept = Room(10, 100, 5, "来", 6), gone = Room(10, 101, 1, "去", 7),
                                first = Room(11, 102, 0, "先", 8);
        const std::function<void()> steps[] = {
            [&] { list_.MergeServerItems(&kept, 1); },
            [&] { list_.MergeServerItems(&gone, 1); },
            [&] { list_.DeleteServerItem(10, 101); },
            [&] { list_.MergeServerItems(&first, 1); },
            [&] { list_.SetServerOnline(10, 100, 9); },
            [&] { list_.SetServerOnline(10, 1, 20); },
            [&] { list_.DeleteServerItem(10, 2); },
            [&] { list_.UpdateKindOnline(10, 1); },
            [&] { list_.UpdateOnlineTotal(); },
        };
        for (const auto& step : steps) {
            step();
            between();
        }
    };
    logOnWithRooms();
    // Flushing after every step applies each change at once. The resulting dump is the reference.
    burst([this] { tree_.FlushNodes(); });
    const std::vector<std::string> atOnce = Dump(tree_);
    // Index 2 is the first room under kind10, four spaces deep. "来" was merged after "甲", which
    // has the same sort id 5, so it goes first, and it shows its updated count of 9.
    EXPECT_EQ(atOnce.at(2), "    来 (9) 5") << "the changes were made";

    list_.ResetList();
    logOnWithRooms();
    const std::size_t nodes = std::size_t(tree_.SendMessage(TVM_GETCOUNT));
    // The same burst with nothing done between steps.
    burst([] {});
    // "来" and "先" wait for a node. "去" was removed while still waiting, so it is not queued.
    EXPECT_EQ(tree_.GetDeferredCount(), 2u) << "the rooms kept wait; the one gone does not";
    // Deleting an existing room ("乙") takes effect at once, unlike the additions.
    EXPECT_EQ(std::size_t(tree_.SendMessage(TVM_GETCOUNT)), nodes - 1) << "only the room removed has gone";
    // The burst ends at the tree's timer, once nothing else is queued.
    MSG msg;
    // Messages are pumped until the queue is empty or 60 seconds pass. Sleeping while the queue is
    // empty lets the tree's timer fire.
    for (DWORD start = GetTickCount(); tree_.GetDeferredCount() != 0 && GetTickCount() - start < 60000;)
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        else Sleep(5);
    // Once applied at the burst's end, the deferred changes leave exactly the tree that the
    // one-by-one run left.
    EXPECT_EQ(Dump(tree_), atOnce);
}

TEST_F(TreeView, PaintsItsRowsItself)
{
    LogOn();
    // A game both showing its count and named in red, opened with its two rooms of types 2 and 1.
    tagGameKindItem kind = Kind(10, 1, KIND_FLAG_SHOW_ONLINE | KIND_FLAG_RED_NAME);
    list_.InsertKindItems(&kind, 1);
    tagGameServerItem rooms[] = {Room(10, 1, 1, "房间", 3, 2), Room(10, 2, 2, "二号", 3, 1)};
    list_.InsertServerItems(rooms, 2);
    list_.ExpandListItem(list_.GetInsideItemAt(0), true);
    list_.ExpandListItem(list_.SearchKindItem(10, 1), true);
    HTREEITEM selected = list_.SearchServerItem(10, 1)->GetTreeItem(), hover = list_.SearchServerItem(10, 2)->GetTreeItem();
    tree_.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(selected));
    RECT row = NodeRect(hover, false);
    tree_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, (row.top + row.bottom) / 2));
    ASSERT_EQ(tree_.GetHoverItem(), hover);

    HDC screen = GetDC(nullptr);
    // A 300×120 memory bitmap compatible with the screen, so each painted pixel can be read back.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 120);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 300, 120};
    // Paints every row into the memory DC without any window message.
    tree_.DrawRows(dc, all);
    // Rows of 23: the hall, the game, the selected room, the hovered room.
    EXPECT_EQ(GetPixel(dc, 0, 0), COLORREF(0xFFD778));
    EXPECT_EQ(GetPixel(dc, 150, 11), COLORREF(0xF3C455));
    EXPECT_EQ(GetPixel(dc, 0, 46), COLORREF(0x15BAFF));
    EXPECT_EQ(GetPixel(dc, 200, 50), COLORREF(0x93E9FF));
    // The hovered row's background is skin color (1, 7). The pixel 3 pixels below the top of its
    // enter button must differ from that color, so the button is drawn over it.
    EXPECT_EQ(GetPixel(dc, 5, 75), GetSkinColor(1, 7));
    RECT enter{};
    ASSERT_TRUE(tree_.GetEnterButtonRect(hover, &enter));
    EXPECT_NE(GetPixel(dc, (enter.left + enter.right) / 2, enter.top + 3), GetSkinColor(1, 7));
    // Below the last row, the background.
    EXPECT_EQ(GetPixel(dc, 150, 110), COLORREF(0xFFFFFF));
    // The original bitmap is selected back in before the test bitmap and the DCs are released.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace

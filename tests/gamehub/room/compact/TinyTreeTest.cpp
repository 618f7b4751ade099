// The compact tree on a real tree control: texts, images, the rooms' order,
// and a click on empty space.
#include "ListKind.h"
#include "ListServer.h"
#include "RoomWindowsFixture.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads the host's real tree control through tree-view messages, so the tests check what a user
// would see.
class TinyTree : public RoomWindows {
protected:
    struct tagNode {
        std::string text;
        int image;
    };
    tagNode Node(HTREEITEM node)
    {
        char text[256] = "";
        TVITEMA item{};
        // TVIF_HANDLE makes the control take hItem as the node to read. The text is cut to the
        // buffer's 256 bytes.
        item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_HANDLE;
        item.hItem = node;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        m_Host->m_ServerTree.SendMessage(TVM_GETITEMA, 0, LPARAM(&item));
        return {text, item.iImage};
    }
    // Walks one level: the parent's first child, then each next sibling until null.
    std::vector<std::string> Children(HTREEITEM parent)
    {
        std::vector<std::string> texts;
        for (auto node = HTREEITEM(m_Host->m_ServerTree.SendMessage(TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(parent)));
             node != nullptr; node = HTREEITEM(m_Host->m_ServerTree.SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(node))))
            texts.push_back(Node(node).text);
        return texts;
    }
};

TEST_F(TinyTree, KindsRoomsTextsAndImages)
{
    tagDemoRoom room = MakeDemoRoom();
    ASSERT_TRUE(Open(room));
    // The images used below go up to index 13, so there must be at least 14.
    EXPECT_GE(m_Host->m_ServerTree.GetImageCount(), 14);
    CListKind* cards = m_Host->m_ServerList.SearchKindItem(10);
    ASSERT_NE(cards, nullptr);
    // Kinds in arrival order at the root.
    EXPECT_EQ(Children(TVI_ROOT), (std::vector<std::string>{"斗地主游戏服务器[ 548 ]", "中国象棋游戏服务器[ 41 ]", "网页游戏"}));
    // Kinds use image 0.
    EXPECT_EQ(Node(cards->GetTreeItem()).image, 0);
    // Rooms in sort order under their kind; the own room (server 1) image 5.
    EXPECT_EQ(Children(cards->GetTreeItem()),
              (std::vector<std::string>{"积分新手房 [ 128 ]", "欢乐豆子场 [ 356 ]", "高手房 [ 64 ]"}));
    EXPECT_EQ(Node(m_Host->m_ServerList.SearchServerItem(10, 1)->GetTreeItem()).image, 5);
    EXPECT_EQ(Node(m_Host->m_ServerList.SearchServerItem(10, 2)->GetTreeItem()).image, 7);
    CListKind* chess = m_Host->m_ServerList.SearchKindItem(11);
    EXPECT_EQ(Children(chess->GetTreeItem()), (std::vector<std::string>{"象棋一区 [ 41 ]", "象棋大厅", "更多房间敬请期待"}));
    // The text-only entry, server 0xFFFF, uses image 13.
    EXPECT_EQ(Node(m_Host->m_ServerList.SearchServerItem(11, 0xFFFF)->GetTreeItem()).image, 13);
    // An online update redraws the room and its kind's sum.
    tagServerOnlineItem online{10, 0, 3, 1000};
    m_Host->m_ServerList.UpdateServerOnlines(&online, 1);
    EXPECT_EQ(Node(m_Host->m_ServerList.SearchServerItem(10, 3)->GetTreeItem()).text, "高手房 [ 1000 ]");
    // The kind's sum goes from 548 to 548 - 64 + 1000 = 1484, because room 3 had 64 before.
    EXPECT_EQ(Node(cards->GetTreeItem()).text, "斗地主游戏服务器[ 1484 ]");
}

TEST_F(TinyTree, ATextOnlyEntryIsDrawnAgainAsARoom)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    CListServer* entry = m_Host->m_ServerList.SearchServerItem(11, 0xFFFF);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(Node(entry->GetTreeItem()).text, "更多房间敬请期待");
    // Its count changed: the room text and the room image.
    tagServerOnlineItem online{11, 0, 0xFFFF, 5};
    m_Host->m_ServerList.UpdateServerOnlines(&online, 1);
    // Once it has a count, the entry takes the room text with the count.
    EXPECT_EQ(Node(entry->GetTreeItem()).text, "更多房间敬请期待 [ 5 ]");
    // It also takes the ordinary room image 7 rather than 13.
    EXPECT_EQ(Node(entry->GetTreeItem()).image, 7);
}

TEST_F(TinyTree, TheOwnRoomIsMarkedOnceItsIdIsKnown)
{
    tagDemoRoom room = MakeDemoRoom();
    room.Server.wServerID = 0;  // the logon has not told the room its id yet
    ASSERT_TRUE(Open(room));
    CListServer* own = m_Host->m_ServerList.SearchServerItem(10, 1);
    // Until the id is known, the own room gets the ordinary image 7.
    EXPECT_EQ(Node(own->GetTreeItem()).image, 7);
    m_Host->m_ServerTree.SetCurrentServerID(1);
    // Setting the id alone changes no node. The room's node must be redrawn to show image 5.
    m_Host->m_ServerTree.UpdateListItem(own);
    EXPECT_EQ(Node(own->GetTreeItem()).image, 5);
    EXPECT_EQ(Node(m_Host->m_ServerList.SearchServerItem(10, 2)->GetTreeItem()).image, 7);
}

TEST_F(TinyTree, AClickOnEmptySpaceStillReachesTheRoom)
{
    // The kinds closed: room to spare below them.
    ASSERT_TRUE(Open(MakeDemoRoom()));
    // Only the two clicks' events are compared.
    m_Host->m_Events.clear();
    RECT client = m_Host->m_ServerTree.GetClientRect();
    // Three pixels above the client's bottom, below the closed kinds' rows.
    POINT empty{client.right / 2, client.bottom - 3};
    POINT screen = empty;
    ClientToScreen(m_Host->m_ServerTree.m_hWnd, &screen);
    // NMHDR carries no position, so the cursor is moved to where the click should land before the
    // notification is sent.
    SetCursorPos(screen.x, screen.y);
    NMHDR click{m_Host->m_ServerTree.m_hWnd, CRoomHost::kServerTreeId, UINT(NM_CLICK)};
    m_Host->SendMessage(WM_NOTIFY, click.idFrom, LPARAM(&click));
    // And on the first kind's row.
    RECT row{};
    HTREEITEM first = m_Host->m_ServerList.GetKindItemAt(0)->GetTreeItem();
    std::memcpy(&row, &first, sizeof(first));  // the node goes in, its rectangle comes out
    // TRUE asks for the rectangle of the text part of the row only.
    m_Host->m_ServerTree.SendMessage(TVM_GETITEMRECT, TRUE, LPARAM(&row));
    POINT onRow{row.left + 5, (row.top + row.bottom) / 2};
    ClientToScreen(m_Host->m_ServerTree.m_hWnd, &onRow);
    SetCursorPos(onRow.x, onRow.y);
    m_Host->SendMessage(WM_NOTIFY, click.idFrom, LPARAM(&click));
    // The click on empty space still reaches the room with a null item. The click on the row names
    // the first kind.
    EXPECT_EQ(m_Host->m_Events, (std::vector<std::string>{"tree left null no node tree", "tree left 斗地主 node tree"}));
    // The row click also selects the first kind.
    EXPECT_EQ(HTREEITEM(m_Host->m_ServerTree.SendMessage(TVM_GETNEXTITEM, TVGN_CARET)), first);
}

// Every node depth first: its depth, text and image, and whether it is open.
std::vector<std::string> Dump(CTinyTreeView& tree)
{
    std::vector<std::string> out;
    // A generic lambda that passes itself in, so it can recurse before it has a name.
    const auto walk = [&](auto&& self, HTREEITEM parent, const std::string& indent) -> void {
        // The top level is read with TVGN_ROOT, and each lower level with TVGN_CHILD of its
        // parent.
        for (auto node = HTREEITEM(tree.SendMessage(TVM_GETNEXTITEM, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD,
                                                    parent == TVI_ROOT ? 0 : LPARAM(parent)));
             node != nullptr; node = HTREEITEM(tree.SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(node)))) {
            char text[256] = "";
            TVITEMA item{};
            item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_HANDLE;
            // stateMask limits the state read to the expanded bit, which becomes " open".
            item.stateMask = TVIS_EXPANDED;
            item.hItem = node;
            item.pszText = text;
            item.cchTextMax = sizeof(text);
            tree.SendMessage(TVM_GETITEMA, 0, LPARAM(&item));
            // Each line holds the indent, the text, the image and selected image, and the open
            // mark, so two dumps compare the whole tree.
            out.push_back(indent + text + " " + std::to_string(item.iImage) + "/" + std::to_string(item.iSelectedImage) +
                          ((item.state & TVIS_EXPANDED) != 0 ? " open" : ""));
            self(self, node, indent + "  ");
        }
    };
    walk(walk, TVI_ROOT, "");
    return out;
}

// A burst that waits for the room's refresh leaves the tree as the same
// changes made one by one would: rooms added (one added and removed again),
// one replaced, one removed, counts changed (a text-only entry's among
// them, which then reads as a room), the games recounted.
TEST_F(TinyTree, ABurstThatWaitsForTheRefreshEndsAsTheChangesMadeAtOnce)
{
    // The same changes can be applied to any list, once drawn at once and once deferred.
    const auto burst = [this](CTinyListServer& list) {
        tagDemoRoom demo = MakeDemoRoom();
        tagGameServerItem kept = demo.Servers[0], gone = demo.Servers[0], renamed = demo.Servers[1];
        // Sort id 0 puts the new room first under its kind, which is why the dump's second line
        // shows it.
        kept.wServerID = 50, kept.wSortID = 0;
        std::snprintf(kept.szServerName, sizeof(kept.szServerName), "新来的房间");
        gone.wServerID = 51;
        renamed.dwOnLineCount = 7;
        std::snprintf(renamed.szServerName, sizeof(renamed.szServerName), "改名的房间");
        list.InsertServerItems(&kept, 1);
        list.InsertServerItems(&gone, 1);
        // The room added just before is removed again at once, so under deferral it never gets a
        // node.
        list.DeleteServerItem(gone.wKindID, gone.wServerID);
        list.InsertServerItems(&renamed, 1);
        // The first count reaches the new room 50, and the third reaches the text-only entry.
        const tagServerOnlineItem onlines[] = {{10, 0, 50, 3}, {10, 0, 2, 300}, {11, 0, 0xFFFF, 5}};
        list.UpdateServerOnlines(onlines, 3);
        list.DeleteServerItem(10, 3);
        list.UpdateKindOnline(10);
        list.UpdateKindOnline(11);
    };
    const auto opened = [this] {
        EXPECT_TRUE(Open(MakeDemoRoom()));
        // GetKindItemAt returns null past the last kind, which ends the loop with every kind
        // expanded.
        for (int i = 0; CListKind* kind = m_Host->m_ServerList.GetKindItemAt(i); ++i) m_Host->m_ServerList.ExpandListItem(kind);
    };
    opened();
    burst(m_Host->m_ServerList);
    const std::vector<std::string> atOnce = Dump(m_Host->m_ServerTree);
    // The new room has count 3 from the batch and the ordinary image 7.
    EXPECT_EQ(atOnce.at(1), "  新来的房间 [ 3 ] 7/7") << "the changes were made";

    TearDown();
    // Rebuilds the fixture, so the second run starts from a freshly opened room.
    SetUp();
    opened();
    int asked = 0;
    // Counts the refresh requests the tree makes while drawing waits.
    m_Host->m_ServerTree.DrawingStale = [&asked] { ++asked; };
    const std::vector<std::string> before = Dump(m_Host->m_ServerTree);
    burst(m_Host->m_ServerList);
    EXPECT_EQ(asked, 1) << "one refresh asked for the burst";
    // The tree lost exactly one node: room 3's.
    EXPECT_EQ(std::size_t(m_Host->m_ServerTree.SendMessage(TVM_GETCOUNT)), before.size() - 1)
        << "only the room removed has gone: nothing made before the refresh";
    EXPECT_EQ(m_Host->m_ServerTree.GetDeferredCount(), 1u) << "the room kept waits; the one gone does not";
    // Drawing the deferred changes must end in the same tree as the run drawn at once.
    m_Host->m_ServerTree.FlushDrawing();
    EXPECT_EQ(Dump(m_Host->m_ServerTree), atOnce);
    EXPECT_EQ(m_Host->m_ServerTree.GetDeferredCount(), 0u);
}

TEST_F(TinyTree, AReconnectEmptiesTheTree)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    m_Host->m_ServerList.ClearAllItems();
    // Clearing the list removes every node.
    EXPECT_EQ(m_Host->m_ServerTree.SendMessage(TVM_GETCOUNT), 0);
    tagDemoRoom room = MakeDemoRoom();
    m_Host->m_ServerList.InsertKindItems(room.Kinds.data(), int(room.Kinds.size()));
    m_Host->m_ServerList.InsertServerItems(room.Servers.data(), int(room.Servers.size()));
    // Filled again, the tree has one node per kind and per room.
    EXPECT_EQ(m_Host->m_ServerTree.SendMessage(TVM_GETCOUNT), LRESULT(room.Kinds.size() + room.Servers.size()));
}

}  // namespace

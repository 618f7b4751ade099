// A room's own list of games and rooms, its sink calls and its texts.
#include "ListKind.h"
#include "ListServer.h"
#include "TinyListServer.h"
#include "TinyTreeText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Names an item for the call log. Anything not of the kind genre is read as a room and shown by
// its kind and server ids.
std::string Name(CListItem* item)
{
    // A null item still gives a readable entry instead of a crash.
    if (item == nullptr) return "null";
    if (item->GetItemGenre() == ItemGenre_Kind)
        return "kind " + std::to_string(static_cast<CListKind*>(item)->GetItemRecord()->wKindID);
    const tagGameServerItem* room = static_cast<CListServer*>(item)->GetItemRecord();
    return "room " + std::to_string(room->wKindID) + "/" + std::to_string(room->wServerID);
}

// Notes each call; nodes are handed out as numbers.
class CRecordingTree : public IServerListSink, public ITreeWindow {
public:
    // The recorder serves as its own tree window.
    ITreeWindow* GetTreeWindow() override { return this; }
    bool ResetListItem(CListItem* item) override { return Note("reset", item); }
    bool DeleteListItem(CListItem* item) override
    {
        // A node whose item is gone would be a deleted one.
        if (item->GetTreeItem() == nullptr) return Note("delete without node", item);
        return Note("delete", item);
    }
    bool ExpandListItem(CListItem* item, bool expand) override { return Note(expand ? "expand" : "collapse", item); }
    bool UpdateListItem(CListItem* item) override { return Note("update", item); }
    bool InsertListItem(CListItem* item, bool insertFirst) override
    {
        // Node handles are counter values cast to HTREEITEM and never dereferenced. The
        // pre-increment makes the first handle 1, so an inserted item never holds a null node.
        item->SetTreeItem(reinterpret_cast<HTREEITEM>(++m_nNodes));
        return Note(insertFirst ? "insert first" : "insert", item);
    }
    // Redraw switches carry no item, so they are logged on their own.
    void SetRedraw(bool redraw) override { m_Calls.push_back(redraw ? "redraw on" : "redraw off"); }
    bool DeleteNode(HTREEITEM) override { return true; }
    bool HasChildNode(HTREEITEM) override { return false; }
    HTREEITEM InsertChildNode(HTREEITEM, const char*, int, int) override { return nullptr; }

    std::vector<std::string> m_Calls;

private:
    bool Note(const char* what, CListItem* item)
    {
        m_Calls.push_back(std::string(what) + " " + Name(item));
        return true;
    }
    // Counts the nodes handed out; it only grows, so no two items share a handle.
    std::size_t m_nNodes = 0;
};

// Every kind gets type id 1. The name is copied bounded by the field.
tagGameKindItem Kind(WORD id, DWORD online, WORD flags = 0, const char* name = "斗地主")
{
    tagGameKindItem kind{};
    kind.wKindID = id;
    kind.wTypeID = 1;
    kind.wKindFlags = flags;
    kind.dwOnLineCount = online;
    std::snprintf(kind.szKindName, sizeof(kind.szKindName), "%s", name);
    return kind;
}

// The list kind id (where the room is listed) and the kind id (whose room it is) are set apart, so
// a test can list a room under another game.
tagGameServerItem Room(WORD listKind, WORD kind, WORD server, DWORD online, const char* name = "新手房")
{
    tagGameServerItem room{};
    room.wListKindID = listKind;
    room.wKindID = kind;
    room.wServerID = server;
    room.dwOnLineCount = online;
    std::snprintf(room.szServerName, sizeof(room.szServerName), "%s", name);
    return room;
}

// The sink is set before any insert, so every sink call is logged. m_Tree is declared before
// m_List, so the recorder is built before the list and destroyed after it.
class TinyListServer : public ::testing::Test {
protected:
    void SetUp() override { m_List.SetListSink(&m_Tree); }
    CRecordingTree m_Tree;
    CTinyListServer m_List;
};

TEST_F(TinyListServer, AKindSentTwiceReplacesTheFirst)
{
    tagGameKindItem kinds[] = {Kind(10, 5), Kind(11, 6)};
    ASSERT_TRUE(m_List.InsertKindItems(kinds, 2));
    tagGameKindItem again = Kind(10, 50, 0, "新名");
    again.wTypeID = 9;  // the type id is not compared
    ASSERT_TRUE(m_List.InsertKindItems(&again, 1));
    // The second kind 10 updates its node rather than inserting another.
    EXPECT_EQ(m_Tree.m_Calls, (std::vector<std::string>{"insert kind 10", "insert kind 11", "update kind 10"}));
    EXPECT_EQ(m_List.GetKindCount(), 2);
    EXPECT_EQ(m_List.SearchKindItem(10)->GetItemRecord()->dwOnLineCount, 50u);
    EXPECT_EQ(m_List.GetKindItemAt(0), m_List.SearchKindItem(10));  // arrival order kept
    // An index equal to the count, or past it, gives null.
    EXPECT_EQ(m_List.GetKindItemAt(2), nullptr);
}

TEST_F(TinyListServer, ARoomWaitsForItsKind)
{
    tagGameServerItem room = Room(10, 10, 1, 7);
    ASSERT_TRUE(m_List.InsertServerItems(&room, 1));
    // A room whose kind is unknown is dropped with no sink call, yet the insert still reports
    // success.
    EXPECT_EQ(m_List.GetServerCount(), 0);
    EXPECT_TRUE(m_Tree.m_Calls.empty());
    tagGameKindItem kind = Kind(10, 0);
    m_List.InsertKindItems(&kind, 1);
    // The same room sent after its kind arrives is kept under it.
    m_List.InsertServerItems(&room, 1);
    EXPECT_EQ(m_List.GetServerCount(), 1);
    CListServer* stored = m_List.SearchServerItem(10, 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetParentItem(), m_List.SearchKindItem(10));
    EXPECT_EQ(m_Tree.m_Calls.back(), "insert room 10/1");
    // Sent again: replaced and redrawn, not added.
    room.dwOnLineCount = 70;
    m_List.InsertServerItems(&room, 1);
    EXPECT_EQ(m_List.GetServerCount(), 1);
    // The object found before is the one updated, so pointers to a room stay valid across a
    // resend.
    EXPECT_EQ(stored->GetItemRecord()->dwOnLineCount, 70u);
    EXPECT_EQ(m_Tree.m_Calls.back(), "update room 10/1");
}

TEST_F(TinyListServer, RoomsAreListedByTheirListKindId)
{
    tagGameKindItem kinds[] = {Kind(10, 0), Kind(20, 0)};
    m_List.InsertKindItems(kinds, 2);
    // A room of game 10 listed under game 20: a second room of (10, 1).
    tagGameServerItem rooms[] = {Room(10, 10, 1, 3), Room(20, 10, 1, 4)};
    // The two rooms share kind 10 and server 1 but differ in list kind, and both are kept.
    m_List.InsertServerItems(rooms, 2);
    EXPECT_EQ(m_List.GetServerCount(), 2);
    // The search by kind and server finds the first one inserted, the one listed under kind 10.
    EXPECT_EQ(m_List.SearchServerItem(10, 1), m_List.GetServerItemAt(0));
    EXPECT_EQ(m_List.SearchKindItem(20)->GetChildCount(), 1);
}

TEST_F(TinyListServer, OnlineCounts)
{
    tagGameKindItem kind = Kind(10, 999);
    m_List.InsertKindItems(&kind, 1);
    tagGameServerItem rooms[] = {Room(10, 10, 1, 3), Room(10, 10, 2, 4)};
    m_List.InsertServerItems(rooms, 2);
    m_Tree.m_Calls.clear();
    // The second item names server 9, which is not in the list. It is passed over with no sink
    // call, and the batch still returns true.
    tagServerOnlineItem onlines[] = {{10, 0, 2, 40}, {10, 0, 9, 1000}};
    EXPECT_TRUE(m_List.UpdateServerOnlines(onlines, 2));
    EXPECT_TRUE(m_List.UpdateKindOnline(10));
    // An unknown kind reports false.
    EXPECT_FALSE(m_List.UpdateKindOnline(11));
    // The kind's sent 999 is replaced by its rooms' sum: 3 + 40 = 43.
    EXPECT_EQ(m_List.SearchKindItem(10)->GetItemRecord()->dwOnLineCount, 43u);
    // Updating room counts redraws only the known room. The kind is redrawn only when
    // UpdateKindOnline asks for it.
    EXPECT_EQ(m_Tree.m_Calls, (std::vector<std::string>{"update room 10/2", "update kind 10"}));
}

TEST_F(TinyListServer, AKindsCountIsItsRoomsSumThroughEveryChange)
{
    tagGameKindItem kinds[] = {Kind(10, 999), Kind(20, 0)};
    m_List.InsertKindItems(kinds, 2);
    // 0xFFFFFFF0 and 0x20 wrap past 32 bits, as a sum of DWORDs does.
    tagGameServerItem rooms[] = {Room(10, 10, 1, 0xFFFFFFF0u), Room(10, 10, 2, 0x20), Room(20, 20, 3, 7)};
    m_List.InsertServerItems(rooms, 3);
    // Recounts the kind, then reads its stored count.
    const auto kindCount = [&](WORD kindId) {
        m_List.UpdateKindOnline(kindId);
        return m_List.SearchKindItem(kindId)->GetItemRecord()->dwOnLineCount;
    };
    // 0xFFFFFFF0 + 0x20 = 0x100000010, which wraps to 0x10 in 32 bits.
    EXPECT_EQ(kindCount(10), 0x10u);
    // Sets room 1 to 5 outside the online batch.
    m_List.SetServerOnline(10, 1, 5);
    tagGameServerItem again = Room(10, 10, 2, 100);
    m_List.InsertServerItems(&again, 1);
    // Resending room 2 with 100 recounts the kind as 5 + 100 = 105 without any UpdateKindOnline
    // call.
    EXPECT_EQ(m_List.SearchKindItem(10)->GetItemRecord()->dwOnLineCount, 105u) << "the room's redraw carries its kind's sum";
    m_List.DeleteServerItem(10, 1);
    // After room 1 is deleted, only room 2's 100 is left.
    EXPECT_EQ(kindCount(10), 100u);
    EXPECT_EQ(kindCount(20), 7u);
    m_List.ClearAllItems();
    // The kind record still says 999, but recounting with no rooms gives 0.
    m_List.InsertKindItems(kinds, 1);
    EXPECT_EQ(kindCount(10), 0u) << "a kind without rooms counts none";
}

TEST_F(TinyListServer, TheListKeepsABoundedNumberOfKindsAndRooms)
{
    std::vector<tagGameKindItem> kinds;
    // One kind past the limit; the extra one is left out, not swapped in.
    for (int i = 0; i <= kMaxTinyKinds; ++i) kinds.push_back(Kind(WORD(100 + i), 0));
    m_List.InsertKindItems(kinds.data(), int(kinds.size()));
    EXPECT_EQ(m_List.GetKindCount(), kMaxTinyKinds);
    EXPECT_EQ(m_List.SearchKindItem(WORD(100 + kMaxTinyKinds)), nullptr);
    std::vector<tagGameServerItem> rooms;
    // The same for rooms: the room with server id kMaxTinyRooms + 1 is dropped.
    for (int i = 0; i <= kMaxTinyRooms; ++i) rooms.push_back(Room(100, 100, WORD(i + 1), 1));
    m_List.InsertServerItems(rooms.data(), int(rooms.size()));
    EXPECT_EQ(m_List.GetServerCount(), kMaxTinyRooms);
    EXPECT_EQ(m_List.SearchServerItem(100, WORD(kMaxTinyRooms + 1)), nullptr);
    // A room already kept is still brought up to date.
    tagGameServerItem again = Room(100, 100, 1, 50);
    m_List.InsertServerItems(&again, 1);
    EXPECT_EQ(m_List.SearchServerItem(100, 1)->GetItemRecord()->dwOnLineCount, 50u);
}

TEST_F(TinyListServer, DeletingARoomLeavesItsKind)
{
    tagGameKindItem kind = Kind(10, 0);
    m_List.InsertKindItems(&kind, 1);
    tagGameServerItem rooms[] = {Room(10, 10, 1, 3), Room(10, 10, 2, 4)};
    m_List.InsertServerItems(rooms, 2);
    m_Tree.m_Calls.clear();
    // A delete is wrapped in a redraw off and on pair around the single node removal.
    EXPECT_TRUE(m_List.DeleteServerItem(10, 1));
    EXPECT_EQ(m_Tree.m_Calls, (std::vector<std::string>{"redraw off", "delete room 10/1", "redraw on"}));
    EXPECT_EQ(m_List.SearchServerItem(10, 1), nullptr);
    // The kind stays with its remaining child.
    EXPECT_EQ(m_List.SearchKindItem(10)->GetChildCount(), 1);
    EXPECT_EQ(m_List.GetServerCount(), 1);
    m_Tree.m_Calls.clear();
    // Deleting a room that is not there still returns true and makes no sink call, not even a
    // redraw pair.
    EXPECT_TRUE(m_List.DeleteServerItem(10, 1));
    EXPECT_TRUE(m_Tree.m_Calls.empty());
}

TEST_F(TinyListServer, ClearingDeletesTheRoomsNodesBeforeTheirKinds)
{
    tagGameKindItem kinds[] = {Kind(10, 0), Kind(20, 0)};
    m_List.InsertKindItems(kinds, 2);
    tagGameServerItem rooms[] = {Room(10, 10, 1, 3), Room(20, 20, 5, 4), Room(10, 10, 2, 4)};
    m_List.InsertServerItems(rooms, 3);
    m_Tree.m_Calls.clear();
    m_List.ClearAllItems();
    // Rooms go first, in insertion order across kinds (10/1, 20/5, 10/2), then kinds in order, all
    // inside one redraw pair.
    EXPECT_EQ(m_Tree.m_Calls, (std::vector<std::string>{"redraw off", "delete room 10/1", "delete room 20/5",
                                                         "delete room 10/2", "delete kind 10", "delete kind 20",
                                                         "redraw on"}));
    EXPECT_EQ(m_List.GetKindCount(), 0);
    EXPECT_EQ(m_List.GetServerCount(), 0);
    EXPECT_EQ(m_List.SearchKindItem(10), nullptr);
    // Filled again after a reconnect.
    m_List.InsertKindItems(kinds, 2);
    m_List.InsertServerItems(rooms, 3);
    EXPECT_EQ(m_List.GetServerCount(), 3);
}

TEST_F(TinyListServer, WithoutASinkTheListIsKeptAllTheSame)
{
    // A list of its own that has never been given a sink; the fixture's list is unused here.
    CTinyListServer list;
    tagGameKindItem kind = Kind(10, 0);
    tagGameServerItem room = Room(10, 10, 1, 3);
    list.InsertKindItems(&kind, 1);
    list.InsertServerItems(&room, 1);
    // Expanding, recounting and clearing all succeed with no sink to draw on.
    EXPECT_TRUE(list.ExpandListItem(list.GetKindItemAt(0)));
    EXPECT_TRUE(list.UpdateKindOnline(10));
    list.ClearAllItems();
    EXPECT_EQ(list.GetKindCount(), 0);
}

TEST_F(TinyListServer, ExpandingAKind)
{
    tagGameKindItem kind = Kind(10, 0);
    m_List.InsertKindItems(&kind, 1);
    // With no second argument, ExpandListItem expands.
    EXPECT_TRUE(m_List.ExpandListItem(m_List.GetKindItemAt(0)));
    EXPECT_EQ(m_Tree.m_Calls.back(), "expand kind 10");
}

TEST(TinyTreeText, TextsAndImages)
{
    char text[kTinyTextSize];
    // A kind's text appends its online count.
    FormatTinyKindText(Kind(10, 123), text, sizeof(text));
    EXPECT_STREQ(text, "斗地主游戏服务器[ 123 ]");
    // The web-game flag drops the count and any suffix, leaving the bare name.
    FormatTinyKindText(Kind(10, 123, KIND_FLAG_WEB_GAME), text, sizeof(text));
    EXPECT_STREQ(text, "斗地主");
    FormatTinyRoomText(Room(10, 10, 3, 45), text, sizeof(text));
    EXPECT_STREQ(text, "新手房 [ 45 ]");
    // Server id 0 and server id 0xFFFF both show the name alone, without a count.
    FormatTinyRoomText(Room(10, 10, 0, 45), text, sizeof(text));
    EXPECT_STREQ(text, "新手房");
    FormatTinyRoomText(Room(10, 10, 0xFFFF, 45, "更多房间"), text, sizeof(text));
    EXPECT_STREQ(text, "更多房间");
    // Names that fill their fields are read within them.
    tagGameServerItem full = Room(10, 10, 3, 1);
    // memset fills the whole field, leaving no terminator.
    std::memset(full.szServerName, 'R', sizeof(full.szServerName));
    FormatTinyRoomText(full, text, sizeof(text));
    // The text takes exactly 32 name bytes and then appends the count, so the name is read only
    // within its field.
    EXPECT_EQ(std::string(text), std::string(32, 'R') + " [ 1 ]");
    tagGameKindItem fullKind = Kind(10, 1);
    std::memset(fullKind.szKindName, 'K', sizeof(fullKind.szKindName));
    FormatTinyKindText(fullKind, text, sizeof(text));
    EXPECT_EQ(std::string(text).substr(0, 33), std::string(32, 'K') + "\xD3");  // 游 in GBK

    // TinyRoomImage(room, current server id) gives 5 when the room's id is the current one and 7
    // otherwise.
    EXPECT_EQ(TinyRoomImage(Room(10, 10, 3, 0), 3), 5);
    EXPECT_EQ(TinyRoomImage(Room(10, 10, 3, 0), 4), 7);
    // Id 0xFFFF gives 13 even though it also equals the current id, so that case takes precedence.
    EXPECT_EQ(TinyRoomImage(Room(10, 10, 0xFFFF, 0), 0xFFFF), 13);
}

}  // namespace

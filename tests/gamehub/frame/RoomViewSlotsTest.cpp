// The main frame's room slots with recording room views: entering the
// slots, showing and closing rooms, closing all of them, the search, the tab
// texts, the messages that name a room that left, the release that waits
// for them, and the slots' end with rooms open.
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "RoomViewSlots.h"
#include "ServerListManager.h"
#include "TestRoomView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class RoomSlots : public ::testing::Test, public IRoomSlotsHost {
protected:
    IViewItem* GetPlazaViewItem() override { return &plaza_; }
    void RectifyFrame() override { journal_.push_back("frame RectifyFrame"); }
    void UpdateTabButtons() override { journal_.push_back("frame UpdateTabButtons"); }
    void HideConnectStatus(bool anyOwner) override
    {
        journal_.push_back(anyOwner ? "frame HideStatus any" : "frame HideStatus own");
    }
    SIZE GetViewSize(HWND) override { return {800, 600}; }
    void PostRoomRelease(IRoomViewShell* room) override
    {
        journal_.push_back("frame PostRoomRelease " + static_cast<CTestRoomView*>(room)->Name());
    }

    void SetUp() override { slots_.ActivatePlazaView(); }
    void TearDown() override { slots_.CloseAllRoomViewItems(); }

    // A room entered and connected, then shown by its 1034.
    CTestRoomView* Enter(const char* name, WORD type, WORD kind, WORD server, const char* game)
    {
        auto* room = new CTestRoomView(journal_, name, type, kind, server, game);
        slots_.SetRoomViewItemCreate(room);
        EXPECT_TRUE(slots_.ActiveRoomViewItem(room->ObjectAddress()));
        return room;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < slots_.GetRoomCount(); ++i)
            names.push_back(static_cast<CTestRoomView*>(slots_.GetRoom(i))->Name());
        return names;
    }
    RoomJournal Take() { return std::exchange(journal_, {}); }

    RoomJournal journal_;
    CTestPlazaView plaza_;
    CRoomViewSlots slots_{*this};
};

TEST_F(RoomSlots, AConnectedRoomTakesTheNextSlotAndIsShown)
{
    CTestRoomView* first = Enter("a", 1, 10, 100, "斗地主");
    Take();
    auto* second = new CTestRoomView(journal_, "b", 1, 20, 200, "象棋");
    slots_.SetRoomViewItemCreate(second);
    ASSERT_TRUE(slots_.ActiveRoomViewItem(second->ObjectAddress()));
    EXPECT_EQ(Take(), (RoomJournal{"a SetLayoutOnce 0", "frame HideStatus own", "frame RectifyFrame",
                                   "frame UpdateTabButtons", "b LayoutControls 800x600"}));
    EXPECT_EQ(slots_.GetRoomViewItemCreate(), nullptr);
    EXPECT_EQ(slots_.GetActiveViewItem(), second);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));

    // Shown again (its tab): it keeps its slot; the frame is laid out only
    // when the shown view changes.
    ASSERT_TRUE(slots_.ActiveRoomViewItem(first));
    EXPECT_EQ(Take(), (RoomJournal{"frame HideStatus own", "frame RectifyFrame", "frame UpdateTabButtons",
                                   "a LayoutControls 800x600"}));
    ASSERT_TRUE(slots_.ActiveRoomViewItem(first));
    EXPECT_EQ(Take(), (RoomJournal{"frame HideStatus own", "a LayoutControls 800x600"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoomSlots, ClosingTheActiveRoomShowsTheOneBeforeOrThePlaza)
{
    Enter("a", 1, 10, 100, "斗地主");
    CTestRoomView* b = Enter("b", 1, 20, 200, "象棋");
    CTestRoomView* c = Enter("c", 1, 30, 300, "围棋");
    Take();
    // The room in slot 3 while it is shown: slot 2's is shown.
    ASSERT_TRUE(slots_.RemoveRoomViewItem(static_cast<IRoomViewItem*>(c)));
    EXPECT_EQ(Take(), (RoomJournal{"a SetLayoutOnce 0", "frame HideStatus own", "frame RectifyFrame",
                                   "frame UpdateTabButtons", "b LayoutControls 800x600", "frame UpdateTabButtons",
                                   "c CloseRoomView", "frame PostRoomRelease c"}));
    EXPECT_EQ(slots_.GetActiveViewItem(), b);
    // The room in slot 1 while it is shown: the plaza; the later rooms move
    // one slot down, and so do their tabs.
    CTestRoomView* a = static_cast<CTestRoomView*>(slots_.GetRoom(0));
    slots_.ActiveRoomViewItem(a);
    Take();
    ASSERT_TRUE(slots_.RemoveRoomViewItem(static_cast<IRoomViewItem*>(a)));
    EXPECT_EQ(Take(), (RoomJournal{"frame RectifyFrame", "frame UpdateTabButtons", "frame UpdateTabButtons",
                                   "a CloseRoomView", "frame PostRoomRelease a"}));
    EXPECT_EQ(slots_.GetActiveViewItem(), &plaza_);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(slots_.GetTabText(0), "象棋");
    EXPECT_EQ(slots_.GetTabText(1), "");
}

TEST_F(RoomSlots, MessagesForARoomThatIsNotHeldAreIgnored)
{
    CTestRoomView* a = Enter("a", 1, 10, 100, "斗地主");
    const void* aObject = a->ObjectAddress();
    IRoomViewItem* aItem = a;
    // A room this frame never held.
    CTestRoomView stranger(journal_, "x", 1, 10, 100, "斗地主");
    Take();
    EXPECT_FALSE(slots_.ActiveRoomViewItem(stranger.ObjectAddress()));
    EXPECT_FALSE(slots_.RemoveRoomViewItem(static_cast<IRoomViewItem*>(&stranger)));
    EXPECT_FALSE(slots_.ActiveRoomViewItem(nullptr));
    EXPECT_FALSE(slots_.RemoveRoomViewItem(nullptr));
    EXPECT_TRUE(Take().empty());

    // Closed once; a repeated close and a late 1034 for it find nothing.
    // Until its posted release arrives the room is not deleted, so no new
    // room can take its address meanwhile.
    ASSERT_TRUE(slots_.RemoveRoomViewItem(aItem));
    EXPECT_EQ(Take(), (RoomJournal{"frame RectifyFrame", "frame UpdateTabButtons", "frame UpdateTabButtons",
                                   "a CloseRoomView", "frame PostRoomRelease a"}));
    EXPECT_FALSE(slots_.RemoveRoomViewItem(aItem));
    EXPECT_FALSE(slots_.ActiveRoomViewItem(aObject));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(slots_.GetRoomCount(), 0);
    // The release, once; a second one, or one for a room that never left,
    // releases nothing.
    EXPECT_TRUE(slots_.ReleaseRemovedRoom(aItem));
    EXPECT_EQ(Take(), (RoomJournal{"a Release"}));
    EXPECT_FALSE(slots_.ReleaseRemovedRoom(aItem));
    EXPECT_FALSE(slots_.ReleaseRemovedRoom(&stranger));
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoomSlots, CloseAllClosesTheSlotsAndTheConnectingRoom)
{
    Enter("a", 1, 10, 100, "斗地主");
    Enter("b", 1, 20, 200, "象棋");
    auto* connecting = new CTestRoomView(journal_, "c", 1, 30, 300, "围棋");
    slots_.SetRoomViewItemCreate(connecting);
    Take();
    EXPECT_TRUE(slots_.CloseAllRoomViewItems());
    RoomJournal calls;
    for (const std::string& call : Take())
        if (call.rfind("frame", 0) != 0 || call.find("HideStatus") != std::string::npos ||
            call.find("PostRoomRelease") != std::string::npos)
            calls.push_back(call);
    EXPECT_EQ(calls, (RoomJournal{"a CloseRoomView", "frame PostRoomRelease a", "b CloseRoomView",
                                  "frame PostRoomRelease b", "frame HideStatus any", "c CloseRoomView",
                                  "frame PostRoomRelease c"}));
    // The frame's window goes: every release at once.
    slots_.ReleaseRemovedRooms();
    EXPECT_EQ(Take(), (RoomJournal{"a Release", "b Release", "c Release"}));
    EXPECT_EQ(slots_.GetRoomCount(), 0);
    EXPECT_EQ(slots_.GetRoomViewItemCreate(), nullptr);
    EXPECT_EQ(slots_.GetActiveViewItem(), &plaza_);
}

TEST_F(RoomSlots, SearchTabsAndRelationsWithMissingRecords)
{
    CTestRoomView* a = Enter("a", 1, 10, 100, "斗地主");
    CTestRoomView* b = Enter("b", 2, 10, 101, "斗地主二");
    CTestRoomView* c = Enter("c", 1, 30, 300, "围棋");
    EXPECT_EQ(slots_.SearchRoomViewItem(1, 10), a);
    EXPECT_EQ(slots_.SearchRoomViewItem(2, 10), b);
    EXPECT_EQ(slots_.SearchRoomViewItem(3, 10), nullptr);
    // A room without its records gets an empty tab and matches no search.
    c->bNoKindRecord = c->bNoServerRecord = true;
    EXPECT_EQ(slots_.SearchRoomViewItem(1, 30), nullptr);
    EXPECT_EQ(slots_.GetTabText(2), "");
    EXPECT_EQ(slots_.GetTabText(0), "斗地主");
    // A kind name that fills its field is read within it.
    auto* full = new CTestRoomView(journal_, "d", 4, 40, 400, "");
    std::string name(32, 'k');
    std::memcpy(const_cast<tagGameKindItem*>(full->GetKindRecord())->szKindName, name.data(), 32);
    slots_.SetRoomViewItemCreate(full);
    slots_.ActiveRoomViewItem(full);
    EXPECT_EQ(slots_.GetTabText(3), name);

    Take();
    slots_.UpdateUserRelation(2, 777);
    EXPECT_EQ(Take(), (RoomJournal{"a UpdateUserRelation 2 777", "b UpdateUserRelation 2 777",
                                   "c UpdateUserRelation 2 777", "d UpdateUserRelation 2 777"}));

    // The card exchange: another bean or match room stops it.
    EXPECT_TRUE(slots_.CheckOtherRoomTypes(a));
    b->wServerType = 4;
    EXPECT_FALSE(slots_.CheckOtherRoomTypes(a));
    EXPECT_TRUE(slots_.CheckOtherRoomTypes(b));
    slots_.CloseAllRoomViewItems();
}

// A room that reads its server item when it closes, as a room view reads
// the record it was entered from.
class CListedRoom : public CTestRoomView {
public:
    CListedRoom(RoomJournal& journal, CListServer* server)
        : CTestRoomView(journal, std::to_string(server->GetItemRecord()->wServerID), 1, 10,
                        server->GetItemRecord()->wServerID, "kind10"),
          m_pServer(server)
    {
    }
    void CloseRoomView() override
    {
        Log("CloseRoomView " + std::string(FieldText(m_pServer->GetItemRecord()->szServerName)));
    }

private:
    CListServer* m_pServer;
};

// The frame goes with rooms open: every room, in a slot, connecting or
// waiting for its release, is closed and released while the server list
// they hold items of is still there.
TEST(RoomSlotsEnd, DestroyedWithRoomsOpenTheyAreClosedAndReleased)
{
    RoomJournal journal;
    CServerListManager list;
    list.SetListSink(nullptr);
    tagGameTypeItem type = TypeRecord(1);
    list.InsertTypeItems(&type, 1);
    tagGameKindItem kind = KindRecord(10, 1);
    list.InsertKindItems(&kind, 1);
    for (WORD server : {101, 102, 103, 104}) {
        tagGameServerItem room = RoomRecord(10, server, 10, 1);
        std::snprintf(room.szServerName, sizeof(room.szServerName), "room%u", unsigned(server));
        list.InsertServerItems(&room, 1);
    }
    {
        CQuietSlotsHost frame;
        CRoomViewSlots slots(frame);
        for (WORD server : {101, 102, 103}) {
            auto* room = new CListedRoom(journal, list.SearchServerItem(10, server));
            slots.SetRoomViewItemCreate(room);
            slots.ActiveRoomViewItem(room);
        }
        slots.RemoveRoomViewItem(slots.GetRoom(1));
        slots.SetRoomViewItemCreate(new CListedRoom(journal, list.SearchServerItem(10, 104)));
        journal.clear();
    }
    RoomJournal ends;
    for (const std::string& line : journal)
        if (line.find("Layout") == std::string::npos) ends.push_back(line);
    EXPECT_EQ(ends, (RoomJournal{"101 CloseRoomView room101", "101 Release", "103 CloseRoomView room103", "103 Release",
                                 "104 CloseRoomView room104", "104 Release", "102 Release"}));
}

}  // namespace

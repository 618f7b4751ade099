#include "BoundedText.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "ListType.h"
#include "ServerItemHold.h"
#include "ServerListManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The hall, types 1 and 2, kinds 10 and 11 of type 1 and kind 20 of type 2.
void FillKinds(CServerListManager& list, IServerListSink* sink = nullptr)
{
    list.SetListSink(sink);
    tagGameTypeItem types[] = {TypeRecord(1), TypeRecord(2)};
    tagGameKindItem kinds[] = {KindRecord(10, 1), KindRecord(11, 1), KindRecord(20, 2)};
    ASSERT_TRUE(list.InsertTypeItems(types, 2));
    ASSERT_TRUE(list.InsertKindItems(kinds, 3));
}

WORD KindIdOf(const CListServer* room)
{
    return room->GetKindItem()->GetItemRecord()->wKindID;
}

TEST(ServerList, TypesWaitForTheHallEntry)
{
    CServerListManager list;
    tagGameTypeItem types[] = {TypeRecord(1), TypeRecord(2), TypeRecord(1)};
    EXPECT_FALSE(list.InsertTypeItems(types, 3));
    EXPECT_EQ(list.GetTypeItemAt(0), nullptr);

    list.SetListSink(nullptr);
    ASSERT_NE(list.GetInsideItemAt(0), nullptr);
    EXPECT_TRUE(list.InsertTypeItems(types, 3));
    EXPECT_NE(list.GetTypeItemAt(1), nullptr);
    EXPECT_EQ(list.GetTypeItemAt(2), nullptr);  // the second type 1 is skipped
    EXPECT_EQ(list.GetTypeItemAt(0)->GetParentItem(), list.GetInsideItemAt(0));
    EXPECT_EQ(list.GetInsideItemAt(0)->GetChildCount(), 2);
}

TEST(ServerList, RecordsWithoutParentOrAlreadyPresentAreSkipped)
{
    CServerListManager list;
    FillKinds(list);
    // A kind of a type that is not listed, and a second copy of kind 10.
    tagGameKindItem kinds[] = {KindRecord(30, 9), KindRecord(10, 1, 999)};
    EXPECT_TRUE(list.InsertKindItems(kinds, 2));
    EXPECT_EQ(list.GetKindItemAt(3), nullptr);
    EXPECT_EQ(list.GetKindItemAt(0)->GetItemRecord()->dwOnLineCount, 0u);  // new values not taken over
    EXPECT_EQ(list.GetKindItemAt(3), nullptr);  // GetKindItemAt(count)

    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1), RoomRecord(10, 1, 10, 1), RoomRecord(40, 1, 40, 1),
                                 RoomRecord(10, 1, 10, 2)};
    EXPECT_TRUE(list.InsertServerItems(rooms, 4));
    EXPECT_EQ(list.GetServerCount(), 1);  // the copy, the room of an unknown kind, the unknown list type
}

// A room listed under another game's kind keeps that kind even when the
// record before it has the same kind id.
TEST(ServerList, EachRoomGoesUnderTheKindItIsListedUnder)
{
    CServerListManager list;
    FillKinds(list);
    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1), RoomRecord(10, 2, 11, 1), RoomRecord(10, 3, 20, 2),
                                 RoomRecord(10, 4, 10, 1)};
    ASSERT_TRUE(list.InsertServerItems(rooms, 4));
    const WORD expected[] = {10, 11, 20, 10};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(KindIdOf(list.GetServerItemAt(i)), expected[i]) << "room " << i;
    EXPECT_EQ(list.SearchKindItem(11, 1)->GetChildCount(), 1);
}

TEST(ServerList, ARoomThatLeftTheListIsFreedOnceNothingHoldsIt)
{
    CRecordingSink sink;
    CServerListManager list;
    FillKinds(list, &sink);
    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1, 7), RoomRecord(10, 2, 10, 1), RoomRecord(10, 3, 10, 1)};
    list.InsertServerItems(rooms, 3);
    CListServer* held = list.SearchServerItem(10, 1);  // as the plaza's menu keeps it
    ASSERT_NE(held, nullptr);
    CListKind* kind = held->GetKindItem();
    sink.m_Events.clear();

    // Nothing holds room 2: it goes at once.
    EXPECT_TRUE(list.DeleteServerItem(10, 2));
    EXPECT_EQ(list.GetRetiredCount(), 0);

    auto first = std::make_unique<CServerItemHold>(list, held);
    auto second = std::make_unique<CServerItemHold>(list, held);
    sink.m_Events.clear();
    EXPECT_TRUE(list.DeleteServerItem(10, 1));
    EXPECT_EQ(sink.m_Events, (std::vector<std::string>{"redraw off", "delete node 5", "redraw on"}));
    EXPECT_EQ(list.SearchServerItem(10, 1), nullptr);
    EXPECT_EQ(list.GetServerCount(), 1);
    ASSERT_EQ(kind->GetChildCount(), 1);
    EXPECT_EQ(kind->GetChildItem(0), list.SearchServerItem(10, 3));

    // The holder still reads the room, and its kind; it has no node any more.
    EXPECT_EQ(list.GetRetiredCount(), 1);
    EXPECT_EQ(FieldText(held->GetItemRecord()->szServerName), "room10-1");
    EXPECT_EQ(held->GetItemRecord()->dwOnLineCount, 7u);
    EXPECT_EQ(held->GetKindItem(), kind);
    EXPECT_EQ(held->GetTreeItem(), nullptr);

    // Deleting it again, or a room never listed, changes nothing.
    sink.m_Events.clear();
    EXPECT_TRUE(list.DeleteServerItem(10, 1));
    EXPECT_TRUE(list.DeleteServerItem(99, 9));
    EXPECT_TRUE(sink.m_Events.empty());

    // Freed with the last hold, not before.
    first.reset();
    EXPECT_EQ(list.GetRetiredCount(), 1);
    EXPECT_EQ(held->GetItemRecord()->dwOnLineCount, 7u);
    second.reset();
    EXPECT_EQ(list.GetRetiredCount(), 0);
}

TEST(ServerList, HoldsCountOnlyRoomsAndTheLastOneFreesARoomThatLeft)
{
    CServerListManager list;
    FillKinds(list);
    tagGameServerItem room = RoomRecord(10, 1, 10, 1);
    list.InsertServerItems(&room, 1);
    {
        CServerItemHold kind(list, list.SearchKindItem(10, 1));
        CServerItemHold none(list, nullptr);
        CServerItemHold held(list, list.SearchServerItem(10, 1));
        list.DeleteServerItem(10, 1);
        EXPECT_EQ(list.GetRetiredCount(), 1);
    }
    EXPECT_EQ(list.GetRetiredCount(), 0);
    // A room held and never removed stays listed after its hold.
    list.InsertServerItems(&room, 1);
    { CServerItemHold held(list, list.SearchServerItem(10, 1)); }
    EXPECT_NE(list.SearchServerItem(10, 1), nullptr);
}

// An account switch while the plaza's menu holds a room: the room outlives
// the list's clearing without the kind that went, and goes with its hold.
TEST(ServerList, AHeldRoomOutlivesTheClearingWithoutItsKind)
{
    CRecordingSink sink;
    CServerListManager list;
    FillKinds(list, &sink);
    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1, 4), RoomRecord(10, 2, 10, 1, 5)};
    list.InsertServerItems(rooms, 2);
    CListServer* listed = list.SearchServerItem(10, 1);
    CListServer* retired = list.SearchServerItem(10, 2);
    auto holdListed = std::make_unique<CServerItemHold>(list, listed);
    auto holdRetired = std::make_unique<CServerItemHold>(list, retired);
    list.DeleteServerItem(10, 2);

    list.ResetList();
    EXPECT_EQ(list.GetServerCount(), 0);
    EXPECT_EQ(list.GetRetiredCount(), 2);
    for (CListServer* room : {listed, retired}) {
        EXPECT_EQ(room->GetKindItem(), nullptr);
        EXPECT_EQ(room->GetParentItem(), nullptr);
        EXPECT_EQ(room->GetTreeItem(), nullptr);
    }
    EXPECT_EQ(listed->GetItemRecord()->dwOnLineCount, 4u);
    holdListed.reset();
    EXPECT_EQ(list.GetRetiredCount(), 1);
    EXPECT_EQ(retired->GetItemRecord()->dwOnLineCount, 5u);
    holdRetired.reset();
    EXPECT_EQ(list.GetRetiredCount(), 0);
}

std::vector<tagGameServerItem> DistinctRooms(WORD kindId, WORD typeId, int count)
{
    std::vector<tagGameServerItem> rooms;
    for (int i = 0; i < count; ++i) rooms.push_back(RoomRecord(kindId, WORD(i), kindId, typeId));
    return rooms;
}

TEST(ServerList, WhatRoomsMergeIsBoundedWhileItLives)
{
    constexpr int kMax = CServerListManager::kMaxMergedRooms;
    CServerListManager list;
    FillKinds(list);
    // The login server's own list is not what the bound counts.
    std::vector<tagGameServerItem> listed = DistinctRooms(20, 2, 100);
    ASSERT_TRUE(list.InsertServerItems(listed.data(), int(listed.size())));

    std::vector<tagGameServerItem> merged = DistinctRooms(10, 1, kMax + 5);
    EXPECT_FALSE(list.MergeServerItems(merged.data(), int(merged.size())));
    EXPECT_EQ(list.GetMergedCount(), kMax);
    EXPECT_EQ(list.GetServerCount(), 100 + kMax);
    EXPECT_NE(list.SearchServerItem(10, WORD(kMax - 1)), nullptr);
    EXPECT_EQ(list.SearchServerItem(10, WORD(kMax)), nullptr);
    // Rooms already listed are not new: merging them again is no drop.
    EXPECT_TRUE(list.MergeServerItems(merged.data(), 10));

    // A merged room that leaves makes room for one more; a held one only
    // once it is freed.
    list.DeleteServerItem(10, 0);
    auto hold = std::make_unique<CServerItemHold>(list, list.SearchServerItem(10, 1));
    list.DeleteServerItem(10, 1);
    EXPECT_TRUE(list.MergeServerItems(&merged[size_t(kMax)], 1));
    EXPECT_FALSE(list.MergeServerItems(&merged[size_t(kMax) + 1], 1));
    hold.reset();
    EXPECT_TRUE(list.MergeServerItems(&merged[size_t(kMax) + 1], 1));
    EXPECT_EQ(list.GetMergedCount(), kMax);

    list.ClearAllItems(false);
    EXPECT_EQ(list.GetMergedCount(), 0);
}

TEST(ServerList, OnlineCounts)
{
    CRecordingSink sink;
    CServerListManager list;
    list.SetListSink(&sink);
    tagGameTypeItem type = TypeRecord(1);
    tagGameKindItem kinds[] = {KindRecord(10, 1, 10), KindRecord(11, 1, 25)};
    list.InsertTypeItems(&type, 1);
    list.InsertKindItems(kinds, 2);
    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1, 3), RoomRecord(10, 2, 10, 1, 4)};
    list.InsertServerItems(rooms, 2);
    sink.m_Events.clear();

    EXPECT_TRUE(list.SetServerOnline(10, 9, 50));  // not listed: nothing
    EXPECT_TRUE(sink.m_Events.empty());
    tagServerOnlineItem update[] = {{10, 0, 1, 30}, {10, 0, 2, 12}, {77, 0, 1, 5}};
    EXPECT_TRUE(list.UpdateServerOnlines(update, 3));
    EXPECT_EQ(sink.m_Events, (std::vector<std::string>{"update room", "update room"}));

    EXPECT_FALSE(list.UpdateKindOnline(12, 1));
    EXPECT_TRUE(list.UpdateKindOnline(10, 1));
    EXPECT_EQ(list.SearchKindItem(10, 1)->GetItemRecord()->dwOnLineCount, 42u);

    // The total is the kinds' counts as they stand: 42 + 25.
    EXPECT_TRUE(list.UpdateOnlineTotal());
    EXPECT_EQ(FieldText(list.GetInsideItemAt(0)->GetItemRecord()->szDisplayName), "在线玩家：67");
}

// A game's count is the sum the list keeps, which must be what a walk over
// its rooms gives, wrapping as DWORDs do, through rooms that come, change
// (also a room listed under another game) and go.
TEST(ServerList, AGamesCountIsItsRoomsSumThroughEveryChange)
{
    CServerListManager list;
    FillKinds(list);
    auto walk = [&](WORD kindId) {
        DWORD sum = 0;
        const CListKind* kind = list.SearchKindItem(kindId, 1);
        for (int i = 0; i < kind->GetChildCount(); ++i)
            sum += static_cast<const CListServer*>(kind->GetChildItem(i))->GetItemRecord()->dwOnLineCount;
        return sum;
    };
    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1, 0xFFFFFFF0u), RoomRecord(10, 2, 10, 1, 0x20),
                                 RoomRecord(12, 2, 11, 1, 9)};
    const std::function<void()> steps[] = {
        [&] { list.InsertServerItems(rooms, 3); },
        [&] { list.SetServerOnline(10, 2, 0x30); },
        [&] { list.SetServerOnline(12, 2, 1); },
        [&] {
            tagServerOnlineItem update[] = {{10, 0, 1, 5}, {10, 0, 1, 6}, {10, 0, 9, 100}};
            list.UpdateServerOnlines(update, 3);
        },
        [&] {
            tagGameServerItem merged[] = {RoomRecord(10, 3, 10, 1, 40), RoomRecord(10, 1, 10, 1, 1000)};
            list.MergeServerItems(merged, 2);
        },
        [&] { list.DeleteServerItem(10, 1); },
        [&] { list.DeleteServerItem(12, 2); },
        [&] { list.DeleteServerItem(10, 3); },
    };
    for (size_t step = 0; step < std::size(steps); ++step) {
        steps[step]();
        for (WORD kindId : {WORD(10), WORD(11)}) {
            ASSERT_TRUE(list.UpdateKindOnline(kindId, 1));
            EXPECT_EQ(list.SearchKindItem(kindId, 1)->GetItemRecord()->dwOnLineCount, walk(kindId))
                << "step " << step << ", kind " << kindId;
        }
    }
    EXPECT_EQ(list.SearchKindItem(10, 1)->GetItemRecord()->dwOnLineCount, 0x30u);
}

TEST(ServerList, TheTotalNeedsTheHallEntry)
{
    CServerListManager list;
    EXPECT_TRUE(list.UpdateOnlineTotal());  // nothing to write into
    list.SetListSink(nullptr);
    tagGameTypeItem type = TypeRecord(1);
    tagGameKindItem kinds[] = {KindRecord(10, 1, 10), KindRecord(11, 1, 25)};
    list.InsertTypeItems(&type, 1);
    list.InsertKindItems(kinds, 2);
    list.UpdateOnlineTotal();
    EXPECT_EQ(FieldText(list.GetInsideItemAt(0)->GetItemRecord()->szDisplayName), "在线玩家：35");
}

TEST(ServerList, TheSinkHearsOfInsertsRedrawsAndTheClearing)
{
    CRecordingSink sink;
    CServerListManager list;
    FillKinds(list, &sink);
    tagGameServerItem room = RoomRecord(10, 1, 10, 1);
    list.InsertServerItems(&room, 1);
    list.UpdateKindItem(10);
    EXPECT_EQ(sink.m_Events, (std::vector<std::string>{"insert inside", "insert kind", "insert kind", "insert kind",
                                                        "insert room", "update kind"}));

    sink.m_Events.clear();
    list.ResetList();
    EXPECT_EQ(sink.m_Events,
              (std::vector<std::string>{"redraw off", "delete type", "delete type", "delete kind", "delete kind",
                                        "delete kind", "delete room", "reset inside", "redraw on"}));
    EXPECT_EQ(list.GetInsideItemAt(0), nullptr);
    EXPECT_EQ(list.SearchKindItem(10, 1), nullptr);
}

TEST(ServerList, AnEmptyGameGetsOnePlaceholderChild)
{
    CRecordingSink sink;
    CServerListManager list;
    FillKinds(list, &sink);
    HTREEITEM kindNode = list.SearchKindItem(10, 1)->GetTreeItem();
    sink.m_Events.clear();
    EXPECT_TRUE(list.EnsureKindChild(kindNode));
    EXPECT_TRUE(list.EnsureKindChild(kindNode));
    EXPECT_EQ(sink.m_Events, (std::vector<std::string>{"redraw off", "child of 2: 此游戏暂时未开放 13/13", "redraw on"}));

    sink.m_bHasTree = false;
    EXPECT_FALSE(list.EnsureKindChild(kindNode));
}

TEST(ServerList, WithoutASinkTheListWorksAndNotifiesNobody)
{
    CServerListManager list;
    FillKinds(list);
    tagGameServerItem room = RoomRecord(10, 1, 10, 1);
    EXPECT_TRUE(list.InsertServerItems(&room, 1));
    EXPECT_FALSE(list.EnsureKindChild(nullptr));
    EXPECT_TRUE(list.ExpandListItem(list.GetKindItemAt(0), true));
    list.ResetList();  // needs a sink: nothing happens
    EXPECT_EQ(list.GetServerCount(), 1);
    list.ClearAllItems(true);
    EXPECT_EQ(list.GetServerCount(), 0);
    EXPECT_EQ(list.GetInsideItemAt(0), nullptr);
}

TEST(ServerList, MergeAddsOnlyRoomsNotYetListed)
{
    CServerListManager list;
    FillKinds(list);
    tagGameServerItem first[] = {RoomRecord(10, 1, 10, 1)};
    list.InsertServerItems(first, 1);
    // Room (10, 1) is listed (under kind 10) and stays so; (10, 2) is new.
    tagGameServerItem merged[] = {RoomRecord(10, 1, 11, 1), RoomRecord(10, 2, 11, 1)};
    EXPECT_TRUE(list.MergeServerItems(merged, 2));
    EXPECT_EQ(list.GetServerCount(), 2);
    EXPECT_EQ(KindIdOf(list.SearchServerItem(10, 1)), 10);
    EXPECT_EQ(KindIdOf(list.SearchServerItem(10, 2)), 11);
}

// What the view hears of the rooms, made no node for (as a view does whose
// nodes wait for the end of a burst).
class CWaitingSink : public IServerListSink {
public:
    std::vector<std::string> m_Calls;
    ITreeWindow* GetTreeWindow() override { return nullptr; }
    bool ResetListItem(CListItem*) override { return true; }
    bool DeleteListItem(CListItem* item) override { return Note("delete", item); }
    bool ExpandListItem(CListItem*, bool) override { return true; }
    bool UpdateListItem(CListItem*) override { return true; }
    bool InsertListItem(CListItem* item, bool) override { return Note("insert", item); }

private:
    bool Note(const char* what, CListItem* item)
    {
        if (item->GetItemGenre() != ItemGenre_Server) return true;
        const auto* room = static_cast<CListServer*>(item);
        m_Calls.push_back(std::string(what) + " " + std::to_string(room->GetItemRecord()->wServerID) +
                          (room->IsMerged() ? " merged" : ""));
        return true;
    }
};

// A room's server's room is marked as such when the view hears of it, and
// its removal reaches the view even when the room has no node yet.
TEST(ServerList, AViewHearsOfARoomsServersRoomsAsSuchAndOfTheirRemoval)
{
    CServerListManager list;
    CWaitingSink sink;
    FillKinds(list, &sink);
    const tagGameServerItem listed = RoomRecord(10, 1, 10, 1), merged = RoomRecord(10, 2, 10, 1);
    list.InsertServerItems(&listed, 1);
    list.MergeServerItems(&merged, 1);
    ASSERT_TRUE(list.DeleteServerItem(10, 2));
    EXPECT_EQ(sink.m_Calls, (std::vector<std::string>{"insert 1", "insert 2 merged", "delete 2 merged"}));
    EXPECT_EQ(list.GetMergedCount(), 0);
}

TEST(ServerList, KindsShowTheirOnlineCountByFlagOrAsTheMobileGame)
{
    struct Case {
        WORD kindId;
        WORD flags;
        bool shown;
    } cases[] = {{5, 0, false}, {5, KIND_FLAG_SHOW_ONLINE, true}, {KIND_ID_MOBILE, 0, true}, {5, 0x000E, false}};
    for (const Case& c : cases) {
        CListKind kind(nullptr, KindRecord(c.kindId, 1, 0, c.flags));
        EXPECT_EQ(kind.IsOnlineShown(), c.shown) << c.kindId << " " << c.flags;
        EXPECT_NE(kind.GetDisplayText(), nullptr);
    }
    CListType type(nullptr, TypeRecord(1));
    EXPECT_TRUE(type.IsOnlineShown());
    EXPECT_EQ(type.GetDisplayText(), nullptr);
}

// The Part's model: every look-up a scan of the lists in order. Random
// inserts, merges and deletions must leave the indexed manager with the same
// rooms, in the same order, under the same kinds.
struct tagScanRoom {
    WORD kindId, serverId;
    size_t kind;  // index into kinds
};

TEST(ServerList, IndexedLookUpsAnswerWhatTheScanWould)
{
    std::mt19937 random(20240611);
    CServerListManager list;
    list.SetListSink(nullptr);
    tagGameTypeItem types[] = {TypeRecord(1), TypeRecord(2)};
    list.InsertTypeItems(types, 2);
    std::vector<std::pair<WORD, WORD>> kinds;  // (kind id, type id)
    std::vector<tagScanRoom> rooms;
    auto scanKind = [&](WORD kindId, WORD typeId) -> long {
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == std::make_pair(kindId, typeId)) return long(i);
        return -1;
    };
    for (int step = 0; step < 4000; ++step) {
        WORD kindId = WORD(random() % 6), typeId = WORD(1 + random() % 3), serverId = WORD(random() % 8);
        switch (random() % 4) {
        case 0: {
            tagGameKindItem record = KindRecord(kindId, typeId);
            list.InsertKindItems(&record, 1);
            if (typeId <= 2 && scanKind(kindId, typeId) < 0) kinds.emplace_back(kindId, typeId);
            break;
        }
        case 1:
        case 2: {
            // A run of records with one kind id listed under changing kinds.
            std::vector<tagGameServerItem> records;
            for (int n = 0; n < 3; ++n)
                records.push_back(RoomRecord(kindId, WORD(random() % 8), WORD(random() % 6), WORD(1 + random() % 2)));
            list.InsertServerItems(records.data(), int(records.size()));
            for (const tagGameServerItem& record : records) {
                long kind = scanKind(record.wListKindID, record.wListTypeID);
                if (kind < 0) continue;
                bool present = false;
                for (const tagScanRoom& room : rooms)
                    present = present || (room.kind == size_t(kind) && room.kindId == record.wKindID &&
                                          room.serverId == record.wServerID);
                if (!present) rooms.push_back({record.wKindID, record.wServerID, size_t(kind)});
            }
            break;
        }
        case 3:
            list.DeleteServerItem(kindId, serverId);
            for (auto room = rooms.begin(); room != rooms.end(); ++room) {
                if (room->kindId == kindId && room->serverId == serverId) {
                    rooms.erase(room);
                    break;
                }
            }
            break;
        }
    }
    ASSERT_EQ(list.GetServerCount(), int(rooms.size()));
    for (size_t i = 0; i < rooms.size(); ++i) {
        const CListServer* room = list.GetServerItemAt(int(i));
        EXPECT_EQ(room->GetItemRecord()->wKindID, rooms[i].kindId);
        EXPECT_EQ(room->GetItemRecord()->wServerID, rooms[i].serverId);
        EXPECT_EQ(room->GetKindItem(), list.GetKindItemAt(int(rooms[i].kind)));
    }
    for (WORD kindId = 0; kindId < 6; ++kindId) {
        for (WORD serverId = 0; serverId < 8; ++serverId) {
            const CListServer* scanned = nullptr;
            for (int i = 0; scanned == nullptr && list.GetServerItemAt(i) != nullptr; ++i) {
                const CListServer* room = list.GetServerItemAt(i);
                if (room->GetItemRecord()->wKindID == kindId && room->GetItemRecord()->wServerID == serverId)
                    scanned = room;
            }
            EXPECT_EQ(list.SearchServerItem(kindId, serverId), scanned);
        }
    }
}

}  // namespace

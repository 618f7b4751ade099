#include "BoundedText.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "ListType.h"
#include "ServerListManager.h"

#include <gtest/gtest.h>

#include <random>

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

TEST(ServerList, ARoomThatLeftTheListStaysReadableUntilTheListIsCleared)
{
    CRecordingSink sink;
    CServerListManager list;
    FillKinds(list, &sink);
    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1, 7), RoomRecord(10, 2, 10, 1)};
    list.InsertServerItems(rooms, 2);
    CListServer* open = list.SearchServerItem(10, 1);  // as a room view keeps it
    ASSERT_NE(open, nullptr);
    CListKind* kind = open->GetKindItem();
    sink.m_Events.clear();

    EXPECT_TRUE(list.DeleteServerItem(10, 1));
    EXPECT_EQ(sink.m_Events, (std::vector<std::string>{"redraw off", "delete node 5", "redraw on"}));
    EXPECT_EQ(list.SearchServerItem(10, 1), nullptr);
    EXPECT_EQ(list.GetServerCount(), 1);
    EXPECT_EQ(kind->GetChildCount(), 1);
    EXPECT_EQ(kind->GetChildItem(0), list.SearchServerItem(10, 2));

    // The open room still reads its records; it has no node any more.
    EXPECT_EQ(FieldText(open->GetItemRecord()->szServerName), "room10-1");
    EXPECT_EQ(open->GetItemRecord()->dwOnLineCount, 7u);
    EXPECT_EQ(open->GetKindItem(), kind);
    EXPECT_EQ(open->GetTreeItem(), nullptr);

    // Deleting it again, or a room never listed, changes nothing.
    sink.m_Events.clear();
    EXPECT_TRUE(list.DeleteServerItem(10, 1));
    EXPECT_TRUE(list.DeleteServerItem(99, 9));
    EXPECT_TRUE(sink.m_Events.empty());
    list.ResetList();
    EXPECT_EQ(list.GetServerCount(), 0);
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

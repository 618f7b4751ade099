// Arbitrary bytes as a run of list packets (sub command, 16-bit size, the
// payload), as the login and room connections deliver them: types, kinds,
// rooms, room merges, online updates, removals. The model's indexed look-ups
// answer what a scan in list order would, every listed room sits among its
// kind's children, each kind's kept sum is what a walk over its rooms gives,
// and a room that left the list while held stays readable until its hold
// goes.
#include "FuzzTarget.h"
#include "ListPackets.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListServer.h"
#include "ListType.h"
#include "ServerItemHold.h"
#include "ServerListManager.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Copies only whole records and drops any trailing bytes, so no packet is refused: 10 bytes of
// 4-byte records give 2 records and the last 2 bytes are ignored. A payload shorter than one
// record gives an empty vector, and memcpy is then skipped.
template <class Record>
std::vector<Record> Records(const std::uint8_t* payload, std::size_t size)
{
    std::vector<Record> records(size / sizeof(Record));
    if (!records.empty()) std::memcpy(records.data(), payload, records.size() * sizeof(Record));
    return records;
}

// Builds a reference answer for each look-up by scanning from index 0 and taking the first match.
// When a key is listed twice, the indexed search must return the earliest entry in list order, not
// just any match.
void CheckLookUps(CServerListManager& list)
{
    // The loop ends at the first null from GetServerItemAt, so that call has to return null past
    // the last room.
    for (int i = 0; CListServer* room = list.GetServerItemAt(i); ++i) {
        const tagGameServerItem* record = room->GetItemRecord();
        CListServer* first = nullptr;
        // The scan stops at the first hit, so `first` is the earliest room with this kind and
        // server pair.
        for (int j = 0; first == nullptr && list.GetServerItemAt(j) != nullptr; ++j) {
            const tagGameServerItem* other = list.GetServerItemAt(j)->GetItemRecord();
            if (other->wKindID == record->wKindID && other->wServerID == record->wServerID)
                first = list.GetServerItemAt(j);
        }
        FUZZ_CHECK(list.SearchServerItem(record->wKindID, record->wServerID) == first);
        // The kind is used without a null test, so every listed room is expected to have one.
        CListKind* kind = room->GetKindItem();
        bool child = false;
        // Once `child` becomes true it stays true; the loop still walks all children.
        for (int j = 0; j < kind->GetChildCount(); ++j) child = child || kind->GetChildItem(j) == room;
        FUZZ_CHECK(child);
    }
    for (int i = 0; CListKind* kind = list.GetKindItemAt(i); ++i) {
        // DWORD addition wraps modulo 2^32, so the kept sum must wrap the same way to match.
        DWORD sum = 0;
        for (int j = 0; j < kind->GetChildCount(); ++j)
            sum += static_cast<CListServer*>(kind->GetChildItem(j))->GetItemRecord()->dwOnLineCount;
        FUZZ_CHECK(kind->GetRoomOnlineSum() == sum);
    }
    FUZZ_CHECK(list.GetMergedCount() <= CServerListManager::kMaxMergedRooms);
    // Kinds are keyed by the kind and type pair and follow the same first-in-list-order rule as
    // rooms.
    for (int i = 0; CListKind* kind = list.GetKindItemAt(i); ++i) {
        const tagGameKindItem* record = kind->GetItemRecord();
        CListKind* first = nullptr;
        for (int j = 0; first == nullptr && list.GetKindItemAt(j) != nullptr; ++j) {
            const tagGameKindItem* other = list.GetKindItemAt(j)->GetItemRecord();
            if (other->wKindID == record->wKindID && other->wTypeID == record->wTypeID) first = list.GetKindItemAt(j);
        }
        FUZZ_CHECK(list.SearchKindItem(record->wKindID, record->wTypeID) == first);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CServerListManager list;
    // The model runs with no sink attached, so only the list itself is exercised.
    list.SetListSink(nullptr);
    // Rooms held as the plaza's menu holds one, then removed.
    std::vector<std::unique_ptr<CServerItemHold>> holds;
    // Raw pointers to removed rooms; they stay readable only while the matching entries in `holds`
    // live.
    std::vector<CListServer*> left;
    std::size_t at = 0;
    // NextListPacket moves `at` forward; the run ends when it reports no further packet.
    for (tagListPacket packet; NextListPacket(data, size, at, packet);) {
        const std::uint8_t* payload = packet.pPayload;
        std::size_t length = packet.nLength;
        // Any sub byte maps onto eight operations; for example, 13 gives 5, a removal.
        switch (packet.cbSub % 8) {
        case 0: {
            auto types = Records<tagGameTypeItem>(payload, length);
            list.InsertTypeItems(types.data(), int(types.size()));
            break;
        }
        case 1: {
            auto kinds = Records<tagGameKindItem>(payload, length);
            list.InsertKindItems(kinds.data(), int(kinds.size()));
            break;
        }
        case 2: {
            auto rooms = Records<tagGameServerItem>(payload, length);
            list.InsertServerItems(rooms.data(), int(rooms.size()));
            break;
        }
        case 3: {
            auto rooms = Records<tagGameServerItem>(payload, length);
            list.MergeServerItems(rooms.data(), int(rooms.size()));
            break;
        }
        case 4: {
            auto onlines = Records<tagServerOnlineItem>(payload, length);
            list.UpdateServerOnlines(onlines.data(), int(onlines.size()));
            break;
        }
        // The kind is read from bytes 0-1 and the server from bytes 4-5; bytes 2-3 are skipped.
        // The seed {10, 0, 2} names kind 10, server 2.
        case 5:
            if (length >= 6) {
                WORD kindId, serverId;
                std::memcpy(&kindId, payload, 2);
                std::memcpy(&serverId, payload + 4, 2);
                // The hold is taken before the delete, so the removed room can still be checked
                // afterwards.
                if (CListServer* room = list.SearchServerItem(kindId, serverId); room != nullptr) {
                    holds.push_back(std::make_unique<CServerItemHold>(list, room));
                    left.push_back(room);
                }
                list.DeleteServerItem(kindId, serverId);
                // If this packet found no room, left.back() is a room removed earlier, and it must
                // still not be found.
                FUZZ_CHECK(left.empty() || list.SearchServerItem(kindId, serverId) != left.back());
            }
            break;
        case 6:
            if (length >= 4) {
                WORD kindId, typeId;
                std::memcpy(&kindId, payload, 2);
                std::memcpy(&typeId, payload + 2, 2);
                // The return value must equal whether the kind and type pair is listed.
                FUZZ_CHECK(list.UpdateKindOnline(kindId, typeId) == (list.SearchKindItem(kindId, typeId) != nullptr));
            }
            break;
        case 7:
            list.UpdateOnlineTotal();
            break;
        }
        // The look-ups are checked after every packet, including ones whose payload gave no
        // records.
        CheckLookUps(list);
    }
    // Each held room keeps its kind after removal but has no tree node.
    for (CListServer* room : left) FUZZ_CHECK(room->GetKindItem() != nullptr && room->GetTreeItem() == nullptr);
    // Each removal that found a room added exactly one hold, so the retired count must equal their
    // number.
    FUZZ_CHECK(list.GetRetiredCount() == int(left.size()));
    // Dropping the holds before the list goes must release every retired room.
    holds.clear();
    FUZZ_CHECK(list.GetRetiredCount() == 0);
    return 0;
}

// The first seed runs all eight operations in turn. Its removal names kind 10, server 2 (rooms[1],
// listed under kind 11), and its last packet merges the same four rooms again. The rooms' online
// counts are 0, 3, 6 and 9.
std::vector<std::string> FuzzSeeds()
{
    tagGameTypeItem types[2] = {};
    types[0].wTypeID = 1;
    types[1].wTypeID = 2;
    tagGameKindItem kinds[3] = {};
    kinds[0] = {1, 1, 10, 8, 5, "kind10", "ddz.exe"};
    kinds[1] = {2, 1, 11, 1, 7, "kind11", "Dezi.exe"};
    kinds[2] = {3, 2, 20, 0, 9, "kind20", "mj.exe"};
    tagGameServerItem rooms[4] = {};
    WORD ids[4][4] = {{10, 1, 10, 1}, {10, 2, 11, 1}, {20, 1, 20, 2}, {10, 3, 10, 1}};
    for (int i = 0; i < 4; ++i) {
        rooms[i].wKindID = ids[i][0];
        rooms[i].wServerID = ids[i][1];
        rooms[i].wListKindID = ids[i][2];
        rooms[i].wListTypeID = ids[i][3];
        rooms[i].dwOnLineCount = DWORD(i * 3);
    }
    tagServerOnlineItem online[2] = {{10, 0, 1, 40}, {20, 0, 1, 2}};
    WORD removal[3] = {10, 0, 2};
    WORD recount[2] = {10, 1};
    std::string list = ListPacket(0, types, sizeof(types)) + ListPacket(1, kinds, sizeof(kinds)) +
                       ListPacket(2, rooms, sizeof(rooms)) + ListPacket(4, online, sizeof(online)) +
                       ListPacket(5, removal, sizeof(removal)) + ListPacket(6, recount, sizeof(recount)) +
                       ListPacket(7, "", 0) + ListPacket(3, rooms, sizeof(rooms));
    // The second seed sends rooms before any type or kind exists.
    return {list, ListPacket(2, rooms, sizeof(rooms)) + ListPacket(0, types, sizeof(types))};
}

// The lobby's server list model.
//
// Inserting a game list: the cost per room of a list of 10,000 rooms against
// that of a list of 10 (the reference, measured in the same run), over the
// same 60 kinds of 4 types. The list arrives kind by kind, as the login
// server sends it; only the room insertion is timed.
//
// What a room's server can make of it: the calls a room makes on the lobby's
// list for 12/101 (a room merged), 12/103 (the room removed, its game
// recounted) and 12/102 (online counts, the game and the total recounted),
// on the real list with a sink that keeps a node per item as the tree
// control does. The memory the process has in use after 100,000 pairs of
// 12/101 and 12/103 against after the first 1,000 (aim: 1.1 or less), and
// the cost of a 12/102 or a pair in a game of 16,384 rooms against one of 16.
#include "ListKind.h"
#include "ListServer.h"
#include "ServerListManager.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Between runs the C library would hand the large list's freed memory back
// to the system and fault it in again in the next run, a cost of the system
// that the small list never pays: keep the heap, so that both sizes measure
// the model. (Without this the large list's rooms cost about twice as much
// on a busy machine, whatever the model does.)
const bool g_KeepHeap = mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1 && mallopt(M_MMAP_THRESHOLD, 256 << 20) == 1;

constexpr int kTypes = 4;
constexpr int kKinds = 60;

std::vector<tagGameServerItem> Rooms(int count)
{
    std::vector<tagGameServerItem> rooms(size_t(count), tagGameServerItem{});
    for (int i = 0; i < count; ++i) {
        tagGameServerItem& room = rooms[size_t(i)];
        int kind = i * kKinds / count;  // kind by kind
        room.wKindID = WORD(100 + kind);
        room.wListKindID = WORD(100 + kind);
        room.wListTypeID = WORD(1 + kind % kTypes);
        room.wServerID = WORD(i + 1);
        room.wSortID = WORD(i);
        room.dwOnLineCount = DWORD(i % 300);
        std::snprintf(room.szServerName, sizeof(room.szServerName), "room %d", i);
        std::snprintf(room.szProcessName, sizeof(room.szProcessName), "game%d.exe", kind);
    }
    return rooms;
}

// The 4 types and 60 kinds, into a list whose sink is bound.
void InsertKinds(CServerListManager& list)
{
    std::vector<tagGameTypeItem> types(kTypes, tagGameTypeItem{});
    for (int i = 0; i < kTypes; ++i) types[size_t(i)].wTypeID = WORD(1 + i);
    std::vector<tagGameKindItem> kinds(kKinds, tagGameKindItem{});
    for (int i = 0; i < kKinds; ++i) {
        kinds[size_t(i)].wKindID = WORD(100 + i);
        kinds[size_t(i)].wTypeID = WORD(1 + i % kTypes);
        kinds[size_t(i)].wSortID = WORD(i);
    }
    list.InsertTypeItems(types.data(), kTypes);
    list.InsertKindItems(kinds.data(), kKinds);
}

std::unique_ptr<CServerListManager> ListWithKinds()
{
    auto list = std::make_unique<CServerListManager>();
    list->SetListSink(nullptr);
    InsertKinds(*list);
    return list;
}

// Nanoseconds per room of inserting `rooms` into fresh lists, `lists` times.
double NanosecondsPerRoom(const std::vector<tagGameServerItem>& rooms, int lists)
{
    std::chrono::nanoseconds spent{0};
    for (int n = 0; n < lists; ++n) {
        auto list = ListWithKinds();
        auto start = std::chrono::steady_clock::now();
        list->InsertServerItems(rooms.data(), int(rooms.size()));
        spent += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(list->GetServerItemAt(0));
    }
    return double(spent.count()) / (double(rooms.size()) * lists);
}

void BM_InsertRooms(benchmark::State& state)
{
    std::vector<tagGameServerItem> rooms = Rooms(int(state.range(0)));
    for (auto _ : state) {
        auto list = ListWithKinds();
        auto start = std::chrono::steady_clock::now();
        list->InsertServerItems(rooms.data(), int(rooms.size()));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(list->GetServerItemAt(0));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_InsertRooms)->Arg(10)->Arg(10000)->UseManualTime();

// Both list sizes in each iteration; "ratio" is the large list's cost per
// room over the small one's (aim: 1.5 or less), each taken as its fastest
// run, since the other programs of a busy machine only ever add time.
void BM_RoomCostRatio(benchmark::State& state)
{
    std::vector<tagGameServerItem> small = Rooms(10), large = Rooms(10000);
    double perRoomSmall = 1e300, perRoomLarge = 1e300;
    for (auto _ : state) {
        perRoomSmall = std::min(perRoomSmall, NanosecondsPerRoom(small, 1000));
        perRoomLarge = std::min(perRoomLarge, NanosecondsPerRoom(large, 1));
    }
    state.counters["ns_per_room_10"] = perRoomSmall;
    state.counters["ns_per_room_10000"] = perRoomLarge;
    state.counters["ratio"] = perRoomLarge / perRoomSmall;
}
BENCHMARK(BM_RoomCostRatio)->Iterations(20);

// The tree as the list drives it: a node per item, kept until deleted.
class CNodeKeepingSink : public IServerListSink, public ITreeWindow {
public:
    ITreeWindow* GetTreeWindow() override { return this; }
    bool ResetListItem(CListItem* item) override { return DeleteListItem(item); }
    bool DeleteListItem(CListItem* item) override
    {
        bool deleted = DeleteNode(item->GetTreeItem());
        item->SetTreeItem(nullptr);
        return deleted;
    }
    bool ExpandListItem(CListItem*, bool) override { return true; }
    bool UpdateListItem(CListItem* item) override { return m_Nodes.count(item->GetTreeItem()) != 0; }
    bool InsertListItem(CListItem* item, bool) override
    {
        auto node = reinterpret_cast<HTREEITEM>(++m_nLastNode);
        m_Nodes.emplace(node, item);
        item->SetTreeItem(node);
        return true;
    }
    void SetRedraw(bool) override {}
    bool DeleteNode(HTREEITEM node) override { return m_Nodes.erase(node) != 0; }
    bool HasChildNode(HTREEITEM) override { return false; }
    HTREEITEM InsertChildNode(HTREEITEM, const char*, int, int) override { return nullptr; }

private:
    std::unordered_map<HTREEITEM, CListItem*> m_Nodes;
    std::uintptr_t m_nLastNode = 0;
};

constexpr WORD kRoomKind = 100;  // the game of the room whose server sends

// The plaza's list after logon: the 60 kinds and 1,000 rooms of the login
// server's list, and `ownKindRooms` more in the room's own game.
struct tagLobbyList {
    CNodeKeepingSink sink;
    CServerListManager list;

    explicit tagLobbyList(int ownKindRooms)
    {
        list.SetListSink(&sink);
        InsertKinds(list);
        std::vector<tagGameServerItem> rooms = Rooms(1000);
        for (int i = 0; i < ownKindRooms; ++i) rooms.push_back(Room(WORD(2000 + i), 5));
        list.InsertServerItems(rooms.data(), int(rooms.size()));
    }

    static tagGameServerItem Room(WORD serverId, DWORD online)
    {
        tagGameServerItem room{};
        room.wKindID = room.wListKindID = kRoomKind;
        room.wListTypeID = 1;
        room.wServerID = serverId;
        room.dwOnLineCount = online;
        std::snprintf(room.szServerName, sizeof(room.szServerName), "room %u", unsigned(serverId));
        return room;
    }
    // 12/101 with one record, then its 12/103, as the room's session makes
    // the calls (the frame's release of the item reaches no open room here).
    void AddAndRemove(WORD serverId)
    {
        tagGameServerItem room = Room(serverId, serverId % 300);
        list.MergeServerItems(&room, 1);
        benchmark::DoNotOptimize(list.SearchServerItem(kRoomKind, serverId));
        list.DeleteServerItem(kRoomKind, serverId);
        list.UpdateKindOnline(kRoomKind, 1);
    }
    // 12/102 with one record.
    void CountOnline(WORD serverId, DWORD online)
    {
        tagServerOnlineItem item{kRoomKind, 0, serverId, online};
        list.UpdateServerOnlines(&item, 1);
        list.UpdateKindOnline(kRoomKind, 1);
        list.UpdateOnlineTotal();
    }
};

std::size_t BytesInUse()
{
    return mallinfo2().uordblks;
}

void BM_AddRemoveMemoryRatio(benchmark::State& state)
{
    double first = 0, all = 0;
    for (auto _ : state) {
        tagLobbyList lobby(0);
        for (int i = 0; i < 100000; ++i) {
            lobby.AddAndRemove(WORD(20000 + i % 20000));
            if (i + 1 == 1000) first = double(BytesInUse());
        }
        all = double(BytesInUse());
    }
    state.counters["bytes_after_1000"] = first;
    state.counters["bytes_after_100000"] = all;
    state.counters["ratio"] = all / first;
}
BENCHMARK(BM_AddRemoveMemoryRatio)->Iterations(1);

// A room's server that only adds: 100,000 rooms of its game, in 12/101s of
// 100 records, against the memory after as many as the list keeps.
void BM_AddOnlyMemoryRatio(benchmark::State& state)
{
    double bound = 0, all = 0;
    for (auto _ : state) {
        tagLobbyList lobby(0);
        std::vector<tagGameServerItem> records;
        for (int i = 0; i < 100000; ++i) {
            tagGameServerItem room = tagLobbyList::Room(WORD(2000 + i % 60000), 1);
            room.wKindID = WORD(kRoomKind + i / 60000);  // another game of the room's list
            records.push_back(room);
            if (records.size() == 100) {
                lobby.list.MergeServerItems(records.data(), int(records.size()));
                records.clear();
            }
            if (i + 1 == CServerListManager::kMaxMergedRooms) bound = double(BytesInUse());
        }
        all = double(BytesInUse());
    }
    state.counters["bytes_at_bound"] = bound;
    state.counters["bytes_after_100000"] = all;
    state.counters["ratio"] = all / bound;
}
BENCHMARK(BM_AddOnlyMemoryRatio)->Iterations(1);

// Nanoseconds per step in a game of `rooms` rooms, the fastest of `runs`.
template <class Step>
double NanosecondsPerStep(int rooms, int steps, int runs, Step&& step)
{
    tagLobbyList lobby(rooms);
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) step(lobby, i);
        best = std::min(best, double((std::chrono::steady_clock::now() - start).count()) / steps);
    }
    return best;
}

void BM_GameSizeCostRatio(benchmark::State& state)
{
    auto online = [](tagLobbyList& lobby, int i) { lobby.CountOnline(WORD(2000 + i % 16), DWORD(i)); };
    auto pair = [](tagLobbyList& lobby, int i) { lobby.AddAndRemove(WORD(20000 + i % 20000)); };
    double onlineSmall = 0, onlineLarge = 0, pairSmall = 0, pairLarge = 0;
    for (auto _ : state) {
        onlineSmall = NanosecondsPerStep(16, 20000, 5, online);
        onlineLarge = NanosecondsPerStep(16384, 20000, 5, online);
        pairSmall = NanosecondsPerStep(16, 20000, 5, pair);
        pairLarge = NanosecondsPerStep(16384, 20000, 5, pair);
    }
    state.counters["ns_12_102_game_16"] = onlineSmall;
    state.counters["ns_12_102_game_16384"] = onlineLarge;
    state.counters["ratio_12_102"] = onlineLarge / onlineSmall;
    state.counters["ns_pair_game_16"] = pairSmall;
    state.counters["ns_pair_game_16384"] = pairLarge;
    state.counters["ratio_pair"] = pairLarge / pairSmall;
}
BENCHMARK(BM_GameSizeCostRatio)->Iterations(3);

}  // namespace

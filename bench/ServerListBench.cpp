// Inserting a game list into the server list model: the cost per room of a
// list of 10,000 rooms against that of a list of 10 (the reference, measured
// in the same run), over the same 60 kinds of 4 types. The list arrives kind
// by kind, as the login server sends it; only the room insertion is timed.
#include "ListServer.h"
#include "ServerListManager.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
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

std::unique_ptr<CServerListManager> ListWithKinds()
{
    auto list = std::make_unique<CServerListManager>();
    list->SetListSink(nullptr);
    std::vector<tagGameTypeItem> types(kTypes, tagGameTypeItem{});
    for (int i = 0; i < kTypes; ++i) types[size_t(i)].wTypeID = WORD(1 + i);
    std::vector<tagGameKindItem> kinds(kKinds, tagGameKindItem{});
    for (int i = 0; i < kKinds; ++i) {
        kinds[size_t(i)].wKindID = WORD(100 + i);
        kinds[size_t(i)].wTypeID = WORD(1 + i % kTypes);
        kinds[size_t(i)].wSortID = WORD(i);
    }
    list->InsertTypeItems(types.data(), kTypes);
    list->InsertKindItems(kinds.data(), kKinds);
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

}  // namespace

// Ids a server chooses against the tables that find them. A server that
// knows how a table hashes can pick ids that all fall into one bucket (here
// multiples of the bucket count a plain table of that many ids has), and
// every look-up then walks all of them. Each case runs the same work with
// ids 1..N and with such ids, in the same iteration; "ratio" is the chosen
// ids' cost over the plain ones' (aim: 1.2 or less), each the fastest run.
//   users  50,000 users coming into a room (2/100), then a match room's
//          list of 1,000 of them leaving (500/104: found by id, removed)
//   tiny   16,384 rooms listed in a room's compact list (12/101), each
//          then found and given a count (12/102)
//   lobby  16,384 rooms merged into the lobby's list by a room (12/101),
//          each then given a count (12/102)
#include "ClientUserManager.h"
#include "ListKind.h"
#include "ListServer.h"
#include "ServerListManager.h"
#include "TinyListServer.h"
#include "UserItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The bucket count a table hashing ids as they are has with `count` of them.
DWORD PlainBucketCount(int count)
{
    std::unordered_map<DWORD, int> table;
    for (int i = 1; i <= count; ++i) table.emplace(DWORD(i), 0);
    return DWORD(table.bucket_count());
}

std::vector<DWORD> PlainIds(int count)
{
    std::vector<DWORD> ids(std::size_t(count), 0);
    for (int i = 0; i < count; ++i) ids[std::size_t(i)] = DWORD(i + 1);
    return ids;
}

// Multiples of the plain table's bucket count: one bucket for all of them.
std::vector<DWORD> ChosenIds(int count, DWORD buckets)
{
    std::vector<DWORD> ids(std::size_t(count), 0);
    for (int i = 0; i < count; ++i) ids[std::size_t(i)] = DWORD(i + 1) * buckets;
    return ids;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs both id sets `runs` times, the plain first in even runs; the fastest
// of each into the counters.
void Compare(benchmark::State& state, const std::vector<DWORD>& plain, const std::vector<DWORD>& chosen,
             const std::function<double(const std::vector<DWORD>&)>& run)
{
    double plainBest = 1e300, chosenBest = 1e300;
    int turn = 0;
    for (auto _ : state) {
        if (turn++ % 2 == 0) {
            plainBest = std::min(plainBest, run(plain));
            chosenBest = std::min(chosenBest, run(chosen));
        } else {
            chosenBest = std::min(chosenBest, run(chosen));
            plainBest = std::min(plainBest, run(plain));
        }
    }
    state.counters["ms_plain_ids"] = plainBest * 1e3;
    state.counters["ms_chosen_ids"] = chosenBest * 1e3;
    state.counters["ratio"] = chosenBest / plainBest;
}

// ---------------------------------------------------------------------------
// A room's users

constexpr int kRoomUsers = 50000, kMatchLeavers = 1000;

double FillRoomAndLeave(const std::vector<DWORD>& ids)
{
    CUserItemPool pool;
    double spent = 0;
    {
        CClientUserManager users(pool);
        tagRoomUserRecord record{};
        // The match list names users spread over the room.
        std::vector<DWORD> leavers;
        for (int i = 0; i < kMatchLeavers; ++i) leavers.push_back(ids[std::size_t(i) * ids.size() / kMatchLeavers]);
        spent = Seconds([&] {
            for (DWORD id : ids) {
                record.dwUserID = id;
                users.AddUserItem(&record);
            }
            for (DWORD id : leavers)
                if (IUserItem* user = users.FindUserItemByID(id)) users.DeleteUserItem(user);
        });
        benchmark::DoNotOptimize(users.GetUserCount());
        users.DeleteAllUserItems();
    }
    DeleteUserItemPool(pool);
    return spent;
}

void BM_RoomUsers(benchmark::State& state)
{
    const DWORD buckets = PlainBucketCount(kRoomUsers);
    Compare(state, PlainIds(kRoomUsers), ChosenIds(kRoomUsers, buckets), FillRoomAndLeave);
}
BENCHMARK(BM_RoomUsers)->Iterations(4)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Rooms of a server's list: the key is (kind id, server id), 32 bits the
// server chooses.

constexpr WORD kKindId = 10, kTypeId = 1;

// Each key's room into the list, then each room given a count: the time.
template <class List, class Insert>
double ListRooms(List& list, const std::vector<DWORD>& keys, Insert&& insert)
{
    return Seconds([&] {
        for (DWORD key : keys) {
            tagGameServerItem room{};
            room.wKindID = WORD(key >> 16);
            room.wServerID = WORD(key);
            room.wListKindID = kKindId;
            room.wListTypeID = kTypeId;
            room.wSortID = room.wServerID;
            insert(list, room);
        }
        for (DWORD key : keys) list.SetServerOnline(WORD(key >> 16), WORD(key), 5);
    });
}

tagGameKindItem ListKind()
{
    tagGameKindItem kind{};
    kind.wKindID = kKindId;
    kind.wTypeID = kTypeId;
    return kind;
}

double FillTinyList(const std::vector<DWORD>& keys)
{
    CTinyListServer list;
    const tagGameKindItem kind = ListKind();
    list.InsertKindItems(&kind, 1);
    return ListRooms(list, keys, [](CTinyListServer& to, const tagGameServerItem& room) { to.InsertServerItems(&room, 1); });
}

void BM_TinyList(benchmark::State& state)
{
    const DWORD buckets = PlainBucketCount(kMaxTinyRooms);
    Compare(state, PlainIds(kMaxTinyRooms), ChosenIds(kMaxTinyRooms, buckets), FillTinyList);
}
BENCHMARK(BM_TinyList)->Iterations(4)->Unit(benchmark::kMillisecond);

double MergeIntoLobby(const std::vector<DWORD>& keys)
{
    CServerListManager list;
    list.SetListSink(nullptr);
    tagGameTypeItem type{};
    type.wTypeID = kTypeId;
    list.InsertTypeItems(&type, 1);
    const tagGameKindItem kind = ListKind();
    list.InsertKindItems(&kind, 1);
    return ListRooms(list, keys, [](CServerListManager& to, const tagGameServerItem& room) { to.MergeServerItems(&room, 1); });
}

void BM_LobbyList(benchmark::State& state)
{
    const int rooms = CServerListManager::kMaxMergedRooms;
    Compare(state, PlainIds(rooms), ChosenIds(rooms, PlainBucketCount(rooms)), MergeIntoLobby);
}
BENCHMARK(BM_LobbyList)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

// The room's commands at two room sizes, on the components' generator:
// opening the user menu on a user (looked up by id as the room does, then
// its entries built) should cost the same in a room of 5,000 users as in
// one of 500 (ratio near 1); a find-user search walks every user, so its
// cost per user should stay the same (ratio near 1). Compare the 5,000 and
// 500 rows of each: per menu for the menu, per user (items/s) for the search.
#include "ClientUserManager.h"
#include "DemoRoom.h"
#include "UserFinderMatch.h"
#include "UserItem.h"
#include "UserMenuEntries.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct tagFilledRoom {
    CUserItemPool pool;
    std::unique_ptr<CClientUserManager> users;
    std::vector<DWORD> ids;

    explicit tagFilledRoom(int count)
    {
        users = std::make_unique<CClientUserManager>(pool);
        const tagDemoRoom room = MakeGeneratedRoom(count, count / 4, 7);
        for (const tagRoomUserRecord& user : room.Users) {
            users->AddUserItem(&user);
            ids.push_back(user.dwUserID);
        }
    }
    ~tagFilledRoom()
    {
        users->DeleteAllUserItems();
        users.reset();
        DeleteUserItemPool(pool);
    }
};

void OpenUserMenu(benchmark::State& state)
{
    tagFilledRoom room(int(state.range(0)));
    tagUserMenuContext context;
    context.pLocalUser = room.users->GetUserItemAt(0)->GetUserRecord();
    context.Place = enMenuPlace::UserList;
    context.History = {"`hello", "`bye"};
    std::size_t next = 0;
    for (auto _ : state) {
        // Users far apart in arrival order, as right clicks fall anywhere.
        next = (next + 7919) % room.ids.size();
        IUserItem* user = room.users->FindUserItemByID(room.ids[next]);
        context.pMenuUser = user->GetUserRecord();
        std::vector<tagUserMenuEntry> entries = BuildUserMenuEntries(context);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(OpenUserMenu)->Arg(500)->Arg(5000);

void FindUser(benchmark::State& state)
{
    tagFilledRoom room(int(state.range(0)));
    const std::string name = room.users->GetUserItemAt(WORD(room.ids.size() / 2))->GetUserName();
    for (auto _ : state) {
        std::vector<IUserItem*> found = FindUsersByName(*room.users, name);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(room.ids.size()));
}
BENCHMARK(FindUser)->Arg(500)->Arg(5000);

}  // namespace

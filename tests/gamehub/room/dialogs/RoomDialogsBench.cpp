// Benchmark of the user finder's search under Wine (run by hand from the
// win32 build's bin/gamehub-roomview folder):
//   scripts/wine-run.sh build/win32/bin/gamehub-roomview/room_dialogs_bench.exe [quick]
// A search for one user's name in rooms of 500 and 5,000 users made by the
// components' generator: the finder's search and the filling of its list,
// per user at 5,000 over 500, and the name match alone (near 1: it walks
// every user once),
// and against a plain case-blind walk over the same names in the same run.
// Figures are the best of a few runs, in milliseconds.
#include "BenchClock.h"
#include "ClientUserManager.h"
#include "DemoRoom.h"
#include "GlobalAttemper.h"
#include "GlobalRoomLobby.h"
#include "GlobalUnits.h"
#include "LobbyShell.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "UserFinderMatch.h"
#include "UserWicket.h"

#include <cstdio>
#include <string>

namespace {

struct tagSearchTimes {
    double dFinder = 0, dMatch = 0, dPlainWalk = 0;
    int nFound = 0;
};

tagSearchTimes Search(HWND parent, int count, int runs)
{
    const tagDemoRoom room = MakeGeneratedRoom(count, std::max(10, count / 3), 11);
    CClientUserManager users{GetGlobalRoomLobby().GetUserItemPool()};
    for (const tagRoomUserRecord& user : room.Users) users.AddUserItem(&user);
    const std::string name(FieldText(room.Users.at(room.Users.size() / 2).szName));

    CUserWicket finder(parent, users, GetGlobalRoomLobby());
    finder.SetColumnData(room.Columns);
    tagSearchTimes times;
    if (!finder.Create(parent)) return times;
    times.dFinder = BenchBest(runs, nullptr, [&] { times.nFound = finder.FindUsers(name); });
    times.dMatch = BenchBest(runs, nullptr, [&] { FindUsersByName(users, name); });
    int plainFound = 0;
    times.dPlainWalk = BenchBest(runs, [&] { plainFound = 0; }, [&] {
        for (int i = 0; i < users.GetUserCount(); ++i)
            if (lstrcmpiA(users.GetUserItemAt(WORD(i))->GetUserName(), name.c_str()) == 0) ++plainFound;
    });
    finder.DestroyWindow();
    if (plainFound != times.nFound) std::printf("  (the plain walk found %d, the finder %d)\n", plainFound, times.nFound);
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool quick = argc > 1 && std::string(argv[1]) == "quick";
    const int runs = quick ? 3 : 15, large = 5000, small = 500;
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    HWND parent = CreateWindowExA(0, "STATIC", "room", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);

    const tagSearchTimes few = Search(parent, small, runs), many = Search(parent, large, runs);
    std::printf("the user finder's search for one name, best of %d runs, ms\n", runs);
    std::printf("  500 users                                   %10.4f (found %d)\n", few.dFinder, few.nFound);
    std::printf("  5,000 users                                 %10.4f (found %d)\n", many.dFinder, many.nFound);
    std::printf("  per user, 5,000 over 500 (near 1)            %8.3f x\n",
                (many.dFinder / large) / (few.dFinder / small));
    std::printf("its name match alone (no list), ms\n");
    std::printf("  500 users                                   %10.4f\n", few.dMatch);
    std::printf("  5,000 users                                 %10.4f\n", many.dMatch);
    std::printf("  per user, 5,000 over 500 (near 1)            %8.3f x\n", (many.dMatch / large) / (few.dMatch / small));
    std::printf("a plain case-blind walk over the same names, ms\n");
    std::printf("  500 users                                   %10.4f\n", few.dPlainWalk);
    std::printf("  5,000 users                                 %10.4f\n", many.dPlainWalk);
    std::printf("  per user, 5,000 over 500                     %8.3f x\n",
                (many.dPlainWalk / large) / (few.dPlainWalk / small));
    std::printf("the finder against the plain walk: 500 %.3f x, 5,000 %.3f x\n", few.dFinder / few.dPlainWalk,
                many.dFinder / many.dPlainWalk);
    DestroyWindow(parent);
    UninitSkinUi();
    return 0;
}

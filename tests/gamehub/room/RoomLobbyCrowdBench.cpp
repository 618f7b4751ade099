// The lobby taking a crowd, measured through the whole program (run by hand,
// with the platform peer, each run in a new lobby folder and so a new
// profile):
//   HUB_PEER_HOST=auto scripts/wine-isolated.sh scripts/with-peer.sh
//       build/win32/bin/room_lobby_crowd_bench.exe [--runs=N]
// gamehub.exe logged on, its frame and plaza up, enters a room and, once it
// shows, the peer sends 50,000 users, 37 to a packet (crowd-packed), once
// with the users' enter notices shown (as a new profile has them) and once
// with the profile's filter hiding them, in turn, N times each (2). Timed
// from outside (CrowdWatch.h): from the list's first growth to the last
// user listed and, with the notices shown, his notice in the chat view. Printed: the best cost a user of each, in milliseconds, and
// notices shown over hidden (goal 1.5 or less), beside the slowest answer of
// the main window and the user list and the time from the peer's last packet
// to the last user listed. Under the null display driver of the test prefix
// Wine draws no theme; for the themed scroll bars run it in a prefix with the
// X11 driver on an Xvfb display, as scripts/screenshot.sh makes one.
//
// Its second test has the room's server add and remove rooms of its game
// (12/101 and 12/103, "room churn"), 1,000 pairs and then 99,000 more (the
// rest of --pairs=N, 100,000 by default), and
// prints the lobby's memory (private bytes and working set, as the system
// tells them) after each, and the second over the first (goal 1.1 or less):
// the lobby's server list and its tree must not keep what a server took away.
//
// Its third has the room's server send, in turn, rooms added and removed
// (--ratio-pairs=N pairs, 10,000 by default) and as many score updates of
// one of the room's users (2/102, "room scores"), each burst followed by a
// chat line whose arrival in the view ends it, after one untimed burst of
// each, --runs times each: printed, the best cost of a pair and of a 2/102
// and the first over the second (goal 2 or less): a room the server adds
// and removes again should cost the lobby about what a user's score does.
//
// LobbyAnswerBench (below) sets the lobby's slowest answer with a crowd and
// its game's start against the same lobby's without the crowd
// (--gtest_filter=LobbyAnswerBench.* runs it alone).
#include "CrowdWatch.h"
#include "IUserManager.h"
#include "RoomWithGameLog.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

using namespace room_e2e;

int g_nRuns = 2;
int g_nChurnPairs = 100000;
int g_nRatioPairs = 10000;

struct tagCrowdRun {
    double dPerUserMs = 1e300;
    DWORD dwSlowestMs = 0;
    long lAfterLastMs = 0;
    int nRows = 0;
};

class LobbyCrowdBench : public RoomEndToEnd {
protected:
    // One lobby, new, taking the crowd; its profile hides the notices unless
    // `notices`.
    void Run(bool notices, tagCrowdRun& best)
    {
        constexpr int kUsers = 50001;
        if (!notices) HideNotices();
        ASSERT_EQ(peer_.Command("room play 1 crowd-packed"), "ok");
        ASSERT_NE(StartLoggedOn(), nullptr);
        HWND room = EnterNewcomerRoom();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(WaitShown(room));
        CCrowdWatch watch(peer_, "room:1", frame_, GetDlgItem(room, IDC_ROOM_USER_LIST));
        // Taken when all are listed and, shown, the last one's notice is in the view.
        const auto taken = [&](int rows) {
            return rows >= kUsers && (!notices || RemoteRichText(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE),
                                                                  1 << 20).find("[玩家50000]进来了") != std::string::npos);
        };
        const tagCrowdWatch seen = watch.Watch(taken, 5000, 120000, 600000, [this] {
            EXPECT_NE(peer_.Command("at room:1 room moves"), "ok 0");
        });
        ASSERT_EQ(seen.nRows, kUsers);
        ASSERT_NE(seen.dwListedMs, 0u);
        const double perUser = double(seen.dwListedMs - seen.dwGrowingMs) / (kUsers - std::max(seen.nFirstRows, 0));
        std::printf("  notices %-5s %8.4f ms a user; slowest answer %5lu ms; listed %6ld ms after the last packet\n",
                    notices ? "shown" : "off", perUser, static_cast<unsigned long>(seen.dwSlowestMs),
                    long(seen.dwListedMs) - long(seen.dwLastSentMs));
        std::fflush(stdout);
        best.dPerUserMs = std::min(best.dPerUserMs, perUser);
        best.dwSlowestMs = std::max(best.dwSlowestMs, seen.dwSlowestMs);
        best.lAfterLastMs = std::max(best.lAfterLastMs, long(seen.dwListedMs) - long(seen.dwLastSentMs));
        best.nRows = seen.nRows;
    }

    // The lobby logged on and in the demo's room, shown.
    HWND EnterShownRoom()
    {
        if (StartLoggedOn() == nullptr) return nullptr;
        HWND room = EnterNewcomerRoom();
        return room != nullptr && WaitShown(room) ? room : nullptr;
    }

    // A new profile starts from the folder's defaults: these hide the
    // users' comings and goings.
    void HideNotices()
    {
        const std::string seed = lobby_->File("config\\Default\\user.ini");
        std::string ini = ReadAll(seed);
        const std::string shown = "UserInout=0";
        const std::size_t at = ini.find(shown);
        ASSERT_NE(at, std::string::npos) << ini;
        ini.replace(at, shown.size(), "UserInout=1");
        WriteAll(seed, ini);
    }
};

TEST_F(LobbyCrowdBench, FiftyThousandUsersWithNoticesShownAndOff)
{
    tagCrowdRun shown, off;
    std::printf("50,000 users 37 to a packet through the lobby, %d runs each\n", g_nRuns);
    for (int run = 0; run < 2 * g_nRuns; ++run) {
        // Either first in turn, so that both see the same machine.
        const bool notices = (run % 2 == 0) == (run / 2 % 2 == 0);
        if (run != 0) {
            TearDown();
            SetUp();
        }
        Run(notices, notices ? shown : off);
        if (HasFatalFailure()) return;
    }
    std::printf("best a user: notices shown %.4f ms, off %.4f ms\n", shown.dPerUserMs, off.dPerUserMs);
    std::printf("  shown over off (goal 1.5 or less)          %6.3f x\n", shown.dPerUserMs / off.dPerUserMs);
    std::printf("  slowest answer: shown %lu ms, off %lu ms; listed after the last packet: %ld ms, %ld ms\n",
                static_cast<unsigned long>(shown.dwSlowestMs), static_cast<unsigned long>(off.dwSlowestMs),
                shown.lAfterLastMs, off.lAfterLastMs);
}

// The lobby's memory as the system tells it.
struct tagLobbyMemory {
    SIZE_T private_ = 0;
    SIZE_T workingSet = 0;
};

tagLobbyMemory ReadMemory(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    tagLobbyMemory memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters))) {
        // Wine tells no private bytes of another process: its page file
        // use stands for them there.
        memory.private_ = counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
        memory.workingSet = counters.WorkingSetSize;
    }
    return memory;
}

TEST_F(LobbyCrowdBench, RoomsAddedAndRemovedLeaveTheLobbysMemoryAsItWas)
{
    constexpr DWORD kDemoUserId = 10003;  // in the demo's room
    HWND room = EnterShownRoom();
    ASSERT_NE(room, nullptr);
    // All of them taken: a chat line the server sends after them shows.
    int line = 0;
    const auto churn = [&](int pairs) {
        const DWORD start = GetTickCount();
        EXPECT_EQ(peer_.Command("at room:1 room churn " + std::to_string(pairs)), "ok " + std::to_string(2 * pairs));
        const std::string after = "after-churn-" + std::to_string(++line);
        EXPECT_EQ(peer_.Command("at room:1 room chat " + std::to_string(kDemoUserId) + " 0 " + after), "ok");
        EXPECT_TRUE(WaitFor([&] {
            return Answers() && RemoteRichText(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE), 1 << 20)
                                        .find(after) != std::string::npos;
        }, 600000));
        // What the lobby frees once it is idle.
        Sleep(1000);
        const tagLobbyMemory memory = ReadMemory(lobby_->Handle());
        std::printf("  after %6d more pairs (%6lu ms): private %8.1f KB, working set %8.1f KB\n", pairs,
                    static_cast<unsigned long>(GetTickCount() - start - 1000), memory.private_ / 1024.0,
                    memory.workingSet / 1024.0);
        std::fflush(stdout);
        return memory;
    };
    const tagLobbyMemory entered = ReadMemory(lobby_->Handle());
    std::printf("rooms of the room's game added and removed by its server; in the room: private %8.1f KB, working "
                "set %8.1f KB\n",
                entered.private_ / 1024.0, entered.workingSet / 1024.0);
    const int total = g_nChurnPairs;
    const tagLobbyMemory first = churn(1000);
    const tagLobbyMemory last = churn(total - 1000);
    ASSERT_NE(first.private_, 0u);
    std::printf("  after %d over after 1,000 (goal 1.1 or less): private %6.3f x, working set %6.3f x\n", total,
                double(last.private_) / double(first.private_), double(last.workingSet) / double(first.workingSet));
    EXPECT_TRUE(Answers());
}

TEST_F(LobbyCrowdBench, ARoomAddedAndRemovedAgainstAScoreUpdate)
{
    constexpr DWORD kDemoUserId = 10003;  // in the demo's room
    HWND room = EnterShownRoom();
    ASSERT_NE(room, nullptr);
    HWND chat = GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE);
    // A burst's time: from the peer's word to the chat line it sends after
    // the burst showing in the view (its length read, which costs the lobby
    // next to nothing).
    const auto burst = [&](const std::string& command, const std::string& reply) {
        const LRESULT before = SendMessageA(chat, WM_GETTEXTLENGTH, 0, 0);
        const DWORD start = GetTickCount();
        EXPECT_EQ(peer_.Command("at room:1 " + command), reply);
        EXPECT_EQ(peer_.Command("at room:1 room chat " + std::to_string(kDemoUserId) + " 0 burst-end"), "ok");
        EXPECT_TRUE(WaitFor([&] { return SendMessageA(chat, WM_GETTEXTLENGTH, 0, 0) != before; }, 600000));
        return double(GetTickCount() - start);
    };
    const int count = g_nRatioPairs;
    const std::string pairs = "room churn " + std::to_string(count), pairsReply = "ok " + std::to_string(2 * count);
    const std::string scores = "room scores " + std::to_string(kDemoUserId) + " " + std::to_string(count);
    const std::string scoresReply = "ok " + std::to_string(count);
    // A whole burst of each first, untimed: the first bursts of a new lobby
    // under Wine run up to three times slower, whichever they are.
    burst(pairs, pairsReply);
    burst(scores, scoresReply);
    std::printf("rooms added and removed against a user's score updates, %d of each a burst, %d runs\n", count, g_nRuns);
    double pairBest = 1e300, scoreBest = 1e300;
    for (int run = 0; run < g_nRuns; ++run) {
        // Either first in turn.
        double pair = 0, score = 0;
        if (run % 2 == 0) pair = burst(pairs, pairsReply), score = burst(scores, scoresReply);
        else score = burst(scores, scoresReply), pair = burst(pairs, pairsReply);
        std::printf("  a pair %8.3f ms, a 2/102 %8.3f ms\n", pair / count, score / count);
        std::fflush(stdout);
        pairBest = std::min(pairBest, pair / count);
        scoreBest = std::min(scoreBest, score / count);
    }
    std::printf("best: a pair (12/101 and 12/103) %.3f ms, a 2/102 %.3f ms\n", pairBest, scoreBest);
    std::printf("  a pair over a 2/102 (goal 2 or less)        %6.3f x\n", pairBest / scoreBest);
    EXPECT_TRUE(Answers());
}

// The lobby's slowest answer with a crowd against the same lobby's with no
// crowd, in one run (the crowd test asks only that the lobby is not hung).
// Each run is a new lobby in the newcomers' room: once with 65,600 users
// coming 37 to a packet (crowd-65600, the room keeping 65,535), once with
// the demo room's users alone (the lobby watched idle for 10 s instead), in
// turn; then the server seats the local user and the demo game starts, until
// it is ready. Printed: the slowest answer of the main window and the user
// list while the crowd came and while the game started, the best of the
// runs, and the crowd's slowest over the same lobby's with no crowd, in all
// and from the seat on (goal 2 or less: the game's start stalls the lobby's
// thread with or without a crowd, which must not make the lobby wait much
// longer; once the goal was half a second in all).
struct tagAnswerRun {
    DWORD dwComingMs = ~DWORD(0);  // the slowest answer while the users came (or the lobby stood idle)
    DWORD dwSeatedMs = ~DWORD(0);  // and from the seat to the game's ready
    DWORD dwAllMs = ~DWORD(0);
};

class LobbyAnswerBench : public RoomWithGameLog {
protected:
    void Run(bool crowd, tagAnswerRun& best)
    {
        constexpr DWORD kLocalUserId = 10001;
        constexpr DWORD kIdleMs = 10000;
        ASSERT_EQ(peer_.Command(crowd ? "room play 1 crowd-65600" : "room play 1 demo"), "ok");
        ASSERT_NE(StartLoggedOn(), nullptr);
        HWND room = EnterNewcomerRoom();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(WaitShown(room));
        CCrowdWatch watch(peer_, "room:1", frame_, GetDlgItem(room, IDC_ROOM_USER_LIST));
        const auto moves = [this] { EXPECT_NE(peer_.Command("at room:1 room moves"), "ok 0"); };
        const tagCrowdWatch coming =
            crowd ? watch.Watch([](int rows) { return rows >= kMaxRoomUsers; }, 5000, 120000, 600000, moves)
                  : watch.Watch([](int) { return false; }, 5000, kIdleMs, kIdleMs);
        ASSERT_EQ(coming.nUnanswered, 0);
        if (crowd) ASSERT_GE(coming.nRows, kMaxRoomUsers);

        ASSERT_EQ(peer_.Command("at room:1 room status " + std::to_string(kLocalUserId) + " 59 0 2"), "ok");
        const tagCrowdWatch seated = watch.Watch(
            [&](int) { return GameCount("recv 4/1 ") >= 1; }, 5000, 60000, 60000);
        ASSERT_NE(seated.dwListedMs, 0u) << ReadAll(gameLog_);
        ASSERT_EQ(seated.nUnanswered, 0);
        std::printf("  %-8s %6d users: slowest answer %5lu ms while %s, %5lu ms from the seat to the game's ready\n",
                    crowd ? "crowd" : "no crowd", coming.nRows, static_cast<unsigned long>(coming.dwSlowestMs),
                    crowd ? "they came" : "idle", static_cast<unsigned long>(seated.dwSlowestMs));
        std::fflush(stdout);
        best.dwComingMs = std::min(best.dwComingMs, coming.dwSlowestMs);
        best.dwSeatedMs = std::min(best.dwSeatedMs, seated.dwSlowestMs);
        best.dwAllMs = std::min(best.dwAllMs, std::max(coming.dwSlowestMs, seated.dwSlowestMs));

        PostMessageA(frame_, WM_COMMAND, MAKEWPARAM(kRoomTabFirst, kTabNotifyClose), 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(room) && FindWindowA("TaloriaDemoGame", nullptr) == nullptr; },
                            30000));
    }
};

TEST_F(LobbyAnswerBench, SlowestAnswerWithACrowdAndItsGamesStartAgainstNoCrowd)
{
    tagAnswerRun crowd, none;
    std::printf("the lobby's slowest answer, 65,600 users and a game's start against none, %d runs each\n", g_nRuns);
    for (int run = 0; run < 2 * g_nRuns; ++run) {
        // Either first in turn, so that both see the same machine.
        const bool crowded = (run % 2 == 0) == (run / 2 % 2 == 0);
        if (run != 0) {
            TearDown();
            SetUp();
        }
        Run(crowded, crowded ? crowd : none);
        if (HasFatalFailure()) return;
    }
    const auto ratio = [](DWORD of, DWORD against) { return double(of) / double(std::max<DWORD>(against, 1)); };
    std::printf("best slowest answer: crowd %lu ms coming, %lu ms seated; no crowd %lu ms idle, %lu ms seated\n",
                static_cast<unsigned long>(crowd.dwComingMs), static_cast<unsigned long>(crowd.dwSeatedMs),
                static_cast<unsigned long>(none.dwComingMs), static_cast<unsigned long>(none.dwSeatedMs));
    std::printf("  crowd over no crowd, in all (goal 2 or less)           %6.3f x\n", ratio(crowd.dwAllMs, none.dwAllMs));
    std::printf("  crowd over no crowd, from the seat on (goal 2 or less) %6.3f x\n",
                ratio(crowd.dwSeatedMs, none.dwSeatedMs));
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--runs=", 0) == 0) g_nRuns = std::max(1, std::atoi(argv[i] + 7));
        else if (std::string(argv[i]).rfind("--pairs=", 0) == 0) g_nChurnPairs = std::max(2000, std::atoi(argv[i] + 8));
        else if (std::string(argv[i]).rfind("--ratio-pairs=", 0) == 0) g_nRatioPairs = std::max(100, std::atoi(argv[i] + 14));
    return RUN_ALL_TESTS();
}

// gamehub.exe's rooms under a crowd, end to end: the lobby logged on with a
// new profile (the users' enter and leave notices shown), its frame and plaza
// up, in a room of the platform peer whose play sends tens of thousands of
// users or moves them in a huge room. Watched from outside (CrowdWatch.h):
// the main window and the user list are never hung (each answers within
// 10 s, and the slowest answer is printed) all along, the list holds
// everyone soon after the peer's last packet, and the room still works after
// (a chat line gets through; a game gets its users). How fast the lobby
// answers is measured by room_lobby_crowd_bench, against the same lobby with
// no crowd.
#include "CrowdWatch.h"
#include "IUserManager.h"
#include "RoomWithGameLog.h"
#include "WindowMessages.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace room_e2e;

constexpr DWORD kLocalUserId = 10001;    // player1
constexpr DWORD kCrowdUserId = 1000001;  // the first of the generator's users
// A lobby that has not answered in this long is hung: a healthy one, on a
// busy machine running its 32-bit code through an emulator, took 2.3 s while
// the demo game started beside 65,535 users (and under 1 s while they came).
constexpr DWORD kHungMs = 10000;
constexpr const char* kGameClass = "TaloriaDemoGame";

class RoomCrowd : public RoomWithGameLog {
protected:
    // The lobby logged on and in the newcomers' room, which plays `play`:
    // the room's window once it shows (its logon ended); null when a step
    // fails.
    HWND EnterPlaying(const char* play)
    {
        EXPECT_EQ(peer_.Command(std::string("room play 1 ") + play), "ok");
        HWND room = StartLoggedOn() != nullptr ? EnterNewcomerRoom() : nullptr;
        return room != nullptr && WaitShown(room) ? room : nullptr;
    }

    // Watched until done (`what` names it in the line printed), each
    // question waiting kHungMs at most.
    tagCrowdWatch Watch(HWND room, const char* what, const std::function<bool(int rows)>& done, DWORD afterLastMs,
                        DWORD limitMs, const std::function<void()>& start = {})
    {
        CCrowdWatch watch(peer_, "room:1", frame_, GetDlgItem(room, IDC_ROOM_USER_LIST));
        const tagCrowdWatch seen = watch.Watch(done, kHungMs, afterLastMs, limitMs, start);
        std::printf("%s, %s: %d rows; slowest answer %lu ms, %d unanswered; last packet sent at %lu ms, done at %lu ms\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), what, seen.nRows,
                    static_cast<unsigned long>(seen.dwSlowestMs), seen.nUnanswered,
                    static_cast<unsigned long>(seen.dwLastSentMs), static_cast<unsigned long>(seen.dwListedMs));
        return seen;
    }

    // The play's crowd asked for once the watch looked: the list holds at
    // least `users` within two minutes of the peer's last packet (7 s on a
    // busy machine under QEMU), the frame and the list never hung meanwhile.
    tagCrowdWatch ExpectListed(HWND room, int users)
    {
        const auto moves = [this] { EXPECT_NE(peer_.Command("at room:1 room moves"), "ok 0"); };
        const tagCrowdWatch seen = Watch(room, "listed", [users](int rows) { return rows >= users; }, 120000, 300000, moves);
        EXPECT_EQ(seen.nUnanswered, 0) << "slowest answer " << seen.dwSlowestMs << " ms";
        EXPECT_GE(seen.nRows, users);
        EXPECT_NE(seen.dwLastSentMs, 0u);
        EXPECT_NE(seen.dwListedMs, 0u);
        EXPECT_LE(seen.dwListedMs, seen.dwLastSentMs + 120000);
        return seen;
    }

    bool ChatShows(HWND room, const std::string& line)
    {
        // Past the notices of thousands of users.
        constexpr std::size_t kWholeView = 1 << 20;
        return RemoteRichText(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE), kWholeView).find(line) !=
               std::string::npos;
    }
    // A chat line of a user in the room shows: what the server sent before
    // it was taken, and the room still works.
    bool ChatGetsThrough(HWND room, DWORD sender, const std::string& line)
    {
        return peer_.Command("at room:1 room chat " + std::to_string(sender) + " 0 " + line) == "ok" &&
               WaitFor([&] { return Answers() && ChatShows(room, line); }, 15000);
    }

    // The room closed from its tab while the lobby answers, and the lobby
    // ended through its exit window.
    void CloseAndExit(HWND room)
    {
        PostMessageA(frame_, WM_COMMAND, MAKEWPARAM(kRoomTabFirst, kTabNotifyClose), 0);
        bool answering = true;
        EXPECT_TRUE(WaitFor([&] {
            answering = Answers() && answering;
            return !IsWindow(room);
        }, 30000));
        EXPECT_TRUE(answering) << "a WM_NULL unanswered for 5 s while the room closed";
        EXPECT_TRUE(ExitThroughExitWindow()) << ShownWindowsOf(lobby_->Id());
    }
};

// 50,000 users coming into the shown room, 37 to a packet, each announced in
// the chat view as a new profile has it: all listed within two minutes of the
// peer's last packet, the frame and the list never hung meanwhile.
TEST_F(RoomCrowd, FiftyThousandUsersAndTheirNoticesComeWhileTheLobbyAnswers)
{
    HWND room = EnterPlaying("crowd-packed");
    ASSERT_NE(room, nullptr);
    ExpectListed(room, 50001);
    // The notices are in the view (the newest of them: the view keeps its last rows).
    EXPECT_TRUE(WaitFor([&] { return ChatShows(room, "[玩家50000]进来了"); }, 5000));
    EXPECT_TRUE(ChatGetsThrough(room, kCrowdUserId, "after-crowd"));
    CloseAndExit(room);
}

// A shown room of 65,535 tables in which 200 users come, sit down at tables
// of their own and leave again, five times over: the frame and the user list
// are never hung throughout.
TEST_F(RoomCrowd, AHugeRoomsUsersSitDownAndLeaveWhileTheLobbyAndItsListAnswer)
{
    HWND room = EnterPlaying("tables-sit-leave");
    ASSERT_NE(room, nullptr);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(peer_.Command("at room:1 room moves"), "ok 0");
        // The moves taken: the line after them shows, and the local user and
        // the first of them stay.
        const std::string after = "after-round-" + std::to_string(round);
        ASSERT_EQ(peer_.Command("at room:1 room chat " + std::to_string(kCrowdUserId) + " 0 " + after), "ok");
        const tagCrowdWatch seen =
            Watch(room, "moved", [&](int rows) { return rows == 2 && ChatShows(room, after); }, 30000, 60000);
        EXPECT_EQ(seen.nUnanswered, 0) << "slowest answer " << seen.dwSlowestMs << " ms";
        EXPECT_NE(seen.dwListedMs, 0u);
    }
    EXPECT_TRUE(ChatGetsThrough(room, kCrowdUserId, "after-tables"));
    CloseAndExit(room);
}

// 65,600 users and the local one, more than a 16-bit count reaches, taken
// as far as the room keeps users; then the server seats the local user, the
// demo game starts and says it is ready: the lobby is never hung, the game
// gets the users of its table and the room's chat works.
TEST_F(RoomCrowd, MoreUsersThanAWordCountsThenASeatAndTheGameGetsItsUsers)
{
    HWND room = EnterPlaying("crowd-65600");
    ASSERT_NE(room, nullptr);
    ASSERT_GE(ExpectListed(room, std::min(65601, kMaxRoomUsers)).nRows, std::min(65601, kMaxRoomUsers));

    // A table whose chairs the crowd filled; the server puts him on one.
    ASSERT_EQ(peer_.Command("at room:1 room status " + std::to_string(kLocalUserId) + " 59 0 2"), "ok");
    const tagCrowdWatch started =
        Watch(room, "seated", [&](int) { return GameCount("recv 4/1 ") >= 1; }, 60000, 60000);
    EXPECT_NE(started.dwListedMs, 0u) << ReadAll(gameLog_);
    EXPECT_EQ(started.nUnanswered, 0) << "slowest answer " << started.dwSlowestMs << " ms while the game started";
    EXPECT_GE(GameCount("recv 3/1 "), 1) << ReadAll(gameLog_);
    EXPECT_NE(ReadAll(gameLog_).find(" user=" + std::to_string(kLocalUserId) + " table=59 chair=0 "), std::string::npos)
        << ReadAll(gameLog_);
    EXPECT_TRUE(ChatGetsThrough(room, kCrowdUserId, "after-seat"));
    CloseAndExit(room);
    EXPECT_TRUE(WaitFor([&] { return FindWindowA(kGameClass, nullptr) == nullptr; }, 10000));
}

// 50,000 users with their records whole, one to a packet, coming into the
// shown room: the list fills while the frame is never hung, and closing the
// room lets all of them go while it still answers. They come once the logon
// ended, as in a room that fills while the user is in it: sent before it, on
// a machine slow enough they kept the logon going past the status window's
// 30 s, whose cancel closed the room half full.
TEST_F(RoomCrowd, FiftyThousandUsersOneAPacketComeAndGoWhileTheLobbyAnswers)
{
    HWND room = EnterPlaying("crowd-single");
    ASSERT_NE(room, nullptr);
    ExpectListed(room, 50001);
    EXPECT_TRUE(ChatGetsThrough(room, kCrowdUserId, "after-crowd"));
    CloseAndExit(room);
}

}  // namespace

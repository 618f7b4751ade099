// gamehub.exe's game client end to end: the room seats its user through the
// peer, starts the stand-in game (tools/demogames) and talks to it, while the
// game plays the scenario the lobby's environment names (HUB_DEMO_GAME_SCENARIO,
// inherited by the game) and writes every message to its log
// (HUB_DEMO_GAME_LOG). The game's lifecycle (killed, closed, ignoring the
// close, closing inside it, hung, announcing from the wrong window, a seat
// change while it runs, a refused program) and the room server's
// misbehaviours as one table, each seen by the user, the peer and the game.
#include "RoomEndToEndFixture.h"
#include "WindowMessages.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

using namespace room_e2e;

constexpr DWORD kLocalUserId = 10001;  // player1
constexpr WORD kFreeTable = 30;        // the demo users fill the first tables only
constexpr WORD kPlayingTable = 0;      // playing in the demo, its chairs taken
constexpr const char* kGameClass = "TaloriaDemoGame";
constexpr int kUnchecked = -1;
constexpr DWORD kDemoUserId = 10003;   // in the demo's room
constexpr DWORD kCrowdUserId = 1000001;  // in the rooms of the generator's users
constexpr const char* kReconnectText = "由于网络问题，您已经与服务器断开连接，是否要进行重新连接？";

class RoomGameLifecycle : public RoomEndToEnd {
protected:
    void SetUp() override
    {
        RoomEndToEnd::SetUp();
        if (lobby_ != nullptr) gameLog_ = lobby_->File("demo game.log");
    }
    void TearDown() override
    {
        // A game the room left behind would keep the folder.
        if (HWND game = FindWindowA(kGameClass, nullptr)) EndProcessOf(game);
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", nullptr);
        SetEnvironmentVariableA("HUB_DEMO_GAME_SCENARIO", nullptr);
        RoomEndToEnd::TearDown();
    }

    // The lobby, whose games play scenario (none: as a game should), logged
    // on and in the newcomers' room with its tab; null when any step fails.
    HWND StartInRoom(const char* scenario)
    {
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", gameLog_.c_str());
        SetEnvironmentVariableA("HUB_DEMO_GAME_SCENARIO", scenario);
        if (StartLoggedOn() == nullptr) return nullptr;
        return EnterShown();
    }
    HWND EnterShown()
    {
        HWND room = EnterNewcomerRoom();
        return room != nullptr && WaitShown(room) ? room : nullptr;
    }

    std::vector<std::string> GameLines() const
    {
        std::vector<std::string> lines;
        std::ifstream file(gameLog_, std::ios::binary);
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    // The game's log lines that start with head.
    std::vector<std::string> GameLines(const std::string& head) const
    {
        std::vector<std::string> found;
        for (const std::string& line : GameLines())
            if (line.rfind(head, 0) == 0) found.push_back(line);
        return found;
    }
    int GameCount(const std::string& head) const { return int(GameLines(head).size()); }
    bool WaitGame(const std::string& head, int count, DWORD timeoutMs = 90000) const
    {
        return WaitFor([&] { return GameCount(head) >= count; }, timeoutMs);
    }
    std::string GameLog() const
    {
        std::string all;
        for (const std::string& line : GameLines()) all += line + "\n";
        return all;
    }

    // What the peer's play kept of the room's packets (main, sub): the lines
    // RoomPlay.h writes.
    std::vector<std::string> Seen(int main, int sub)
    {
        std::vector<std::string> found;
        const int count = Number(peer_.Command("room seen count"), 1);
        for (int i = 0; i < count; ++i) {
            const std::string reply = peer_.Command("room seen " + std::to_string(i));
            const std::vector<std::string> words = Words(reply);
            if (words.size() < 5 || std::atoi(words[2].c_str()) != main || std::atoi(words[3].c_str()) != sub) continue;
            found.push_back(reply.substr(reply.find(words[4], reply.find(words[3]) + words[3].size())));
        }
        return found;
    }
    // Every packet the play kept, as "MAIN/SUB".
    std::vector<std::string> SeenCommands()
    {
        std::vector<std::string> found;
        const int count = Number(peer_.Command("room seen count"), 1);
        for (int i = 0; i < count; ++i) {
            const std::vector<std::string> words = Words(peer_.Command("room seen " + std::to_string(i)));
            if (words.size() >= 4) found.push_back(words[2] + "/" + words[3]);
        }
        return found;
    }
    bool WaitSeen(int main, int sub, std::size_t count, DWORD timeoutMs = 15000)
    {
        return WaitFor([&] { return Seen(main, sub).size() >= count; }, timeoutMs);
    }

    // A left click on a chair of the grid, as the grid hands it to the room.
    static void ClickChair(HWND room, WORD table, WORD chair)
    {
        PostMessageA(room, WM_ROOM_CHAIR_CLICK, table, chair);
    }
    // On an empty chair: 2/1 at the peer, whose 2/101 seats the local user;
    // the game started and told everything (4/1, the count-th time).
    bool SitAndWaitGame(HWND room, WORD table, WORD chair, int allSent)
    {
        const std::size_t sits = Seen(2, 1).size();
        ClickChair(room, table, chair);
        return WaitSeen(2, 1, sits + 1) && WaitGame("recv 4/1 ", allSent);
    }

    static DWORD ProcessOf(HWND window)
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return process;
    }
    static void EndProcessOf(HWND window)
    {
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, ProcessOf(window))) {
            TerminateProcess(process, 7);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    // The game's process, to wait for its end.
    static HANDLE OpenGame(HWND game)
    {
        return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, ProcessOf(game));
    }

    int RoomUsers(HWND room) { return int(SendMessageA(GetDlgItem(room, IDC_ROOM_USER_LIST), LVM_GETITEMCOUNT, 0, 0)); }
    bool ChatShows(HWND room, const std::string& line)
    {
        // Past the notices of hundreds of users coming and going.
        constexpr std::size_t kWholeView = 1 << 20;
        return RemoteRichText(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE), kWholeView).find(line) !=
               std::string::npos;
    }
    // A chat line of a user in the room shows: what the server sent before
    // it was taken, and the room still works.
    bool ChatGetsThrough(HWND room, DWORD sender, const std::string& line, DWORD timeoutMs = 10000)
    {
        return peer_.Command("at room:1 room chat " + std::to_string(sender) + " 0 " + line) == "ok" &&
               WaitFor([&] { return Answers() && ChatShows(room, line); }, timeoutMs);
    }

    // The lobby's shown top-level windows.
    struct tagShownSearch {
        DWORD process;
        std::vector<HWND> found;
    };
    static BOOL CALLBACK KeepShown(HWND window, LPARAM data)
    {
        auto* search = reinterpret_cast<tagShownSearch*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == search->process && IsWindowVisible(window)) search->found.push_back(window);
        return TRUE;
    }
    std::vector<HWND> ShownWindows()
    {
        tagShownSearch search{lobby_->Id(), {}};
        EnumWindows(KeepShown, LPARAM(&search));
        return search.found;
    }
    int ShownBoxes()
    {
        const std::vector<HWND> shown = ShownWindows();
        return int(std::count_if(shown.begin(), shown.end(), IsShownMessageBox));
    }
    // A shown dialog holding the control.
    HWND ShownDialogWith(int control)
    {
        for (HWND window : ShownWindows())
            if (GetDlgItem(window, control) != nullptr && GetDlgItem(window, 0xFFFF) == nullptr) return window;
        return nullptr;
    }
    // The programs the lobby started that still run.
    std::vector<std::string> LobbyChildren()
    {
        std::vector<std::string> children;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
            if (entry.th32ParentProcessID == lobby_->Id()) children.push_back(entry.szExeFile);
        CloseHandle(snapshot);
        return children;
    }

    // The room gone from its tab, a box still showing answered first (No to
    // the reconnect question).
    void CloseRoom(HWND room)
    {
        HWND box = nullptr;
        const std::string text = BoxText(&box);
        if (!text.empty()) PostMessageA(box, WM_COMMAND, text == kReconnectText ? IDNO : IDOK, 0);
        if (IsWindow(room)) PostMessageA(frame_, WM_COMMAND, MAKEWPARAM(kRoomTabFirst, kTabNotifyClose), 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 10000));
    }

    // The lobby logged on with a list whose 欢乐豆场 names a refused
    // program: the game tree does not enter it; switched to from 新手场 it
    // has no tables and offers a download, itself refused. Nothing starts.
    void EnterRefusedRoomBothWays()
    {
        ASSERT_TRUE(CopyFileA(RECORDING_DOWNLOAD, lobby_->File("download.dll").c_str(), FALSE));
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", gameLog_.c_str());
        ASSERT_NE(StartLoggedOn(), nullptr);
        ASSERT_TRUE(plazaTree_ != nullptr && DoubleClick(*plazaTree_, "欢乐豆场"));
        HWND box = nullptr;
        EXPECT_EQ(WaitBox(&box), "游戏尚未安装");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return BoxText().empty(); }, 5000));
        EXPECT_EQ(RoomWindowOf(frame_), nullptr);
        EXPECT_EQ(Number(peer_.Command("room count"), 1), 0);
        if (HWND entered = RoomWindowOf(frame_)) CloseRoom(entered);

        HWND room = EnterShown();
        ASSERT_NE(room, nullptr);
        CRemoteTree compact(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_SERVER_TREE));
        ASSERT_TRUE(DoubleClick(compact, "欢乐豆场"));
        EXPECT_EQ(WaitBox(&box), "游戏房间资源加载失败，重新下载安装可能会解决问题，是否立即下载？");
        EXPECT_EQ(Number(peer_.Command("room count"), 1), 2);
        PostMessageA(box, WM_COMMAND, IDYES, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 10000));
        if (IsWindow(room)) CloseRoom(room);
        EXPECT_EQ(ReadAll(lobby_->File("download.dll.record")).find("download "), std::string::npos)
            << ReadAll(lobby_->File("download.dll.record"));
        EXPECT_EQ(FindWindowA(kGameClass, nullptr), nullptr);
        EXPECT_EQ(GetFileAttributesA(gameLog_.c_str()), INVALID_FILE_ATTRIBUTES) << GameLog();
        EXPECT_EQ(LobbyChildren(), std::vector<std::string>{});
    }

    std::string gameLog_;
};

// One lobby whose game behaves: killed, it comes back; a seat change while it
// runs brings it to the front with the data sent again; closing it asks the
// server to stand up, or, while playing, to leave the game.
TEST_F(RoomGameLifecycle, TheGameComesBackWhenKilledAndClosesAsItsUserPlays)
{
    HWND room = StartInRoom(nullptr);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(SitAndWaitGame(room, kFreeTable, 0, 1)) << GameLog();
    EXPECT_EQ(GameCount("start "), 1);
    HWND game = FindWindowA(kGameClass, nullptr);
    ASSERT_NE(game, nullptr);

    // Killed: timer 1 finds the window gone and starts the game again,
    // which is told everything once more.
    EndProcessOf(game);
    EXPECT_TRUE(WaitGame("start ", 2));
    ASSERT_TRUE(WaitGame("recv 4/1 ", 2)) << GameLog();
    std::vector<std::string> data = GameLines("recv 2/1 ");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_NE(data[1].find(" table=30 chair=0 "), std::string::npos) << data[1];
    game = FindWindowA(kGameClass, nullptr);
    ASSERT_NE(game, nullptr);

    // Watching a playing table while the game runs: the same process, its
    // window restored and in front, told the new seat.
    ShowWindow(game, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(game) != FALSE; }, 5000));
    ClickChair(room, kPlayingTable, 0);
    ASSERT_TRUE(WaitSeen(2, 2, 1));
    ASSERT_TRUE(WaitGame("recv 4/1 ", 3)) << GameLog();
    EXPECT_EQ(GameCount("start "), 2);
    EXPECT_EQ(FindWindowA(kGameClass, nullptr), game);
    EXPECT_FALSE(IsIconic(game));
    EXPECT_TRUE(IsWindowVisible(game));
    EXPECT_EQ(GetForegroundWindow(), game);
    data = GameLines("recv 2/1 ");
    ASSERT_EQ(data.size(), 3u);
    EXPECT_NE(data[2].find(" table=0 chair=0 "), std::string::npos) << data[2];

    // Closed while watching: 0/3, and the room asks to stand up.
    HANDLE process = OpenGame(game);
    PostMessageA(game, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitSeen(2, 3, 1));
    EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    CloseHandle(process);
    EXPECT_EQ(GameLines("send 0/3 "), std::vector<std::string>{"send 0/3 size=0 answer=1"});
    EXPECT_TRUE(Seen(2, 4).empty());

    // Seated again and playing (the server says so): closed, it leaves the
    // game instead.
    ASSERT_TRUE(SitAndWaitGame(room, kFreeTable, 1, 4)) << GameLog();
    EXPECT_EQ(GameCount("start "), 3);
    ASSERT_EQ(peer_.Command("at room:1 room status 10001 30 1 5"), "ok");
    const std::string playing = "recv 3/2 size=7 user=" + std::to_string(kLocalUserId) + " status=5";
    ASSERT_TRUE(WaitGame(playing, 1)) << GameLog();
    game = FindWindowA(kGameClass, nullptr);
    ASSERT_NE(game, nullptr);
    PostMessageA(game, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitSeen(2, 4, 1));
    EXPECT_EQ(Seen(2, 3).size(), 1u);
    CloseRoom(room);
}

// A seat reset stops a game that ignores its close without waiting for it:
// the reset's notice shows while the game still runs. The next seat, sent
// at once behind the reset, starts the next game only once the first has
// gone (ended by the lobby after its grace): never two at once. Closing the
// room ends the second the same way, the lobby running on.
TEST_F(RoomGameLifecycle, ASeatResetStopsTheGameWithoutWaitingAndTheNextWaitsForItToGo)
{
    HWND room = StartInRoom("ignore-close");
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(SitAndWaitGame(room, kFreeTable, 0, 1)) << GameLog();
    HWND game = FindWindowA(kGameClass, nullptr);
    ASSERT_NE(game, nullptr);
    HANDLE first = OpenGame(game);
    ASSERT_NE(first, nullptr);

    ASSERT_EQ(peer_.Command("at room:1 send 2 103 hex:" + Hex("reset-by-peer")), "ok");
    ASSERT_EQ(peer_.Command("at room:1 room status " + std::to_string(kLocalUserId) + " 30 1 2"), "ok");
    HWND box = nullptr;
    EXPECT_EQ(WaitBox(&box), "reset-by-peer");
    EXPECT_EQ(WaitForSingleObject(first, 0), DWORD(WAIT_TIMEOUT)) << "the reset waited for the game";
    std::size_t most = 0;
    const auto games = [&] {
        const std::vector<std::string> children = LobbyChildren();
        most = std::max<std::size_t>(most, std::count(children.begin(), children.end(), std::string("DemoCards.exe")));
        return GameCount("start ") >= 2;
    };
    EXPECT_TRUE(WaitFor(games, 60000)) << GameLog();
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(WaitForSingleObject(first, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(GameCount("close ignored"), 1) << GameLog();
    EXPECT_EQ(GameCount("exit"), 0) << GameLog();
    CloseHandle(first);
    if (box != nullptr && IsWindow(box)) PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitGame("recv 4/1 ", 2)) << GameLog();
    std::vector<std::string> data = GameLines("recv 2/1 ");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_NE(data[1].find(" table=30 chair=1 "), std::string::npos) << data[1];

    game = FindWindowA(kGameClass, nullptr);
    HANDLE second = OpenGame(game);
    ASSERT_NE(second, nullptr);
    CloseRoom(room);
    EXPECT_EQ(WaitForSingleObject(second, 10000), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(GameCount("close ignored"), 2) << GameLog();
    EXPECT_TRUE(Answers());
    CloseHandle(second);
}

// The logon's end is taken once a logon: a second 1/103 neither sends the
// user rule again nor starts or feeds the running game again.
TEST_F(RoomGameLifecycle, ASecondLogonFinishChangesNothing)
{
    HWND room = StartInRoom(nullptr);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(SitAndWaitGame(room, kFreeTable, 0, 1)) << GameLog();
    ASSERT_EQ(peer_.Command("at room:1 send 1 103 -"), "ok");
    EXPECT_TRUE(ChatGetsThrough(room, kDemoUserId, "after-second-finish"));
    EXPECT_EQ(Seen(2, 202).size(), 1u);
    EXPECT_EQ(GameCount("start "), 1) << GameLog();
    EXPECT_EQ(GameCount("recv 2/1 "), 1) << GameLog();
    EXPECT_EQ(GameCount("recv 4/1 "), 1) << GameLog();
    CloseRoom(room);
}

// The stop when the game does not play along, and an announcement from the
// wrong window; each a lobby whose games play that scenario.
struct tagMisplay {
    const char* scenario;
    std::function<void(HWND room)> check;
};

TEST_F(RoomGameLifecycle, GamesThatDoNotPlayAlongAreEndedOrRefused)
{
    // Stand-up from the user's own chair, whose stop the game answers as
    // its scenario says.
    const auto standUp = [this](HWND room, HANDLE& process) {
        ASSERT_TRUE(SitAndWaitGame(room, kFreeTable, 0, 1)) << GameLog();
        HWND game = FindWindowA(kGameClass, nullptr);
        ASSERT_NE(game, nullptr);
        process = OpenGame(game);
        ClickChair(room, kFreeTable, 0);
        EXPECT_TRUE(WaitSeen(2, 3, 1));
        EXPECT_EQ(WaitForSingleObject(process, 15000), WAIT_OBJECT_0) << GameLog();
    };
    // Announced from a window that is not the game's own top-level one: no
    // data goes to the game, and server packets for it wait.
    const auto refusedReady = [this](HWND room) {
        const std::size_t sits = Seen(2, 1).size();
        ClickChair(room, kFreeTable, 0);
        ASSERT_TRUE(WaitSeen(2, 1, sits + 1));
        ASSERT_TRUE(WaitGame("send 0/1 ", 1)) << GameLog();
        EXPECT_EQ(GameLines("send 0/1 ")[0], "send 0/1 size=0 answer=0");
        EXPECT_EQ(GameCount("recv "), 0) << GameLog();
        ASSERT_EQ(peer_.Command("at room:1 send 100 1 fill:8"), "ok");
        ASSERT_EQ(peer_.Command("at room:1 room chat 10002 0 packet-after"), "ok");
        EXPECT_TRUE(WaitFor([&] { return RemoteRichText(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE))
                                             .find("packet-after") != std::string::npos; }, 10000));
        EXPECT_EQ(GameCount("recv "), 0) << GameLog();
    };
    const tagMisplay cases[] = {
        {"ignore-close",
         [&](HWND room) {
             HANDLE process = nullptr;
             standUp(room, process);
             // Ended from outside after the room's wait: the game never
             // reached its own end.
             EXPECT_EQ(GameCount("close ignored"), 1) << GameLog();
             EXPECT_EQ(GameCount("exit"), 0) << GameLog();
             CloseHandle(process);
         }},
        {"close-inside",
         [&](HWND room) {
             HANDLE process = nullptr;
             standUp(room, process);
             // Its 0/3 inside the close was heard, and asked for nothing more.
             EXPECT_EQ(GameLines("send 0/3 "), std::vector<std::string>{"send 0/3 size=0 answer=1"}) << GameLog();
             EXPECT_EQ(GameCount("exit"), 1) << GameLog();
             EXPECT_EQ(Seen(2, 3).size(), 1u);
             EXPECT_TRUE(Seen(2, 4).empty());
             CloseHandle(process);
         }},
        {"hung",
         [&](HWND room) {
             ASSERT_TRUE(SitAndWaitGame(room, kFreeTable, 0, 1)) << GameLog();
             ASSERT_TRUE(WaitGame("hung", 1)) << GameLog();
             // A game packet for it, then a chat line: the line shows while
             // the game still hangs, so the room's send gave up, and the
             // lobby answers meanwhile.
             ASSERT_EQ(peer_.Command("at room:1 send 100 1 fill:8"), "ok");
             ASSERT_EQ(peer_.Command("at room:1 room chat 10002 0 while-hung"), "ok");
             DWORD_PTR answer = 0;
             EXPECT_NE(SendMessageTimeoutA(frame_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer), 0);
             EXPECT_TRUE(WaitFor([&] { return RemoteRichText(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE))
                                                  .find("while-hung") != std::string::npos; }, 60000));
             EXPECT_EQ(GameCount("awake"), 0) << GameLog();
             EXPECT_TRUE(WaitGame("awake", 1));
         }},
        {"child-ready", refusedReady},
        {"foreign-ready", refusedReady},
        {"malformed",
         [&](HWND room) {
             // Every message of a wrong form refused, none acted on.
             ASSERT_TRUE(SitAndWaitGame(room, kFreeTable, 0, 1)) << GameLog();
             ASSERT_TRUE(WaitGame("send 65535/65535 ", 1)) << GameLog();
             const std::vector<std::string> sends = GameLines("send ");
             ASSERT_EQ(sends.size(), 1u + 7u);  // 0/1 and the seven wrong ones
             EXPECT_EQ(sends[0], "send 0/1 size=0 answer=1");
             for (std::size_t i = 1; i < sends.size(); ++i)
                 EXPECT_NE(sends[i].find(" answer=0"), std::string::npos) << sends[i];
             // The peer saw the user rule and the chair's 2/1: nothing of
             // the game's.
             EXPECT_EQ(SeenCommands(), (std::vector<std::string>{"2/202", "2/1"}));
         }},
    };
    for (const tagMisplay& c : cases) {
        SCOPED_TRACE(c.scenario);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        HWND room = StartInRoom(c.scenario);
        ASSERT_NE(room, nullptr);
        c.check(room);
    }
}

// A room whose program is no plain program file in the lobby's folder is
// never entered from the game tree; switched to from a room of the same
// game, it has no tables (no game folder) and offers a download that is
// refused as well. Nothing is started either way.
TEST_F(RoomGameLifecycle, ARefusedProgramNameStartsNothing)
{
    ASSERT_EQ(peer_.Command("gamelist unsafe-room"), "ok");
    EnterRefusedRoomBothWays();
}

// The room server's misbehaviours through the whole lobby: (play → what the
// user sees, what the peer sees, what the game logs). One lobby enters the
// room again for each.
struct tagServerMisplay {
    const char* play;
    bool seat;            // a chair is clicked once the room shows
    const char* box;      // the box the user sees, or null
    int missing;          // users of the demo missing from the list; kUnchecked: not looked at
    bool peerSeesClose;   // the connection ends
    const char* gameSees; // a line the game's log has, or null for no game
    const char* gameNever;  // a line head the game's log never has, or null
};

TEST_F(RoomGameLifecycle, TheRoomServersMisbehavioursAsTheUserThePeerAndTheGameSeeThem)
{
    const tagServerMisplay cases[] = {
        // Users: a refused record adds nobody, the others come as sent.
        {"enter-short", false, nullptr, 1, false, nullptr, nullptr},
        {"enter-past", false, nullptr, 1, false, nullptr, nullptr},
        {"enter-others-first", false, nullptr, 1, false, nullptr, nullptr},
        {"enter-item-cut", false, nullptr, 0, false, nullptr, nullptr},
        {"status-unknown", false, nullptr, 0, false, nullptr, nullptr},
        {"status-chair-past", false, nullptr, 0, false, nullptr, nullptr},
        // Sizes the room refuses, and a seat reset before the local user:
        // the connection ends and the user is asked to reconnect.
        {"reset-first", false, kReconnectText, kUnchecked, true, nullptr, nullptr},
        {"score-short", false, kReconnectText, kUnchecked, true, nullptr, nullptr},
        {"update-short", false, kReconnectText, kUnchecked, true, nullptr, nullptr},
        {"chat-length", false, kReconnectText, kUnchecked, true, nullptr, nullptr},
        // Seats: a refusal is shown and starts no game; a relayed packet
        // above 4,080 bytes ends the connection and never reaches the game;
        // a flood before the game announced itself waits for it.
        {"refuse-seats", true, "服务器暂时不允许入座，请稍后再试！", 0, false, nullptr, nullptr},
        {"relay-4081", true, kReconnectText, kUnchecked, true, nullptr, "recv 1/2 size=4085 "},
        {"flood", true, nullptr, 0, false, "recv 4/1 ", nullptr},
    };
    SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", gameLog_.c_str());
    ASSERT_NE(StartLoggedOn(), nullptr);
    // The demo's own count of users, to compare with.
    HWND room = EnterShown();
    ASSERT_NE(room, nullptr);
    const int demoUsers = RoomUsers(room);
    ASSERT_GT(demoUsers, 2);
    CloseRoom(room);

    for (const tagServerMisplay& c : cases) {
        SCOPED_TRACE(c.play);
        DeleteFileA(gameLog_.c_str());
        ASSERT_EQ(peer_.Command("room reset"), "ok");
        ASSERT_EQ(peer_.Command(std::string("room play 1 ") + c.play), "ok");
        const int closesBefore = Number(peer_.Command("count closes"), 1);
        room = EnterNewcomerRoom();
        ASSERT_NE(room, nullptr);
        HWND box = nullptr;
        if (c.seat) {
            ASSERT_TRUE(WaitShown(room));
            ClickChair(room, kFreeTable, 0);
            EXPECT_TRUE(WaitSeen(2, 1, 1));
        }
        if (c.box != nullptr) {
            EXPECT_EQ(WaitBox(&box), c.box);
        } else {
            // What follows the logon is taken once a chat line of another
            // user (10003, who is in every play's room) after it shows.
            ASSERT_TRUE(WaitShown(room));
            const std::string line = std::string("after-") + c.play;
            ASSERT_EQ(peer_.Command("at room:1 room chat 10003 0 " + line), "ok");
            EXPECT_TRUE(WaitFor([&] { return RemoteRichText(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_CHAT_MESSAGE))
                                                 .find(line) != std::string::npos; }, 30000));
            EXPECT_EQ(BoxText(), "");
        }
        if (c.missing != kUnchecked) {
            EXPECT_EQ(RoomUsers(room), demoUsers - c.missing);
        }
        if (c.peerSeesClose)
            EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("count closes"), 1) > closesBefore; }, 10000));
        else
            EXPECT_EQ(Number(peer_.Command("count closes"), 1), closesBefore);
        if (c.gameSees != nullptr) {
            EXPECT_TRUE(WaitGame(c.gameSees, 1)) << GameLog();
        } else if (c.gameNever == nullptr) {
            EXPECT_EQ(GameCount("start "), 0) << GameLog();
        }
        if (c.gameNever != nullptr) {
            EXPECT_EQ(GameCount(c.gameNever), 0) << GameLog();
        }
        if (std::string(c.play) == "flood") {
            // 300 packets queued before the game announced itself, all
            // delivered after its 4/1.
            EXPECT_TRUE(WaitGame("recv 1/2 size=8 packet=100/1 payload=4", 300)) << GameCount("recv 1/2 ");
            const std::vector<std::string> lines = GameLines();
            const auto allSent = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.rfind("recv 4/1 ", 0) == 0;
            });
            EXPECT_EQ(std::count(allSent, lines.end(), "recv 1/2 size=8 packet=100/1 payload=4"), 300);
        }
        // Any game goes with the room.
        CloseRoom(room);
        EXPECT_TRUE(WaitFor([&] { return FindWindowA(kGameClass, nullptr) == nullptr; }, 10000));
    }
}

// Room servers that would hang or end the lobby, each in a lobby of its own:
// after each the lobby runs, answers within 5 s, and ends through its exit
// window; the room still works, or closed with what it showed.
struct tagHostileServer {
    const char* name;
    std::function<void()> run;  // from the lobby's start to its room's end
};

TEST_F(RoomGameLifecycle, HostileRoomServersLeaveTheLobbyAnsweringAndExiting)
{
    // The lobby's own program named as the client; all a game would need
    // to start ready: its table files in a folder of its name and, for the
    // files a game may replace, a program of the list's version (the demo
    // game, which logs its start).
    const auto ownProgram = [this](const std::string& program) {
        return [this, program] {
            ASSERT_EQ(peer_.Command("gamelist own-" + program), "ok");
            std::error_code failed;
            std::filesystem::copy(lobby_->File("DemoCards"), lobby_->File(program), std::filesystem::copy_options::recursive,
                                  failed);
            ASSERT_FALSE(failed) << failed.message();
            if (program != "gamehub") {
                ASSERT_TRUE(CopyFileA(lobby_->File("DemoCards.exe").c_str(), lobby_->File(program + ".exe").c_str(), FALSE));
            }
            EnterRefusedRoomBothWays();
        };
    };
    const tagHostileServer cases[] = {
        {"kick inside the password box",
         [&] {
             ASSERT_EQ(peer_.Command("room rows 1 tables locked=30"), "ok");
             HWND room = StartInRoom(nullptr);
             ASSERT_NE(room, nullptr);
             ClickChair(room, kFreeTable, 0);
             HWND cypher = nullptr;
             ASSERT_TRUE(WaitFor([&] { return (cypher = ShownDialogWith(IDC_CYPHER_PASSWORD)) != nullptr; }, 10000))
                 << ShownWindowsOf(lobby_->Id());
             SendMessageA(GetDlgItem(cypher, IDC_CYPHER_PASSWORD), WM_SETTEXT, 0, LPARAM("abc123"));
             // The kick ends the connection while the box is open; then OK.
             const int closes = Number(peer_.Command("count closes"), 1);
             ASSERT_EQ(peer_.Command("at room:1 room system closeroom 你已被请出房间"), "ok");
             EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("count closes"), 1) > closes; }, 10000));
             if (IsWindow(cypher)) PostMessageA(cypher, WM_COMMAND, IDOK, 0);
             ASSERT_TRUE(Answers());
             EXPECT_TRUE(WaitFor([&] { return !IsWindow(room) && !IsWindow(cypher); }, 10000));
             EXPECT_EQ(RoomWindowOf(frame_), nullptr);
             EXPECT_EQ(BoxText(), "");
             EXPECT_TRUE(Seen(2, 1).empty());
         }},
        {"invitation flood",
         [&] {
             ASSERT_EQ(peer_.Command("room play 1 invite-flood"), "ok");
             HWND room = StartInRoom(nullptr);
             ASSERT_NE(room, nullptr);
             int most = 0;
             const auto boxShows = [&](HWND& box) {
                 most = std::max(most, ShownBoxes());
                 return !BoxText(&box).empty();
             };
             HWND box = nullptr;
             ASSERT_TRUE(WaitFor([&] { return boxShows(box); }, 15000));
             EXPECT_NE(BoxText().find("玩家邀请你加入"), std::string::npos) << BoxText();
             // The whole flood taken, one box open all the while.
             EXPECT_TRUE(ChatGetsThrough(room, kDemoUserId, "after-flood", 30000));
             int answered = 0;
             while (answered < 20 && WaitFor([&] { return boxShows(box); }, 2000)) {
                 PostMessageA(box, WM_COMMAND, IDNO, 0);
                 ++answered;
                 EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000));
             }
             EXPECT_EQ(most, 1);
             EXPECT_EQ(answered, 1);
             EXPECT_TRUE(Seen(2, 1).empty());
             ASSERT_TRUE(Answers());
             CloseRoom(room);
         }},
        {"tables times chairs",
         [&] {
             ASSERT_EQ(peer_.Command("room play 1 tables-chairs"), "ok");
             HWND room = StartInRoom(nullptr);
             ASSERT_NE(room, nullptr);
             // 201 came, each at a table of his own, and 200 left: the
             // local user and the first are the list's.
             int users = -1;
             EXPECT_TRUE(WaitFor([&] { return !Answers() || (users = RoomUsers(room)) == 2; }, 30000));
             ASSERT_TRUE(Answers());
             EXPECT_EQ(users, 2);
             EXPECT_TRUE(ChatGetsThrough(room, kCrowdUserId, "after-tables"));
             CloseRoom(room);
         }},
        {"the lobby's own gamehub.exe as the client", ownProgram("gamehub")},
        {"its update.exe", ownProgram("update")},
        {"its uninstall.exe", ownProgram("uninstall")},
    };
    for (const tagHostileServer& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        const DWORD start = GetTickCount();
        c.run();
        EXPECT_EQ(lobby_->WaitExit(0), STILL_ACTIVE);
        const bool answers = Answers();
        EXPECT_TRUE(answers);
        if (answers) {
            EXPECT_TRUE(ExitThroughExitWindow()) << ShownWindowsOf(lobby_->Id());
        }
        std::printf("%s: %lu ms\n", c.name, static_cast<unsigned long>(GetTickCount() - start));
    }
}

}  // namespace

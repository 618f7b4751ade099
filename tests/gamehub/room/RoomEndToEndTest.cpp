// gamehub.exe in a room of the platform peer: logged on against the demo
// list, a double click on a demo room in the game tree opens the room view,
// which connects to that room's own server, logs on and shows what the room
// server sends; its status steps, misbehaviours, reconnection, failures,
// table downloads, switches and the relay.
#include "RoomEndToEndFixture.h"

namespace {

using namespace room_e2e;

TEST_F(RoomEndToEnd, ADemoRoomLogsOnShowsWhatItsServerSendsAndClosesFromItsTab)
{
    ASSERT_NE(StartLoggedOn(), nullptr);
    const DWORD entered = DWORD(time(nullptr));
    const std::string logBefore = ReadAll(FailureLogPath());
    ASSERT_EQ(peer_.Command("room halt finish silent"), "ok");
    HWND room = EnterNewcomerRoom();
    ASSERT_NE(room, nullptr);
    // Hidden until the logon has finished and the frame gave it its tab.
    ASSERT_TRUE(WaitFor([&] { return StatusText() == "正在下载用户列表..."; }, 60000));
    EXPECT_FALSE(IsWindowVisible(room));
    ASSERT_EQ(peer_.Command("room halt none"), "ok");
    ASSERT_EQ(peer_.Command("at room:1 send 1 103 -"), "ok");
    ASSERT_TRUE(WaitShown(room)) << ShownWindowsOf(lobby_->Id());

    // The room logon: 74 bytes, the city flag widened, the user, his name
    // for rooms and the login's token (the peer checked both).
    const std::vector<std::string> request = Words(peer_.Command("room request 0"));
    ASSERT_GE(request.size(), 8u);
    EXPECT_EQ(request[3], "valid");
    EXPECT_EQ(request[5], "10001");
    EXPECT_EQ(request[6], Hex("player1"));
    const std::vector<std::string> logons = PacketsSeen(1, 2);
    ASSERT_EQ(logons.size(), 1u);
    EXPECT_EQ(logons[0].size(), 74u * 2);
    EXPECT_EQ(logons[0].substr(8, 8), "11270000");  // user id 10001
    EXPECT_EQ(logons[0].substr(16, 14), Hex("player1"));
    EXPECT_EQ(logons[0].substr(82, 64), request[7]);
    // The user rule after the logon: 42 bytes.
    EXPECT_TRUE(WaitFor([&] { return !PacketsSeen(2, 202).empty(); }, 30000));
    const std::vector<std::string> rules = PacketsSeen(2, 202);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].size(), 42u * 2);

    // The caption line's title, noted once in the failure log.
    EXPECT_TRUE(WaitFor([&] { return ReadAll(FailureLogPath()).find("斗地主>新手场#2262\n", logBefore.size()) != std::string::npos; },
                        5000));
    // The user list has the server's seven columns behind its four icon columns.
    HWND header = HWND(SendMessageA(GetDlgItem(room, IDC_ROOM_USER_LIST), LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4 + 7);
    // The compact tree: its games open, the room itself with image 5.
    CRemoteTree compact(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_SERVER_TREE));
    ASSERT_TRUE(compact.IsValid());
    const std::vector<tagRemoteNode> kinds = compact.ReadAll();
    ASSERT_FALSE(kinds.empty());
    for (const tagRemoteNode& kind : kinds) EXPECT_TRUE(kind.IsExpanded() || kind.children.empty()) << kind.text;
    tagRemoteNode own;
    ASSERT_TRUE(FindNode(kinds, "新手场", own));
    EXPECT_EQ(own.image, kOwnRoomImage);
    tagRemoteNode other;
    ASSERT_TRUE(FindNode(kinds, "欢乐豆场", other));
    EXPECT_NE(other.image, kOwnRoomImage);

    // A system line and a notice, read back from both chat views.
    EXPECT_EQ(peer_.Command("at room:1 room system info+notice 系统维护通知"), "ok");
    for (UINT view : {IDC_ROOM_CHAT_MESSAGE, IDC_ROOM_CHAT_MESSAGE2}) {
        std::string shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = RemoteRichText(lobby_->Handle(), GetDlgItem(room, int(view)));
            const std::size_t first = shown.find("系统维护通知");
            return first != std::string::npos && shown.find("系统维护通知", first + 1) != std::string::npos;
        }, 5000)) << view << ": " << shown;
    }

    // The block the game client would read exists while the room is open.
    const std::string block = OpenBlockName(inet_addr(std::getenv("HUB_PEER_HOST")), WORD(PeerPort("HUB_PEER_ROOM_1")), entered - 1);
    EXPECT_FALSE(block.empty());

    // The tab's close button: the room goes, the peer sees the close.
    const int closesBefore = Number(peer_.Command("count closes"), 1);
    PostMessageA(frame_, WM_COMMAND, MAKEWPARAM(kRoomTabFirst, kTabNotifyClose), 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("count closes"), 1) > closesBefore; }, 10000));
    if (!block.empty()) EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, block.c_str()), nullptr);
}

// The status window's texts, each while the room server is silent at the
// next step; Escape in it ends the room, which never got a tab.
TEST_F(RoomEndToEnd, TheStatusWindowShowsEachStepAndEscapeEndsTheRoomWithoutATab)
{
    ASSERT_NE(StartLoggedOn(), nullptr);
    const struct {
        const char* halt;
        const char* text;
    } steps[] = {
        {"success", "正在验证用户登录信息..."},
        {"config", "正在下载服务信息..."},
        {"kinds", "正在下载用户列表..."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.halt);
        ASSERT_EQ(peer_.Command(std::string("room halt ") + step.halt + " silent"), "ok");
        HWND room = EnterNewcomerRoom();
        ASSERT_NE(room, nullptr);
        std::string text;
        EXPECT_TRUE(WaitFor([&] { return (text = StatusText()) == step.text; }, 30000)) << text;
        HWND status = StatusWindowOf(lobby_->Id());
        ASSERT_NE(status, nullptr);
        PostMessageA(status, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 10000));
        EXPECT_TRUE(StatusText().empty());
    }
}

struct tagMisbehaviour {
    const char* name;
    const char* before;  // a row before the room is entered, or null
    const char* during;  // a row on the room's connection once it is in its tab, or null
    const char* box;     // the box the user sees (answered with its first button), or null
    bool tab;            // the room has (or keeps) its tab
    bool peerSeesClose;  // the connection ends
};

TEST_F(RoomEndToEnd, MisbehavioursEndAsTheRoomSays)
{
    const tagMisbehaviour cases[] = {
        {"logon error with text", "room answer error 5 禁止进入", nullptr, "禁止进入", false, true},
        {"logon error without NUL", "room answer error-open 5 禁止进入", nullptr, "禁止进入", false, true},
        {"logon error of 4 bytes", "room answer error 5", nullptr, nullptr, false, true},
        {"another known room", "room answer other 101 2", nullptr,
         "抱歉，您正在豆子游戏[欢乐豆场]房间无法进入此房间！", false, true},
        {"another unknown room", "room answer other 7 9999", nullptr, "抱歉，您还在其他豆子房间无法进入此房间！",
         false, true},
        {"system line, link closed", nullptr, "room system closelink+info 服务器维护", nullptr, true, true},
        {"table info of 7 bytes", nullptr, "room refused 4 100", "由于网络问题，您已经与服务器断开连接，是否要进行重新连接？",
         true, true},
        {"manager notice sub 3", nullptr, "room refused 5 3", "由于网络问题，您已经与服务器断开连接，是否要进行重新连接？",
         true, true},
        {"match outside a match room", nullptr, "room match 101",
         "由于网络问题，您已经与服务器断开连接，是否要进行重新连接？", true, true},
        {"unknown mains and subs", nullptr, "room unknown", nullptr, true, false},
    };
    ASSERT_NE(StartLoggedOn(), nullptr);
    for (const tagMisbehaviour& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(peer_.Command("room reset"), "ok");
        if (c.before != nullptr) {
            ASSERT_EQ(peer_.Command(c.before), "ok");
        }
        const int closesBefore = Number(peer_.Command("count closes"), 1);
        // A room refused without a box may come and go between two looks at
        // the frame: its logon request says that it came.
        ASSERT_TRUE(plazaTree_ != nullptr && DoubleClick(*plazaTree_, "新手场"));
        HWND room = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            return (room = RoomWindowOf(frame_)) != nullptr || Number(peer_.Command("room count"), 1) > 0;
        }, 15000));
        if (room == nullptr) room = RoomWindowOf(frame_);
        ASSERT_TRUE(room != nullptr || (c.box == nullptr && !c.tab));
        if (c.during != nullptr) {
            ASSERT_TRUE(WaitShown(room));
            ASSERT_EQ(peer_.Command(std::string("at room:1 ") + c.during).substr(0, 2), "ok");
        }
        HWND box = nullptr;
        if (c.box != nullptr) {
            EXPECT_EQ(WaitBox(&box), c.box);
        } else {
            Sleep(1500);
            EXPECT_EQ(BoxText(), "");
        }
        if (c.peerSeesClose)
            EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("count closes"), 1) > closesBefore; }, 10000));
        else
            EXPECT_EQ(Number(peer_.Command("count closes"), 1), closesBefore);
        EXPECT_EQ(IsWindow(room) != FALSE && IsWindowVisible(room) != FALSE, c.tab);
        // The user's answer: OK, or No to the reconnect question; the room
        // then goes.
        if (box != nullptr) PostMessageA(box, WM_COMMAND, c.tab ? IDNO : IDOK, 0);
        if (IsWindow(room)) PostMessageA(frame_, WM_COMMAND, MAKEWPARAM(kRoomTabFirst, kTabNotifyClose), 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 10000));
    }
}

// A connection lost in the tab: Yes reconnects in the same tab with a new
// logon, the compact tree filled once again.
TEST_F(RoomEndToEnd, ALostConnectionReconnectsInTheSameTab)
{
    ASSERT_NE(StartLoggedOn(), nullptr);
    HWND room = EnterNewcomerRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(WaitShown(room));
    CRemoteTree compact(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_SERVER_TREE));
    const int nodes = compact.Count();
    ASSERT_GT(nodes, 0);
    ASSERT_EQ(peer_.Command("at room:1 close"), "ok");
    HWND box = nullptr;
    EXPECT_EQ(WaitBox(&box), "由于网络问题，您已经与服务器断开连接，是否要进行重新连接？");
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("room count"), 1) == 2; }, 15000));
    EXPECT_TRUE(WaitFor([&] { return compact.Count() == nodes; }, 10000)) << compact.Count() << " of " << nodes;
    EXPECT_TRUE(WaitShown(room)) << "frame shown " << IsWindowVisible(frame_) << " room style " << std::hex
                                 << GetWindowLongA(room, GWL_STYLE);
    EXPECT_EQ(RoomWindowOf(frame_), room);
}

}  // namespace

namespace {

// What the lobby's failure log gained since before.
std::string LogSince(const std::string& before)
{
    std::string now = ReadAll(FailureLogPath());
    return now.size() > before.size() ? now.substr(before.size()) : std::string();
}

// The failures of a room's initialisation, each forced in the lobby's own
// folder: the frame refuses the room with its box, the log has the line.
TEST_F(RoomEndToEnd, InitialisationFailuresEndInTheFramesBoxWithTheirLines)
{
    const struct {
        const char* name;
        std::function<void(CLobbyFolder&)> damage;
        const char* line;
    } cases[] = {
        {"older rankTier.dll",
         [](CLobbyFolder& folder) { CopyFileA(OLDER_RANKTIER, folder.File("rankTier.dll").c_str(), FALSE); },
         "!m_RankTierManager.CreateInstance()#1893\n"},
        {"missing GameRank.XML", [](CLobbyFolder& folder) { DeleteFileA(folder.File("DemoCards\\GameRank.XML").c_str()); },
         "m_RankTierManager->LoadLevelFile(szLevelFile)==false#1982\n"},
        {"damaged GameRank.XML",
         [](CLobbyFolder& folder) { WriteAll(folder.File("DemoCards\\GameRank.XML"), "<GameRank><Ranks>"); },
         "m_RankTierManager->LoadLevelFile(szLevelFile)==false#1982\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        c.damage(*lobby_);
        ASSERT_NE(StartLoggedOn(), nullptr);
        const std::string before = ReadAll(FailureLogPath());
        ASSERT_TRUE(plazaTree_ != nullptr && DoubleClick(*plazaTree_, "新手场"));
        HWND box = nullptr;
        EXPECT_EQ(WaitBox(&box), "游戏房间创建失败");
        EXPECT_EQ(LogSince(before), c.line);
        EXPECT_EQ(RoomWindowOf(frame_), nullptr);
        EXPECT_EQ(Number(peer_.Command("room count"), 1), 0);
        if (box != nullptr) PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

// 3/100 for a game whose table files are missing: the download is offered,
// Yes hands the game to the download component, and the room closes.
TEST_F(RoomEndToEnd, MissingTableFilesOfferTheDownloadAndCloseTheRoom)
{
    ASSERT_TRUE(CopyFileA(RECORDING_DOWNLOAD, lobby_->File("download.dll").c_str(), FALSE));
    DeleteFileA(lobby_->File("DemoCards\\TableConfig.xml").c_str());
    ASSERT_NE(StartLoggedOn(), nullptr);
    HWND room = EnterNewcomerRoom();
    ASSERT_NE(room, nullptr);
    HWND box = nullptr;
    EXPECT_EQ(WaitBox(&box), "游戏房间资源加载失败，重新下载安装可能会解决问题，是否立即下载？");
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return ReadAll(lobby_->File("download.dll.record")).find("download DemoCards1.2.3.4.exe|") !=
                                     std::string::npos; }, 5000))
        << ReadAll(lobby_->File("download.dll.record"));
    EXPECT_FALSE(IsWindowVisible(room));
}

// The switch in the room's compact tree: its own room does nothing; another
// room of the game while the game client's window is in the shared block
// asks first and keeps everything on Cancel, else logs on there.
TEST_F(RoomEndToEnd, TheCompactTreeSwitchesToAnotherRoomOfTheGame)
{
    ASSERT_NE(StartLoggedOn(), nullptr);
    const DWORD entered = DWORD(time(nullptr));
    HWND room = EnterNewcomerRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(WaitShown(room));
    CRemoteTree compact(lobby_->Handle(), GetDlgItem(room, IDC_ROOM_SERVER_TREE));
    ASSERT_TRUE(DoubleClick(compact, "新手场"));
    Sleep(1000);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(Number(peer_.Command("room count"), 1), 1);

    // A game window written where the game client writes it.
    const std::string name =
        OpenBlockName(inet_addr(std::getenv("HUB_PEER_HOST")), WORD(PeerPort("HUB_PEER_ROOM_1")), entered - 1);
    ASSERT_FALSE(name.empty());
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str());
    ASSERT_NE(mapping, nullptr);
    BYTE* block = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kShareBlockSize));
    ASSERT_NE(block, nullptr);
    HWND game = CreateWindowExA(0, "STATIC", "game", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const DWORD gameWindow = DWORD(UINT_PTR(game));
    std::memcpy(block + kShareGameWindowAt, &gameWindow, 4);

    ASSERT_TRUE(DoubleClick(compact, "欢乐豆场"));
    HWND box = nullptr;
    EXPECT_EQ(WaitBox(&box), "您的游戏还没有关闭，切换房间会关闭游戏！确定是否要切换房间？");
    const int closesBefore = Number(peer_.Command("count closes"), 1);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    Sleep(1000);
    // Cancel: the same connection, no new logon.
    EXPECT_EQ(Number(peer_.Command("room count"), 1), 1);
    EXPECT_EQ(Number(peer_.Command("count closes"), 1), closesBefore);

    ASSERT_TRUE(DoubleClick(compact, "欢乐豆场"));
    EXPECT_EQ(WaitBox(&box), "您的游戏还没有关闭，切换房间会关闭游戏！确定是否要切换房间？");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("room count"), 1) == 2; }, 15000));
    const std::vector<std::string> second = Words(peer_.Command("room request 1"));
    ASSERT_GE(second.size(), 4u);
    EXPECT_EQ(second[2], "2");  // the room's server id
    EXPECT_EQ(second[3], "valid");
    EXPECT_TRUE(WaitShown(room));
    EXPECT_EQ(RoomWindowOf(frame_), room);
    UnmapViewOfFile(block);
    CloseHandle(mapping);
    DestroyWindow(game);
}

}  // namespace

namespace {

// The room's own port refusing: the connection goes through the peer's
// relay (socket.lua names it) and the room logs on as directly.
TEST_F(RoomEndToEnd, ARefusedRoomPortIsReachedThroughTheRelay)
{
    const std::string relayHost = "127.0.0.1";  // the relay listens on the loopback address
    WriteAll(lobby_->File("script\\socket.lua"), "function enumAgent()\n  return " +
                                                     std::to_string(PeerPort("HUB_PEER_RELAY")) + ", \"" + relayHost +
                                                     "\"\nend\n");
    ASSERT_EQ(peer_.Command("refuse room:1 on"), "ok");
    ASSERT_NE(StartLoggedOn(), nullptr);
    HWND room = EnterNewcomerRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(WaitShown(room)) << ShownWindowsOf(lobby_->Id());
    const std::vector<std::string> request = Words(peer_.Command("room request 0"));
    ASSERT_GE(request.size(), 4u);
    EXPECT_EQ(request[3], "valid");
    // The logon's connection among the peer's records of connections.
    std::vector<std::string> connection;
    for (int i = 0; i < 64; ++i) {
        std::vector<std::string> seen = Words(peer_.Command("connection " + std::to_string(i)));
        if (seen.empty() || seen[0] != "ok") break;
        if (seen.size() >= 4 && seen[1] == request[1]) connection = seen;
    }
    ASSERT_GE(connection.size(), 4u);
    EXPECT_EQ(connection[2], "room:1");
    EXPECT_EQ(connection[3], "relay");
    ASSERT_EQ(peer_.Command("refuse room:1 off"), "ok");
}

}  // namespace

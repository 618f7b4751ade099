// gamehub.exe logged on against the platform peer, its game tree read from
// outside (RemoteTree.h): the demo list's hall, games and rooms with their
// order, texts, images and expansion; a switch of account; and each named
// list of the peer (refusals, empty messages, orphans, second copies, a second
// account data, full and unsafe names, 10,000 rooms). The lobby runs from a
// copy of the staged install folder with the demo game clients beside it.
#include "LobbyProcess.h"
#include "PeerLobby.h"
#include "ListKind.h"
#include "ListServer.h"
#include "PeerControl.h"
#include "RemoteTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace lobby;

constexpr const char* kLoginClass = "7025LoginWnd";
constexpr const char* kLobbyClass = "TaloriaLobby";
constexpr const char* kExitTitle = "澄岚世界游戏大厅2013版";
constexpr UINT kSwitchAccount = 1119;
// Image numbers of the tree's image list; game logos are added behind them.
constexpr int kWebGame = 2, kNoModule = 4, kRoom = 5, kEmpty = 13, kLogo = -1;

struct tagExpectedRoom {
    const char* text;
    int image;
};

struct tagExpectedKind {
    const char* text;
    int image;          // kLogo: one of the games' logos
    bool expanded;      // flag bit 3
    const char* count;  // the online text drawn beside the name (flag bit 0, the mobile game), or null
    std::vector<tagExpectedRoom> rooms;
};

// The demo list as the tree shows it: games by sort id (星际棋, sent after
// 斗地主 with its sort id, before it), rooms by sort id with their counts
// (none for the room without server id and the text-only entry).
const std::vector<tagExpectedKind>& DemoTree()
{
    static const std::vector<tagExpectedKind> tree = {
        {"中国象棋", kEmpty, true, nullptr, {{"象棋大厅 (322)", kRoom}}},
        {"斗地主比赛", kLogo, true, "(410)", {{"话费争夺赛 (110)", kRoom}, {"每日斗地主赛 (300)", kRoom}}},
        {"星际棋", kLogo, false, nullptr, {{"星际一区 (95)", kRoom}}},
        {"斗地主", kLogo, true, "(1275)",
         {{"欢乐豆场 (640)", kRoom}, {"新手场 (512)", kRoom}, {"维护中", kRoom}, {"话费赛场 (116)", kRoom},
          {"更多房间敬请期待", kEmpty}}},
        {"二人麻将", kLogo, false, nullptr, {{"麻将一区 (500)", kRoom}, {"麻将锦标赛 (364)", kRoom}}},
        {"五子棋", kNoModule, false, "(0)", {}},
        {"手机斗地主", kRoom, false, "(12)", {}},
        {"我的资料", kWebGame, false, nullptr, {}},
        {"气球大作战", kWebGame, false, nullptr, {}},
    };
    return tree;
}

class PlazaEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        ASSERT_EQ(ResetPeer(peer_, {"reset", "conversation login", "login reset", "update reset", "version reset"}), "");
        ASSERT_TRUE(PrepareLobby());
    }
    void TearDown() override
    {
        tree_.reset();
        lobby_.reset();
        WSACleanup();
    }

    // A fresh copy of the install folder with the demo games beside the
    // lobby and the peer as its login server (a lobby still running from
    // the copy before is ended).
    bool PrepareLobby()
    {
        tree_.reset();
        lobby_.reset();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        lobby_ = DemoLobby(GAMEHUB_TEST_DIST, DEMO_GAMES, "plaza " + name.substr(0, 10),
                           {"DemoCards", "DemoChess", "DemoStars", "DemoMahjong"}, false);
        return lobby_ != nullptr;
    }

    // The lobby started with -n, its login window.
    HWND Start()
    {
        EXPECT_TRUE(lobby_->Start("-n"));
        HWND login = lobby_->WaitWindow(kLoginClass, kLobbyStepMs);
        EXPECT_NE(login, nullptr) << "exit " << lobby_->WaitExit(0);
        return login;
    }
    // Logs on with the list chosen; the frame once it shows (every list
    // packet came before the end of logon that shows it), with its tree.
    HWND LogOn(HWND login, const char* list, const char* account)
    {
        EXPECT_EQ(peer_.Command(std::string("gamelist ") + list), "ok");
        EXPECT_TRUE(TypeLogon(login, account));
        HWND frame = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (frame = ProcessWindow(lobby_->Id(), kLobbyClass, true)) != nullptr; }, 120000))
            << list << ": " << peer_.Command("login count");
        if (frame == nullptr) return nullptr;
        // The place choice asks at a first logon; its first button answers.
        if (HWND city = lobby_->WaitWindow("TaloriaCityDrift", 3000)) PostMessageA(city, WM_COMMAND, 1000, 0);
        BindTree(frame);
        return frame;
    }
    // Started and logged on as player1 with the list: the frame with its
    // tree; null when any of them is missing.
    HWND StartLoggedOn(const char* list, HWND* login = nullptr)
    {
        HWND window = Start();
        if (login != nullptr) *login = window;
        HWND frame = window != nullptr ? LogOn(window, list, "player1") : nullptr;
        return tree_ != nullptr && tree_->IsValid() ? frame : nullptr;
    }
    void BindTree(HWND frame)
    {
        HWND tree = FindGameTree(frame);
        EXPECT_NE(tree, nullptr) << "no game tree (1032) in the frame";
        tree_.reset();
        if (tree != nullptr) tree_ = std::make_unique<CRemoteTree>(lobby_->Handle(), tree);
    }
    // The exit window's switch of account: the login window again.
    void SwitchAccount(HWND frame, HWND login)
    {
        PostMessageA(frame, WM_CLOSE, 0, 0);
        HWND exit = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (exit = FindWindowA("#32770", kExitTitle)) != nullptr && IsWindowVisible(exit); },
                            10000));
        PostMessageA(exit, WM_COMMAND, kSwitchAccount, 0);
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(login) && !IsWindowVisible(frame); }, 10000));
    }

    std::vector<tagRemoteNode> Tree() const
    {
        return tree_ != nullptr ? tree_->ReadAll() : std::vector<tagRemoteNode>();
    }
    // The list item behind a node copied out of the lobby: the same compiler
    // lays it out alike on both sides; only its fields are read, never its
    // functions. The record, and a game's online text.
    template <class Item, class Record>
    bool ReadItem(const tagRemoteNode& node, enItemGenre genre, Record& record, std::string* display = nullptr) const
    {
        alignas(Item) unsigned char copy[sizeof(Item)];
        if (tree_ == nullptr || !tree_->ReadMemory(reinterpret_cast<const void*>(node.param), copy, sizeof(copy)))
            return false;
        auto* item = reinterpret_cast<Item*>(copy);
        if (item->GetItemGenre() != genre) return false;
        record = *item->GetItemRecord();
        if constexpr (std::is_same_v<Item, CListKind>) {
            if (display != nullptr) display->assign(item->GetDisplayBuffer(), strnlen(item->GetDisplayBuffer(), 32));
        }
        return true;
    }
    bool ReadKind(const tagRemoteNode& node, tagGameKindItem& record, std::string& display) const
    {
        return ReadItem<CListKind>(node, ItemGenre_Kind, record, &display);
    }

    // The hall (one root node, image 0), once the list has ended open and
    // with "在线玩家：N", N the sum of the games' counts; the games.
    std::vector<tagRemoteNode> ExpectHall(const std::vector<tagRemoteNode>& roots, bool listEnded = true)
    {
        EXPECT_EQ(roots.size(), 1u);
        if (roots.empty()) return {};
        const tagRemoteNode& hall = roots[0];
        EXPECT_EQ(hall.image, 0);
        EXPECT_EQ(hall.IsExpanded(), listEnded);
        long sum = 0;
        for (const tagRemoteNode& kind : hall.children) {
            tagGameKindItem record{};
            std::string display;
            EXPECT_TRUE(ReadKind(kind, record, display)) << kind.text;
            sum += long(record.dwOnLineCount);
        }
        EXPECT_EQ(hall.text, listEnded ? "在线玩家：" + std::to_string(sum) : std::string());
        return hall.children;
    }

    void ExpectTree(const std::vector<tagRemoteNode>& roots, const std::vector<tagExpectedKind>& expected)
    {
        std::vector<tagRemoteNode> kinds = ExpectHall(roots);
        ASSERT_EQ(kinds.size(), expected.size());
        std::vector<int> logos;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const tagRemoteNode& kind = kinds[i];
            const tagExpectedKind& want = expected[i];
            SCOPED_TRACE(want.text);
            EXPECT_EQ(kind.text, want.text);
            if (want.image == kLogo) {
                EXPECT_GT(kind.image, kEmpty);  // added behind the list's own images
                logos.push_back(kind.image);
            } else {
                EXPECT_EQ(kind.image, want.image);
            }
            EXPECT_EQ(kind.selectedImage, kind.image);
            EXPECT_EQ(kind.IsExpanded(), want.expanded);
            tagGameKindItem record{};
            std::string display;
            ASSERT_TRUE(ReadKind(kind, record, display));
            if (want.count != nullptr) {
                EXPECT_EQ(display, want.count);
            }
            ASSERT_EQ(kind.children.size(), want.rooms.size());
            for (std::size_t r = 0; r < want.rooms.size(); ++r) {
                EXPECT_EQ(kind.children[r].text, want.rooms[r].text);
                EXPECT_EQ(kind.children[r].image, want.rooms[r].image) << want.rooms[r].text;
            }
        }
        // Each game loaded its own logo.
        for (std::size_t i = 0; i < logos.size(); ++i)
            for (std::size_t j = i + 1; j < logos.size(); ++j) EXPECT_NE(logos[i], logos[j]);
    }

    CPeerControl peer_;
    std::unique_ptr<CLobbyFolder> lobby_;
    std::unique_ptr<CRemoteTree> tree_;
};

TEST_F(PlazaEndToEnd, TheDemoListFillsTheTreeInOrderWithLogosAndCounts)
{
    ASSERT_NE(StartLoggedOn("demo"), nullptr);
    ExpectTree(Tree(), DemoTree());
    EXPECT_EQ(tree_->Count(), 21);
}

// The friend list's session follows the logon: the switch writes the
// leaving account's marks back to its own lines (after the other logons').
TEST_F(PlazaEndToEnd, ASwitchOfAccountEmptiesTheTreeAndTheNextLogonFillsItOnce)
{
    const std::string relations = lobby_->File("relations.txt");
    {
        std::ofstream file(relations, std::ios::binary);
        file << "player1\t7\t1\t3\tfriend\r\nplayer2\t8\t2\t4\tfoe\r\n";
    }
    HWND login = nullptr;
    HWND frame = StartLoggedOn("demo", &login);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(tree_->Count(), 21);
    SwitchAccount(frame, login);
    EXPECT_EQ(tree_->Count(), 0);
    std::ifstream saved(relations, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
              "player2\t8\t2\t4\tfoe\r\nplayer1\t7\t1\t3\tfriend\r\n");
    ASSERT_EQ(LogOn(login, "demo", "player2"), frame);
    ExpectTree(Tree(), DemoTree());
    EXPECT_EQ(tree_->Count(), 21);
}

// The lists that bring the demo list with something the plaza skips: after
// each, the tree is the demo list's, one hall and nothing more. Each logs
// on to a lobby of its own.
TEST_F(PlazaEndToEnd, SkippedRecordsAndASecondAccountDataLeaveTheDemoTree)
{
    for (const char* list : {"empty", "orphans", "duplicates", "account-twice"}) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(PrepareLobby());
        ASSERT_NE(StartLoggedOn(list), nullptr);
        ExpectTree(Tree(), DemoTree());
        EXPECT_EQ(tree_->Count(), 21);
    }
}

TEST_F(PlazaEndToEnd, ARoomMessageOfNoWholeRecordIsRefusedAndTheLogonTimesOut)
{
    HWND login = Start();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(peer_.Command("gamelist badcount"), "ok");
    ASSERT_TRUE(TypeLogon(login, "player1"));
    // The refusal closes the connection; the rest of the list and the end of
    // logon are never read.
    ASSERT_EQ(peer_.Command("wait closes 1 20000"), "ok");
    HWND frame = ProcessWindow(lobby_->Id(), kLobbyClass);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(IsWindowVisible(frame));
    BindTree(frame);
    ASSERT_NE(tree_, nullptr);
    std::vector<tagRemoteNode> kinds = ExpectHall(Tree(), false);
    EXPECT_EQ(kinds.size(), DemoTree().size());
    for (const tagRemoteNode& kind : kinds) EXPECT_TRUE(kind.children.empty()) << kind.text;
    // The login window's own time-out (30 s) ends the logon with its alert
    // (a dialog over the login window, its text and buttons drawn by
    // itself); the frame stays hidden. A busy machine under QEMU may add to
    // the 30 s what a hung lobby never gets to.
    HWND alert = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (alert = ProcessWindow(lobby_->Id(), "#32770", true)) != nullptr; }, 90000));
    EXPECT_EQ(GetWindow(alert, GW_OWNER), login);
    EXPECT_TRUE(IsWindowVisible(login));
    EXPECT_FALSE(IsWindowVisible(frame));
    PostMessageA(alert, WM_COMMAND, IDC_ALERT_OK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(alert); }, 5000));
}

TEST_F(PlazaEndToEnd, FullAndUnsafeNames)
{
    ASSERT_NE(StartLoggedOn("full-names"), nullptr);
    // Names that fill their fields are shown whole and no further; the
    // module's long name is no installed game.
    ExpectTree(Tree(), {{"满满当当的游戏名称正好是十六个字", kNoModule, true, "(32)",
                         {{"满满当当的房间名称正好是十六个字 (32)", kRoom}}}});

    // No module is read for its logo: a game's module in another folder, an
    // absolute one, one the system would trim to DemoCards.exe, a device.
    ASSERT_TRUE(PrepareLobby());
    ASSERT_NE(StartLoggedOn("unsafe-names"), nullptr);
    std::vector<tagExpectedKind> unsafe;
    for (const char* name : {"上一层", "当前层", "绝对路径", "尾随点", "设备名", "子目录"})
        unsafe.push_back({name, kNoModule, true, nullptr, {}});
    unsafe[0].rooms = {{"上一层房间 (1)", kRoom}};
    unsafe[1].rooms = {{"绝对路径房间 (1)", kRoom}};
    unsafe[2].rooms = {{"批处理房间 (1)", kRoom}};
    unsafe[3].rooms = {{"设备名房间 (1)", kRoom}};
    unsafe[4].rooms = {{"尾随点房间 (1)", kRoom}};
    unsafe[5].rooms = {{"当前层房间 (1)", kRoom}, {"尾随空格房间 (1)", kRoom}};
    std::vector<tagRemoteNode> roots = Tree();
    ExpectTree(roots, unsafe);

    // Nor is a room's program opened or offered: entering the room whose
    // program names the installed DemoCards.exe through ".\" says the game
    // is not installed, and asks nothing.
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(roots[0].children.size(), 6u);
    ASSERT_EQ(roots[0].children[5].children.size(), 2u);
    for (const tagRemoteNode& room : roots[0].children[5].children) {
        SCOPED_TRACE(room.text);
        RECT label{};
        ASSERT_TRUE(tree_->ItemRect(room.hItem, true, label));
        const int y = (label.top + label.bottom) / 2;
        PostMessageA(tree_->Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(label.right + 4, y));
        std::string text;
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = MessageBoxOf(lobby_->Id(), &text)) != nullptr; }, 10000));
        EXPECT_EQ(text, "游戏尚未安装");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return MessageBoxOf(lobby_->Id()) == nullptr; }, 5000));
    }
}

TEST_F(PlazaEndToEnd, TenThousandRoomsAreShown)
{
    ASSERT_NE(StartLoggedOn("big"), nullptr);
    EXPECT_EQ(tree_->Count(), 1 + 40 + 10000);
    std::vector<tagRemoteNode> kinds = ExpectHall(Tree());
    ASSERT_EQ(kinds.size(), 40u);
    // Games and each game's rooms in sort order, though sent shuffled.
    int rooms = 0;
    WORD lastSort = 0;
    for (const tagRemoteNode& kind : kinds) {
        tagGameKindItem record{};
        std::string display;
        ASSERT_TRUE(ReadKind(kind, record, display));
        EXPECT_GT(record.wSortID, lastSort) << kind.text;
        lastSort = record.wSortID;
        rooms += int(kind.children.size());
        // Rooms are named by their server id; sort ids are not shown, so the
        // order is checked on the item behind each node.
        WORD lastRoom = 0;
        for (const tagRemoteNode& room : kind.children) {
            tagGameServerItem server{};
            ASSERT_TRUE(ReadItem<CListServer>(room, ItemGenre_Server, server));
            EXPECT_GT(server.wSortID, lastRoom) << room.text;
            lastRoom = server.wSortID;
            EXPECT_EQ(room.text, std::string(server.szServerName) + " (10)");
        }
    }
    EXPECT_EQ(rooms, 10000);
}

}  // namespace

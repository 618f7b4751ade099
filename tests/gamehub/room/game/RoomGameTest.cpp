// The room's game part in a real room view under Wine, over the frame's
// double: the block it shares with its game (made new under a name nobody
// could make first), what a game's own requests change, and its start and
// stop through the lobby's keeper of game processes. The program runs from
// the room view's folder, the demo games beside it.
#include "GameProcessKeeper.h"
#include "GlobalAttemper.h"
#include "GlobalRoomLobby.h"
#include "GlobalUnits.h"
#include "HungBound.h"
#include "LoggedOnRoom.h"
#include "RoomViewFactory.h"
#include "ShareBlock.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WaitFor.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The demo game's "加为好友" button: friend (1) to the first other player at its table.
constexpr WPARAM kDemoGameSetFriend = 102;
// The process's lobby with a keeper of game processes of the test's own.
class CKeeperLobby : public IRoomLobby {
public:
    explicit CKeeperLobby(IGameProcessKeeper& keeper) : m_Keeper(keeper) {}
    const tagLogonUserData& GetLogonUserData() override { return Global().GetLogonUserData(); }
    void SetLogonCity(DWORD city) override { Global().SetLogonCity(city); }
    void SetLogonCoins(DWORD coins) override { Global().SetLogonCoins(coins); }
    std::string GetWorkDirectory() override { return Global().GetWorkDirectory(); }
    std::string GetResDirectory() override { return Global().GetResDirectory(); }
    CGlobalOption& GetOptions() override { return Global().GetOptions(); }
    ICompanionManager* GetCompanionManager() override { return Global().GetCompanionManager(); }
    void FilterWords(const char* text, char* output, int size) override { Global().FilterWords(text, output, size); }
    void DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version) override
    {
        Global().DownloadGame(program, title, kindId, version);
    }
    void CopyToClipboard(const char* text) override { Global().CopyToClipboard(text); }
    std::string GetPlace(DWORD address) override { return Global().GetPlace(address); }
    IGameProcessKeeper* GetGameKeeper() override { return &m_Keeper; }
    CUserItemPool& GetUserItemPool() override { return Global().GetUserItemPool(); }

private:
    static IRoomLobby& Global() { return GetGlobalRoomLobby(); }
    IGameProcessKeeper& m_Keeper;
};

class CKeeperRoomFrame : public CGameRoomFrame {
public:
    explicit CKeeperRoomFrame(IRoomLobby& lobby) : CGameRoomFrame("DemoCards.exe"), m_Lobby(lobby) {}
    IRoomLobby& GetLobby() override { return m_Lobby; }

private:
    IRoomLobby& m_Lobby;
};

struct CRoomCloser {
    void operator()(CRoomViewItem* room) const
    {
        room->CloseRoomView();
        room->Release();
    }
};
using RoomPtr = std::unique_ptr<CRoomViewItem, CRoomCloser>;

class RoomGame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitSkinUi(SKINUI_LEVEL);
        g_GlobalUnits.InitDirectories(g_GlobalAttemper);
        CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    }
    static void TearDownTestSuite() { UninitSkinUi(); }

    RoomPtr Open() { return Open(frame); }
    static RoomPtr Open(CGameRoomFrame& on)
    {
        IRoomViewShell* shell = CreateRoomViewItem(on);
        if (shell == nullptr) return nullptr;
        RoomPtr room(dynamic_cast<CRoomViewItem*>(shell));
        if (!shell->InitRoomViewItem(on.Server())) return nullptr;
        return room;
    }
    // The local user and three players at table 0: the logon's end starts
    // the demo game for his seat; null unless it announced itself and took
    // its table and the go-ahead (sent from the room's queue, after its
    // announcement has returned).
    RoomPtr OpenWithGame()
    {
        if (gameLog.empty()) Play(nullptr);
        RoomPtr room = OpenSeated(frame);
        if (room == nullptr) return nullptr;
        CGameClientLink& link = room->GetGameClientLink();
        if (!PumpUntil([&] { return link.GetGameWindow() != nullptr && GameLines("recv 4/1 ") == 1; }, 30000))
            return nullptr;
        return room;
    }
    // The same room up to the logon's end, which asks for the game.
    RoomPtr OpenSeated(CGameRoomFrame& on)
    {
        RoomPtr room = Open(on);
        if (room == nullptr) return nullptr;
        table = MakeGeneratedRoom(4, 10, 11);
        for (std::size_t i = 0; i < table.Users.size(); ++i) {
            table.Users[i].wTableID = 0;
            table.Users[i].wChairID = WORD(i);
            table.Users[i].cbUserStatus = US_SIT;
        }
        g_GlobalUnits.GetLogonUserData().dwUserID = table.dwLocalUserID;
        ReadRoomConfiguration(*room, table);
        RoomBytes users;
        for (const tagRoomUserRecord& user : table.Users) {
            const std::vector<BYTE> record = EncodeUserEnter(user, 0);
            users.insert(users.end(), record.begin(), record.end());
        }
        ReadRoomPacket(*room, MAIN_RS_USER, SUB_RS_USER_ENTER, users);
        ReadRoomPacket(*room, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
        return room;
    }

    // The demo game the room starts plays scenario (null: as a game should)
    // and logs to a file of the test's own.
    void Play(const char* scenario)
    {
        char temp[MAX_PATH] = "";
        GetTempPathA(sizeof(temp), temp);
        gameLog = std::string(temp) + "room_game_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                  ".log";
        DeleteFileA(gameLog.c_str());
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", gameLog.c_str());
        SetEnvironmentVariableA("HUB_DEMO_GAME_SCENARIO", scenario);
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("HUB_DEMO_GAME_LOG", nullptr);
        SetEnvironmentVariableA("HUB_DEMO_GAME_SCENARIO", nullptr);
    }
    int GameLines(const std::string& head) const
    {
        std::ifstream file(gameLog, std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(file, line);)
            if (line.rfind(head, 0) == 0) ++count;
        return count;
    }
    // The users of the 3/1 records the game got before its first 4/1, in
    // the order they came.
    std::vector<DWORD> UsersSentBeforeGoAhead() const
    {
        std::ifstream file(gameLog, std::ios::binary);
        std::vector<DWORD> sent;
        for (std::string line; std::getline(file, line) && line.rfind("recv 4/1 ", 0) != 0;) {
            const std::size_t user = line.find(" user=");
            if (line.rfind("recv 3/1 ", 0) == 0 && user != std::string::npos)
                sent.push_back(DWORD(std::strtoul(line.c_str() + user + 6, nullptr, 10)));
        }
        return sent;
    }
    // The room's game, held by the test to see it end.
    static HANDLE HoldGame(CRoomViewItem& room)
    {
        return OpenProcess(SYNCHRONIZE, FALSE, room.GetGameClientLink().GetProcessId());
    }
    // The room's messages until done, its boxes left unshown (a seat
    // reset's notice would run a box's loop).
    static bool PumpWithoutBoxes(const std::function<bool()>& done, DWORD timeoutMs = 10000)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > timeoutMs) return false;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                if (msg.message != WM_ROOM_SHOW_BOX) DispatchMessageA(&msg);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }

    CGameRoomFrame frame{"DemoCards.exe"};
    tagDemoRoom table;
    std::string gameLog;
};

// Blocks that another program of the user made first, under the names
// given, held until the test ends.
struct tagMappingsMadeFirst {
    std::vector<HANDLE> handles;
    void Make(const std::string& name)
    {
        handles.push_back(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShareBlockSize,
                                             name.c_str()));
    }
    ~tagMappingsMadeFirst()
    {
        for (HANDLE handle : handles) CloseHandle(handle);
    }
};

// Another program of the user makes first every name that the time and the
// C library's generator, seeded with the time and a count of rooms opened,
// would give: the room opens all the same, under a name of its own.
TEST_F(RoomGame, NamesMadeFirstFromTheTimeAndTheSeededGeneratorAreNotUsed)
{
    std::set<std::string> made;
    tagMappingsMadeFirst mappings;
    const DWORD now = DWORD(time(nullptr));
    for (DWORD second = now; second < now + 4; ++second)
        for (unsigned opened = 1; opened <= 64; ++opened) {
            srand(unsigned(second) ^ opened);
            const std::string name = FormatShareName(CGameRoomFrame::kServerAddress, CGameRoomFrame::kServerPort, second,
                                                             unsigned(rand()));
            if (made.insert(name).second) mappings.Make(name);
        }
    RoomPtr room = Open();
    ASSERT_NE(room, nullptr);
    const std::string name = room->GetShareName();
    EXPECT_EQ(name.rfind("0x816777343" "4001", 0), 0u) << name;
    EXPECT_EQ(made.count(name), 0u) << name;
    // The block under that name is the room's own.
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(mapping, nullptr);
    const BYTE* block = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kShareBlockSize));
    ASSERT_NE(block, nullptr);
    DWORD roomWindow = 0;
    std::memcpy(&roomWindow, block + 10, 4);
    EXPECT_EQ(HWND(UINT_PTR(roomWindow)), room->GetWindowHandle());
    UnmapViewOfFile(block);
    CloseHandle(mapping);
}

// Every name of the next twenty seconds but one is made first: the room
// tries each number of its second once and opens under the one left.
TEST_F(RoomGame, EveryNameTakenButOneLeavesTheRoomThatOne)
{
    constexpr unsigned kFree = 57;
    std::set<std::string> free;
    tagMappingsMadeFirst mappings;
    const DWORD now = DWORD(time(nullptr));
    for (DWORD second = now; second < now + 20; ++second)
        for (unsigned number = 0; number < 100; ++number) {
            const std::string name =
                FormatShareName(CGameRoomFrame::kServerAddress, CGameRoomFrame::kServerPort, second, number);
            if (number == kFree)
                free.insert(name);
            else
                mappings.Make(name);
        }
    RoomPtr room = Open();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(free.count(room->GetShareName()), 1u) << room->GetShareName();
}

// The ready game is sent its table's users as their records stand, in a
// room whose other tables are full of players and watchers and after users
// came to the table, left it, stood up and left the room: the local user
// first, then the players, then the watchers, each in the order the users
// came into the room (not the order they took their places).
TEST_F(RoomGame, TheReadyGameGetsItsTablesUsersAsTheyStandInTheRoomsOrder)
{
    Play(nullptr);
    RoomPtr room = Open();
    ASSERT_NE(room, nullptr);
    // Every table but the local one: four players and two watchers.
    table = MakeGeneratedRoom(200, 60, 11);
    std::vector<tagRoomUserRecord>& users = table.Users;
    for (std::size_t i = 1; i < users.size(); ++i) {
        const std::size_t slot = (i - 1) % 6;
        users[i].wTableID = WORD(1 + (i - 1) / 6);
        users[i].wChairID = WORD(slot < 4 ? slot : 0);
        users[i].cbUserStatus = slot < 4 ? US_SIT : US_LOOKON;
    }
    const auto place = [&](std::size_t i, WORD tableId, WORD chair, BYTE status) {
        users[i].wTableID = tableId;
        users[i].wChairID = chair;
        users[i].cbUserStatus = status;
    };
    place(0, 0, 0, US_SIT);
    place(5, 0, 3, US_READY);
    place(10, 0, 0, US_LOOKON);
    place(20, 0, 0, US_LOOKON);
    place(40, 0, 1, US_SIT);
    place(60, 0, 0, US_LOOKON);   // leaves the table
    place(80, 0, 2, US_SIT);      // stands up
    place(100, 0, 0, US_LOOKON);  // leaves the room
    place(150, kInvalidTableID, kInvalidChairID, US_FREE);  // sits down
    const auto id = [&](std::size_t i) { return users[i].dwUserID; };
    g_GlobalUnits.GetLogonUserData().dwUserID = table.dwLocalUserID;
    ReadRoomConfiguration(*room, table);
    const auto enter = [&](const tagRoomUserRecord& user) {
        const std::vector<BYTE> record = EncodeUserEnter(user, 0);
        ReadRoomPacket(*room, MAIN_RS_USER, SUB_RS_USER_ENTER, RoomBytes(record.begin(), record.end()));
    };
    for (const tagRoomUserRecord& user : users) enter(user);
    const auto status = [&](DWORD user, WORD tableId, WORD chair, BYTE value) {
        ReadRoomPacket(*room, MAIN_RS_USER, SUB_RS_USER_STATUS,
                       RoomRecordBytes(tagUserStatusNotice{user, tableId, chair, value}));
    };
    status(id(60), kInvalidTableID, kInvalidChairID, US_FREE);
    status(id(80), kInvalidTableID, kInvalidChairID, US_FREE);
    status(id(100), kInvalidTableID, kInvalidChairID, US_NULL);
    status(id(150), 0, 2, US_SIT);
    // A player of another table, early in the room, comes to watch.
    status(id(3), 0, 0, US_LOOKON);
    // Latecomers: one at another table (the departed user's item is the
    // next one out of the pool), one watching the local table.
    tagRoomUserRecord elsewhere = users[7], watcher = users[8];
    elsewhere.dwUserID = 900001;
    watcher.dwUserID = 900002;
    elsewhere.wTableID = 2;
    watcher.wTableID = 0;
    watcher.wChairID = 0;
    watcher.cbUserStatus = US_LOOKON;
    enter(elsewhere);
    enter(watcher);
    ReadRoomPacket(*room, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
    ASSERT_TRUE(PumpUntil([&] { return GameLines("recv 4/1 ") == 1; }, 30000));

    const std::vector<DWORD> expected{id(0), id(5), id(40), id(150), id(3), id(10), id(20), watcher.dwUserID};
    EXPECT_EQ(UsersSentBeforeGoAhead(), expected);
}

// Only the user menu's marks reach every open room through the frame; a
// game's changes its own room.
TEST_F(RoomGame, ARelationTheGameSetsStaysInItsRoom)
{
    RoomPtr room = OpenWithGame();
    ASSERT_NE(room, nullptr);
    const auto friends = [&] {
        int count = 0;
        for (const tagRoomUserRecord& user : table.Users)
            if (room->GetUserRecordByID(user.dwUserID)->cbRelation == 1) ++count;
        return count;
    };
    ASSERT_EQ(friends(), 0);
    frame.posted.clear();
    SendMessageA(room->GetGameClientLink().GetGameWindow(), WM_COMMAND, kDemoGameSetFriend, 0);
    ASSERT_TRUE(PumpUntil([&] { return friends() == 1; })) << friends();
    // What the room posted has been posted by now: the game's send has returned.
    for (const tagPostedRequest& request : frame.posted) EXPECT_NE(request.message, WM_USER_RELATION);
}

// A seat reset stops the game without waiting for it: the room's handler
// returns at once with the game still running (it ignores the close). A
// new seat then starts no second game until the first has gone, which the
// lobby sees to once its grace is over.
TEST_F(RoomGame, ASeatResetReturnsAtOnceAndTheNextSeatWaitsForTheGameToGo)
{
    Play("ignore-close");
    RoomPtr room = OpenWithGame();
    ASSERT_NE(room, nullptr);
    CGameClientLink& link = room->GetGameClientLink();
    const HANDLE first = HoldGame(*room);
    ASSERT_NE(first, nullptr);
    const DWORD start = GetTickCount();
    ReadRoomPacket(*room, MAIN_RS_USER, SUB_RS_USER_SEAT_RESET, RoomBytes{'o', 'u', 't', 0});
    const DWORD reset = GetTickCount() - start;
    PrintFigure("seat reset with a game that ignores its close", reset);
    EXPECT_LT(reset, kNotHungMs);
    EXPECT_EQ(WaitForSingleObject(first, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_EQ(link.GetGameWindow(), nullptr);
    EXPECT_TRUE(PumpWithoutBoxes([&] { return GameLines("close ignored") == 1; }));

    ReadRoomPacket(*room, MAIN_RS_USER, SUB_RS_USER_STATUS,
                   RoomRecordBytes(tagUserStatusNotice{table.dwLocalUserID, 1, 0, US_SIT}));
    EXPECT_EQ(link.GetProcessId(), 0u);
    ASSERT_TRUE(PumpWithoutBoxes([&] { return link.GetProcessId() != 0; }));
    EXPECT_EQ(WaitForSingleObject(first, 0), DWORD(WAIT_OBJECT_0)) << "two games at once";
    EXPECT_GE(GetTickCount() - start, 900u) << "the first game was not given its grace";
    EXPECT_TRUE(PumpWithoutBoxes([&] { return link.GetGameWindow() != nullptr; }, 30000));
    EXPECT_EQ(GameLines("start "), 2);
    CloseHandle(first);
}

// The logon's end is taken once a logon: a second one neither starts nor
// feeds the game again nor asks the frame for the tab again.
TEST_F(RoomGame, ASecondLogonFinishChangesNothing)
{
    Play(nullptr);
    RoomPtr room = OpenWithGame();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GameLines("recv 4/1 ") == 1; }));
    const DWORD process = room->GetGameClientLink().GetProcessId();
    frame.posted.clear();
    ReadRoomPacket(*room, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(room->GetGameClientLink().GetProcessId(), process);
    EXPECT_EQ(GameLines("recv 4/1 "), 1);
    EXPECT_EQ(GameLines("recv 2/1 "), 1);
    EXPECT_TRUE(frame.posted.empty()) << frame.posted.size();
}

// A room closed while its game ignores the close is released at once, and
// the game still ends after its grace, with no room and no message loop
// left to see to it.
TEST_F(RoomGame, AClosedRoomsGameThatIgnoresTheCloseIsStillEnded)
{
    Play("ignore-close");
    RoomPtr room = OpenWithGame();
    ASSERT_NE(room, nullptr);
    const HANDLE game = HoldGame(*room);
    ASSERT_NE(game, nullptr);
    const DWORD start = GetTickCount();
    room.reset();
    const DWORD closed = GetTickCount() - start;
    PrintFigure("room closed with a game that ignores its close", closed);
    EXPECT_LT(closed, kNotHungMs);
    EXPECT_EQ(WaitForSingleObject(game, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(game, 10000), DWORD(WAIT_OBJECT_0));
    EXPECT_GE(GetTickCount() - start, 900u);
    EXPECT_EQ(GameLines("close ignored"), 1);
    EXPECT_EQ(GameLines("exit"), 0);
    CloseHandle(game);
}

// A room closed while its game is being made (the keeper's maker held
// back): the room goes at once, and the game is ended once it exists.
TEST_F(RoomGame, ARoomClosedWhileItsGameIsMadeEndsTheGame)
{
    HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> making{false};
    std::atomic<DWORD> made{0};
    CGameProcessKeeper keeper([&](const tagGameProcessStart& start, PROCESS_INFORMATION& process, DWORD& error) {
        making = true;
        WaitForSingleObject(gate, 10000);
        const bool ok = CGameProcessKeeper::MakeProcess(start, process, error);
        made = ok ? process.dwProcessId : 0;
        return ok;
    });
    CKeeperLobby lobby(keeper);
    CKeeperRoomFrame held(lobby);
    Play(nullptr);
    RoomPtr room = OpenSeated(held);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->GetGameClientLink().IsStartWaiting());
    ASSERT_TRUE(PumpUntil([&] { return making.load(); }));
    EXPECT_EQ(made, 0u);
    room.reset();
    SetEvent(gate);
    ASSERT_TRUE(PumpUntil([&] { return made != 0; }, 20000));
    HANDLE game = OpenProcess(SYNCHRONIZE, FALSE, made);
    EXPECT_TRUE(game == nullptr || WaitForSingleObject(game, 10000) == WAIT_OBJECT_0);
    if (game != nullptr) CloseHandle(game);
    EXPECT_EQ(GameLines("recv "), 0);
    CloseHandle(gate);
}

}  // namespace

// The room's end of its game client under Wine, against GameEndStub.exe: a
// real process, its window, the shared block and WM_COPYDATA both ways,
// with a keeper of game processes of the test's own, whose process maker
// the test may hold back.
#include "ChannelMessage.h"
#include "ClientUserManager.h"
#include "GameClientLink.h"
#include "GameProcessKeeper.h"
#include "GlobalAttemper.h"
#include "GlobalRoomLobby.h"
#include "GlobalUnits.h"
#include "HungBound.h"
#include "IPCSendQueue.h"
#include "ListRecords.h"
#include "RoomTestUsers.h"
#include "ShareBlock.h"
#include "ShellObjects.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

constexpr DWORD kMe = 10001, kMate = 20;
class CStubRoom : public IGameClientRoom {
public:
    explicit CStubRoom(IGameProcessKeeper& keeper) : m_Keeper(keeper) {}
    ~CStubRoom()
    {
        if (window != nullptr) ::DestroyWindow(window);
        if (block != nullptr) ::UnmapViewOfFile(block);
        if (mapping != nullptr) ::CloseHandle(mapping);
    }

    bool Open(const char* program)
    {
        server = RoomRecord(10, 1, 10, 1);
        std::snprintf(server.szProcessName, sizeof(server.szProcessName), "%s", program);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &CStubRoom::Proc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "StubRoomWindow";
        ::RegisterClassA(&windowClass);
        window = ::CreateWindowA("StubRoomWindow", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, LONG_PTR(this));
        shareName = FormatShareName(0x0100007F, 4001, ::GetTickCount(), ::GetCurrentProcessId() % 100);
        mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShareBlockSize,
                                       shareName.c_str());
        block = static_cast<BYTE*>(::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kShareBlockSize));
        BYTE bytes[kShareBlockSize];
        WriteShareBlock(bytes, 0, DWORD(std::uintptr_t(window)));
        std::memcpy(block, bytes, sizeof(bytes));
        tagRoomUserRecord me = TestUser(kMe, "me"), mate = TestUser(kMate, "mate");
        me.wTableID = mate.wTableID = 1;
        me.wChairID = 0;
        mate.wChairID = 1;
        me.cbUserStatus = mate.cbUserStatus = 2;
        users.AddUserItem(&me);
        users.AddUserItem(&mate);
        return window != nullptr && block != nullptr;
    }

    HWND GetRoomWindow() override { return window; }
    BYTE* GetShareBlock() override { return block; }
    const std::string& GetShareName() const override { return shareName; }
    tagGameRoomFacts GetRoomFacts() override
    {
        tagGameRoomFacts facts;
        facts.pServer = &server;
        facts.pKind = &kind;
        facts.Context.wServerType = 1;
        facts.Context.wChairCount = 4;
        return facts;
    }
    IClientUserManager& GetUserManager() override { return users; }
    std::vector<IUserItem*> GetTableUsers(WORD table) override { return users.GetTableUsers(table); }
    const tagRoomUserRecord* GetLocalUser() override
    {
        IUserItem* me = users.FindUserItemByID(kMe);
        return me != nullptr ? me->GetUserRecord() : nullptr;
    }
    tagRoomUserRecord& Me() { return *users.FindUserItemByID(kMe)->GetUserRecord(); }
    const CSignItemList& GetSignItems() const override { return signs; }
    IRoomLobby& GetLobby() override { return GetGlobalRoomLobby(); }
    IGameProcessKeeper* GetGameKeeper() override { return &m_Keeper; }
    // A room kept while the test keeps it, in the session the test names.
    CRoomHold HoldRoom() override
    {
        return CRoomHold(life, nullptr, nullptr, [this] { return tagRoomSessionMark{session, true}; });
    }
    bool SendPacket(WORD main, WORD sub, const void*, WORD) override
    {
        sent.push_back(std::to_string(main) + "/" + std::to_string(sub));
        return true;
    }
    void SitDownFromGame(WORD, WORD) override {}
    void SetRelationFromGame(DWORD, BYTE) override {}
    void OnMatchClientSeated() override {}
    void OnMatchReEnrolAsked() override {}
    void OnMatchClientClosed() override {}

    CGameClientLink link{*this};
    std::vector<std::string> sent;
    CClientUserManager users{GetGlobalRoomLobby().GetUserItemPool()};
    DWORD session = 1;
    std::shared_ptr<const int> life = std::make_shared<const int>(0);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* room = reinterpret_cast<CStubRoom*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (room != nullptr && msg == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            tagChannelMessage message;
            if (!ReadChannelMessage(data->dwData, data->lpData, data->cbData, message)) return FALSE;
            return room->link.OnChannelMessage(message.wMainCmdID, message.wSubCmdID, message.pcbData,
                                               message.wDataSize, HWND(wParam))
                       ? TRUE
                       : FALSE;
        }
        if (room != nullptr && msg == WM_TIMER && wParam == CGameClientLink::kTimerGameWindow) {
            room->link.OnTimer();
            return 0;
        }
        if (room != nullptr && msg == WM_ROOM_GAME_STARTED) {
            room->link.OnProcessStarted(DWORD(wParam));
            return 0;
        }
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    IGameProcessKeeper& m_Keeper;
    tagGameKindItem kind = KindRecord(10, 1);
    tagGameServerItem server{};
    CSignItemList signs;
    HWND window = nullptr;
    HANDLE mapping = nullptr;
    BYTE* block = nullptr;
    std::string shareName;
};

// A keeper that notes the send queue it hands back with a process.
class CNotingKeeper : public IGameProcessKeeper {
public:
    explicit CNotingKeeper(IGameProcessKeeper& keeper) : m_Keeper(keeper) {}

    DWORD StartProcess(const tagGameProcessStart& start, HWND notify, UINT message) override
    {
        return m_Keeper.StartProcess(start, notify, message);
    }
    enStartOutcome TakeStartedProcess(DWORD ticket, PROCESS_INFORMATION& process,
                                      std::shared_ptr<CIPCSendQueue>& sends, DWORD& error) override
    {
        const enStartOutcome outcome = m_Keeper.TakeStartedProcess(ticket, process, sends, error);
        if (sends != nullptr) handed = sends;
        return outcome;
    }
    void DropStart(DWORD ticket) override { m_Keeper.DropStart(ticket); }
    void EndProcessAfter(DWORD processId, DWORD milliseconds, std::shared_ptr<void> sends) override
    {
        m_Keeper.EndProcessAfter(processId, milliseconds, std::move(sends));
    }
    void ReleaseOffThread(std::shared_ptr<void> object) override { m_Keeper.ReleaseOffThread(std::move(object)); }

    std::weak_ptr<CIPCSendQueue> handed;

private:
    IGameProcessKeeper& m_Keeper;
};

class GameClientLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof(temp), temp);
        logPath = std::string(temp) + "game_stub_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                  ".log";
        ::DeleteFileA(logPath.c_str());
        ::SetEnvironmentVariableA("GAME_STUB_LOG", logPath.c_str());
        ::SetEnvironmentVariableA("GAME_STUB_SCENARIO", nullptr);
    }
    void TearDown() override
    {
        if (makerGate != nullptr) {
            ::SetEvent(makerGate);
            ::CloseHandle(makerGate);
        }
    }
    void Scenario(const char* name) { ::SetEnvironmentVariableA("GAME_STUB_SCENARIO", name); }
    // The keeper's maker holds back until the gate opens (at most 10 s: a
    // maker that ran on the room's thread would hold the test for ever).
    void CloseMakerGate()
    {
        if (makerGate == nullptr) makerGate = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ::ResetEvent(makerGate);
    }
    void OpenMakerGate() { ::SetEvent(makerGate); }

    std::vector<std::string> Log() const
    {
        std::ifstream file(logPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    // What the stub received, in order: its log without its own sends.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> lines = Log();
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.rfind("ready ", 0) == 0; }),
                    lines.end());
        return lines;
    }
    bool Logged(const std::string& line) const
    {
        const auto lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    long Count(const std::string& line) const
    {
        const auto lines = Log();
        return long(std::count(lines.begin(), lines.end(), line));
    }
    // Handles the room's messages until done or the time has passed.
    static bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 20000)
    {
        const DWORD start = ::GetTickCount();
        while (!done()) {
            if (::GetTickCount() - start > milliseconds) return false;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        }
        return true;
    }
    // A handle of the test's own to the process, to see it end.
    static HANDLE Hold(DWORD processId) { return ::OpenProcess(SYNCHRONIZE, FALSE, processId); }
    static bool HasEnded(DWORD processId)
    {
        HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
        if (process == nullptr) return true;
        const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        ::CloseHandle(process);
        return ended;
    }
    bool StartAndWaitReady()
    {
        if (!room.link.StartGameClient()) return false;
        return PumpUntil([&] { return Logged("4/1 0"); });
    }

    bool MakeProcess(const tagGameProcessStart& start, PROCESS_INFORMATION& process, DWORD& error)
    {
        makerThread = ::GetCurrentThreadId();
        if (makerGate != nullptr) ::WaitForSingleObject(makerGate, 10000);
        const bool made = CGameProcessKeeper::MakeProcess(start, process, error);
        madeProcess = made ? process.dwProcessId : 0;
        return made;
    }

    std::string logPath;
    HANDLE makerGate = nullptr;
    std::atomic<DWORD> makerThread{0}, madeProcess{0};
    CGameProcessKeeper keeper{[this](const tagGameProcessStart& start, PROCESS_INFORMATION& process, DWORD& error) {
        return MakeProcess(start, process, error);
    }};
    CStubRoom room{keeper};
};

TEST_F(GameClientLinkTest, TheGameStartsAnnouncesItselfAndGetsTheRoomItsTableAndTheGoAhead)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(StartAndWaitReady());
    EXPECT_NE(room.link.GetGameWindow(), nullptr);
    std::vector<std::string> got = Received();
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0], "2/1 90");
    EXPECT_EQ(got[1].substr(0, 4), "3/1 ");
    EXPECT_EQ(got[2].substr(0, 4), "3/1 ");
    EXPECT_EQ(got[3], "4/1 0");
    EXPECT_TRUE(Logged("ready 1"));

    // A seat change with the game open: no second process, the data again.
    const DWORD process = room.link.GetProcessId();
    EXPECT_FALSE(room.link.StartGameClient());
    EXPECT_EQ(room.link.GetProcessId(), process);
    EXPECT_TRUE(PumpUntil([&] { return Count("4/1 0") == 2; }));
    EXPECT_EQ(Count("2/1 90"), 2);

    // Another process's window may not announce itself.
    EXPECT_FALSE(room.link.OnChannelMessage(0, 1, nullptr, 0, room.GetRoomWindow()));
    room.link.StopGameClient();
    EXPECT_TRUE(PumpUntil([&] { return HasEnded(process); }));
}

// The lobby's failure log (FailureLog.h), whole.
// A game slow to take its messages (each waits in its handler until the
// test opens a gate) costs the room's thread nothing: the seat's data, the
// relays and a status notice are handed over at once, and once the game
// takes them they come complete and in the order they were sent.
TEST_F(GameClientLinkTest, AGameSlowToTakeItsMessagesHoldsNotTheRoomAndGetsThemInOrder)
{
    const std::string gateName = "GameEndStubGate" + std::to_string(::GetCurrentProcessId());
    HANDLE gate = ::CreateEventA(nullptr, TRUE, TRUE, gateName.c_str());
    ASSERT_NE(gate, nullptr);
    ::SetEnvironmentVariableA("GAME_STUB_GATE", gateName.c_str());
    Scenario("held");
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(StartAndWaitReady());
    const std::size_t before = Received().size();

    ::ResetEvent(gate);
    const tagSeat seat{1, 0};
    const BYTE one[1] = {1}, two[2] = {2, 2};
    const DWORD start = ::GetTickCount();
    // The same seat again: the room's data, the table's users, the go-ahead.
    EXPECT_FALSE(room.link.StartGameClient());
    EXPECT_EQ(room.link.RelayGamePacket(100, 1, one, sizeof(one), seat), enRelayAction::Forward);
    room.link.SendToGame(3, 4);
    EXPECT_EQ(room.link.RelayGamePacket(100, 2, two, sizeof(two), seat), enRelayAction::Forward);
    const DWORD held = ::GetTickCount() - start;
    PrintFigure("sends to a game that does not take them", held);
    EXPECT_LT(held, kNotHungMs);
    ::SetEvent(gate);

    EXPECT_TRUE(PumpUntil([&] { return Received().size() >= before + 7; }));
    const std::vector<std::string> all = Received();
    const std::vector<std::string> got(all.begin() + std::ptrdiff_t(std::min(before, all.size())), all.end());
    const auto relay = [](const BYTE* data, WORD size) {
        return "1/2 " + std::to_string(BuildRelayData(100, 0, data, size).size());
    };
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], "2/1 90");
    EXPECT_EQ(got[1].substr(0, 4), "3/1 ");
    EXPECT_EQ(got[2].substr(0, 4), "3/1 ");
    EXPECT_EQ(got[3], "4/1 0");
    EXPECT_EQ(got[4], relay(one, sizeof(one)));
    EXPECT_EQ(got[5], "3/4 0");
    EXPECT_EQ(got[6], relay(two, sizeof(two)));
    room.link.StopGameClient();
    ::CloseHandle(gate);
}

std::string FailureLogText()
{
    char folder[MAX_PATH] = "";
    ::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder);
    std::ifstream file(std::string(folder) + "\\trgame Files\\trgame.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A name that is no plain program is never asked for; a program that is
// not there fails on the keeper's thread. Either way the room keeps no
// process and the failure log says why, a line of its own.
TEST_F(GameClientLinkTest, AProgramRefusedOrMissingStartsNothing)
{
    const struct {
        const char* program;
        bool asked;
        const char* logged;  // the line's start
    } cases[] = {{"..\\GameEndStub.exe", false, "game client not started: refused program name \"..\\GameEndStub.exe\"\n"},
                 {"MissingGame.exe", true, "game client not started: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        CStubRoom stub(keeper);
        ASSERT_TRUE(stub.Open(c.program));
        const std::string before = FailureLogText();
        EXPECT_EQ(stub.link.StartGameClient(), c.asked);
        EXPECT_TRUE(PumpUntil([&] { return !stub.link.IsStartWaiting(); }));
        EXPECT_EQ(stub.link.GetProcessId(), 0u);
        EXPECT_FALSE(stub.link.IsProcessRunning());
        const std::string added = FailureLogText().substr(before.size());
        EXPECT_EQ(added.rfind(c.logged, 0), 0u) << added;
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
        if (c.asked) {
            EXPECT_NE(added.find("MissingGame.exe error "), std::string::npos) << added;
        }
    }
}

TEST_F(GameClientLinkTest, AnnouncingFromAChildWindowIsRefused)
{
    Scenario("child-ready");
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(room.link.StartGameClient());
    ASSERT_TRUE(PumpUntil([&] { return Logged("ready 0"); }));
    EXPECT_EQ(room.link.GetGameWindow(), nullptr);
    EXPECT_FALSE(Logged("2/1 90"));
    room.link.StopGameClient();
}

// The process is made on the keeper's thread: the room's start returns at
// once while the making is held back, and the room takes the process when
// the keeper's message comes.
TEST_F(GameClientLinkTest, AStartIsMadeOnTheKeepersThreadAndTakenWhenItComes)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    CloseMakerGate();
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(room.link.StartGameClient());
    PrintFigure("start asked", ::GetTickCount() - start);
    EXPECT_EQ(madeProcess, 0u) << "made before the start returned";
    EXPECT_EQ(room.link.GetProcessId(), 0u);
    EXPECT_TRUE(room.link.IsStartWaiting());
    // Asked again for the same seat while it is made: still one.
    EXPECT_FALSE(room.link.StartGameClient());
    OpenMakerGate();
    ASSERT_TRUE(PumpUntil([&] { return Logged("4/1 0"); }));
    EXPECT_NE(makerThread, ::GetCurrentThreadId());
    EXPECT_EQ(room.link.GetProcessId(), madeProcess);
    EXPECT_FALSE(room.link.IsStartWaiting());
    EXPECT_EQ(Count("ready 1"), 1);
    room.link.StopGameClient();
}

// The game window's send queue comes with the process, made on the keeper's
// thread: at the game's ready the room aims that very queue at the
// announced window and sends through it, creating no queue (and no thread)
// of its own. Once the game is let go, the queue ends with it.
TEST_F(GameClientLinkTest, TheRoomSendsThroughTheQueueTheKeeperMadeWithTheProcess)
{
    CNotingKeeper noting(keeper);
    CStubRoom stub(noting);
    ASSERT_TRUE(stub.Open("GameEndStub.exe"));
    ASSERT_TRUE(stub.link.StartGameClient());
    ASSERT_TRUE(PumpUntil([&] { return Logged("4/1 0"); }));
    std::shared_ptr<CIPCSendQueue> sends = noting.handed.lock();
    // The game is stopped whatever is found.
    EXPECT_NE(sends, nullptr) << "no queue came with the process, or the room let it go";
    EXPECT_NE(stub.link.GetGameWindow(), nullptr);
    if (sends != nullptr) {
        EXPECT_EQ(sends->GetTarget(), stub.link.GetGameWindow());
        EXPECT_FALSE(sends->IsDone());
    }
    sends.reset();
    const DWORD process = stub.link.GetProcessId();
    stub.link.StopGameClient();
    EXPECT_TRUE(PumpUntil([&] { return HasEnded(process) && noting.handed.expired(); }));
}

// What happens to the room while its client is made: the room closed, its
// user's seat changed or its session changed (a reconnect or switch). The
// process is ended once it exists and the room takes nothing.
TEST_F(GameClientLinkTest, AStartOutlivedByItsRoomSeatOrSessionIsEnded)
{
    const struct {
        const char* what;
        std::function<void(CStubRoom&)> change;
    } cases[] = {
        {"room closed", [](CStubRoom& stub) { stub.link.Close(); }},
        {"seat changed", [](CStubRoom& stub) { stub.Me().wTableID = 2; }},
        {"session changed", [](CStubRoom& stub) { ++stub.session; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseMakerGate();
        madeProcess = makerThread = 0;
        ::DeleteFileA(logPath.c_str());
        CStubRoom stub(keeper);
        ASSERT_TRUE(stub.Open("GameEndStub.exe"));
        ASSERT_TRUE(stub.link.StartGameClient());
        // The keeper is making it.
        ASSERT_TRUE(PumpUntil([&] { return makerThread != 0; }));
        c.change(stub);
        OpenMakerGate();
        ASSERT_TRUE(PumpUntil([&] { return madeProcess != 0; }));
        const DWORD made = madeProcess;
        EXPECT_TRUE(PumpUntil([&] { return HasEnded(made) && !stub.link.IsStartWaiting(); }));
        EXPECT_EQ(stub.link.GetProcessId(), 0u);
        EXPECT_EQ(stub.link.GetGameWindow(), nullptr);
        EXPECT_FALSE(Logged("2/1 90"));
    }
}

// The game may announce itself before the room has read the keeper's
// message: the room takes its start then, and hears it.
TEST_F(GameClientLinkTest, AGameReadyBeforeTheKeepersMessageIsHeard)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(room.link.StartGameClient());
    // Only what other threads send is handled; the keeper's posted message waits.
    const DWORD start = ::GetTickCount();
    while (!Logged("ready 1") && !Logged("ready 0") && ::GetTickCount() - start < 20000) {
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
    }
    EXPECT_TRUE(Logged("ready 1"));
    EXPECT_NE(room.link.GetGameWindow(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return Logged("4/1 0"); }));
    room.link.StopGameClient();
}

// The stop tells the game and returns; the keeper ends a game that ignores
// the close once its grace is over, and one with no window to tell at once.
TEST_F(GameClientLinkTest, AStopReturnsAtOnceAndAGameThatDoesNotGoIsEnded)
{
    const struct {
        const char* scenario;
        const char* up;  // the stub's line once it runs
        bool told;
    } cases[] = {{"ignore-close", "4/1 0", true}, {"no-ready", "silent", false}};
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        Scenario(c.scenario);
        ::DeleteFileA(logPath.c_str());
        ASSERT_TRUE(room.link.StartGameClient());
        ASSERT_TRUE(PumpUntil([&] { return room.link.GetProcessId() != 0 && Logged(c.up); }));
        const HANDLE process = Hold(room.link.GetProcessId());
        ASSERT_NE(process, nullptr);
        const DWORD start = ::GetTickCount();
        room.link.StopGameClient();
        const DWORD stop = ::GetTickCount() - start;
        PrintFigure("stop", stop);
        EXPECT_LT(stop, kNotHungMs);
        EXPECT_EQ(room.link.GetProcessId(), 0u);
        // Told: held for its grace; not told: ended, not held.
        EXPECT_EQ(keeper.GetHeldCount(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(::WaitForSingleObject(process, 0), DWORD(WAIT_TIMEOUT)) << "ended without its grace";
        }
        EXPECT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }));
        if (c.told) {
            EXPECT_GE(::GetTickCount() - start, 900u) << "the grace was not given";
        }
        EXPECT_EQ(Logged("4/2 0"), c.told);
        EXPECT_FALSE(Logged("exit"));
        ::CloseHandle(process);
    }
}

// A new game starts only once the one before it has gone: one stopped and
// still in its grace, or one that never announced itself and is ended for
// the new one. A start that waited is dropped when the local user's seat
// is no longer the one it was for.
TEST_F(GameClientLinkTest, ANewGameStartsOnlyOnceTheOneBeforeHasGone)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    tagRoomUserRecord& me = room.Me();

    Scenario("ignore-close");
    ASSERT_TRUE(StartAndWaitReady());
    HANDLE first = Hold(room.link.GetProcessId());
    room.link.StopGameClient();
    EXPECT_FALSE(room.link.StartGameClient());
    EXPECT_EQ(room.link.GetProcessId(), 0u);
    EXPECT_EQ(::WaitForSingleObject(first, 0), DWORD(WAIT_TIMEOUT));
    ASSERT_TRUE(PumpUntil([&] { return room.link.GetProcessId() != 0; }));
    EXPECT_EQ(::WaitForSingleObject(first, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(PumpUntil([&] { return Count("4/1 0") == 2; }));
    ::CloseHandle(first);

    // Stopped again; the user sits elsewhere before the game has gone.
    HANDLE second = Hold(room.link.GetProcessId());
    room.link.StopGameClient();
    EXPECT_FALSE(room.link.StartGameClient());
    me.wTableID = 2;
    EXPECT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(second, 0) == WAIT_OBJECT_0; }));
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(room.link.GetProcessId(), 0u);
    EXPECT_EQ(Count("4/1 0"), 2);
    ::CloseHandle(second);

    // One that never announced itself is ended for the next.
    Scenario("no-ready");
    ASSERT_TRUE(room.link.StartGameClient());
    ASSERT_TRUE(PumpUntil([&] { return room.link.GetProcessId() != 0 && Logged("silent"); }));
    const DWORD silentId = room.link.GetProcessId();
    HANDLE silent = Hold(silentId);
    room.link.StartGameClient();
    ASSERT_TRUE(PumpUntil([&] { return room.link.GetProcessId() != 0 && room.link.GetProcessId() != silentId; }));
    EXPECT_EQ(::WaitForSingleObject(silent, 0), DWORD(WAIT_OBJECT_0));
    ::CloseHandle(silent);
    room.link.StopGameClient();
}

// A keeper lets go of a process that goes by itself within its grace, and
// its own end waits out the grace of what it still holds and ends it: a
// game told to close as the lobby ends does not outlive it.
TEST_F(GameClientLinkTest, TheKeeperLetsAGameGoByItselfAndEndsWhatItHoldsAtItsEnd)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(StartAndWaitReady());
    {
        CGameProcessKeeper other;
        other.EndProcessAfter(room.link.GetProcessId(), 20000);
        EXPECT_EQ(other.GetHeldCount(), 1u);
        room.link.StopGameClient();
        EXPECT_TRUE(PumpUntil([&] { return other.GetHeldCount() == 0; }));
        EXPECT_TRUE(Logged("exit"));
    }

    Scenario("ignore-close");
    ::DeleteFileA(logPath.c_str());
    ASSERT_TRUE(StartAndWaitReady());
    const HANDLE process = Hold(room.link.GetProcessId());
    const DWORD start = ::GetTickCount();
    {
        CGameProcessKeeper other;
        other.EndProcessAfter(room.link.GetProcessId(), 1000);
    }
    EXPECT_GE(::GetTickCount() - start, 900u);
    EXPECT_EQ(::WaitForSingleObject(process, 5000), DWORD(WAIT_OBJECT_0));
    EXPECT_FALSE(Logged("exit"));
    ::CloseHandle(process);
}

TEST_F(GameClientLinkTest, AClosingAnswerInsideTheCloseIsHeardWithoutASecondStandUp)
{
    Scenario("close-inside");
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(StartAndWaitReady());
    const DWORD start = ::GetTickCount();
    room.link.StopGameClient();
    const DWORD stop = ::GetTickCount() - start;
    PrintFigure("stop of a game that answers its close", stop);
    EXPECT_LT(stop, kNotHungMs);
    EXPECT_TRUE(PumpUntil([&] { return Logged("exit"); }));
    EXPECT_TRUE(room.sent.empty());
}

TEST_F(GameClientLinkTest, AClosingGameAsksToLeaveTheGameWhilePlayingElseToStandUp)
{
    for (BYTE status : {BYTE(5), BYTE(2)}) {
        SCOPED_TRACE(int(status));
        Scenario("close-ready");
        room.sent.clear();
        ::DeleteFileA(logPath.c_str());
        if (room.GetRoomWindow() == nullptr) {
            ASSERT_TRUE(room.Open("GameEndStub.exe"));
        }
        room.Me().cbUserStatus = status;
        ASSERT_TRUE(room.link.StartGameClient());
        ASSERT_TRUE(PumpUntil([&] { return !room.sent.empty(); }));
        EXPECT_EQ(room.sent, std::vector<std::string>{status == 5 ? "2/4" : "2/3"});
        EXPECT_EQ(room.link.GetGameWindow(), nullptr);
    }
}

TEST_F(GameClientLinkTest, AGameReadyWhileItsUserHasNoSeatIsClosedOnceItsSendHasReturned)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    room.Me().wTableID = kInvalidTableID;
    ASSERT_TRUE(room.link.StartGameClient());
    ASSERT_TRUE(PumpUntil([&] { return room.link.GetProcessId() != 0; }));
    const DWORD process = room.link.GetProcessId();
    // Refused, then told to close, it ends by itself.
    EXPECT_TRUE(PumpUntil([&] { return Logged("exit"); }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"ready 0", "4/2 0", "exit"}));
    EXPECT_TRUE(PumpUntil([&] { return HasEnded(process); }));
    EXPECT_EQ(room.link.GetProcessId(), 0u);
    EXPECT_EQ(room.link.GetGameWindow(), nullptr);
}

TEST_F(GameClientLinkTest, AGameWhoseWindowWentAwayIsStartedAgain)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(StartAndWaitReady());
    const DWORD first = room.link.GetProcessId();
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, first);
    ASSERT_NE(process, nullptr);
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, 5000);
    ::CloseHandle(process);
    ::DeleteFileA(logPath.c_str());
    EXPECT_TRUE(PumpUntil([&] { return Logged("4/1 0"); }, 30000));
    EXPECT_NE(room.link.GetProcessId(), first);
    room.link.StopGameClient();
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    return RUN_ALL_TESTS();
}

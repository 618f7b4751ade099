// The room's end of its game client under Wine, against GameEndStub.exe: a
// real process, its window, the shared block and WM_COPYDATA both ways.
#include "ChannelMessage.h"
#include "ClientUserManager.h"
#include "GameClientLink.h"
#include "GlobalAttemper.h"
#include "GlobalRoomLobby.h"
#include "GlobalUnits.h"
#include "ListRecords.h"
#include "ProcessReaper.h"
#include "RoomTestUsers.h"
#include "ShareBlock.h"
#include "ShellObjects.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr DWORD kMe = 10001, kMate = 20;

class CStubRoom : public IGameClientRoom {
public:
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
    const tagRoomUserRecord* GetLocalUser() override
    {
        IUserItem* me = users.FindUserItemByID(kMe);
        return me != nullptr ? me->GetUserRecord() : nullptr;
    }
    const CSignItemList& GetSignItems() const override { return signs; }
    IRoomLobby& GetLobby() override { return GetGlobalRoomLobby(); }
    bool SendPacket(WORD main, WORD sub, const void*, WORD) override
    {
        sent.push_back(std::to_string(main) + "/" + std::to_string(sub));
        return true;
    }
    void SitDownFromGame(WORD table, WORD chair) override {}
    void SetRelationFromGame(DWORD, BYTE) override {}
    void OnMatchClientSeated() override {}
    void OnMatchReEnrolAsked() override {}
    void OnMatchClientClosed() override {}

    CGameClientLink link{*this};
    std::vector<std::string> sent;
    CClientUserManager users{GetGlobalRoomLobby().GetUserItemPool()};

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
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    tagGameKindItem kind = KindRecord(10, 1);
    tagGameServerItem server{};
    CSignItemList signs;
    HWND window = nullptr;
    HANDLE mapping = nullptr;
    BYTE* block = nullptr;
    std::string shareName;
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
    void Scenario(const char* name) { ::SetEnvironmentVariableA("GAME_STUB_SCENARIO", name); }

    std::vector<std::string> Log() const
    {
        std::ifstream file(logPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& line) const
    {
        const auto lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Handles the room's messages until done or five seconds have passed.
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

    std::string logPath;
    CStubRoom room;
};

TEST_F(GameClientLinkTest, TheGameStartsAnnouncesItselfAndGetsTheRoomItsTableAndTheGoAhead)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(StartAndWaitReady());
    EXPECT_NE(room.link.GetGameWindow(), nullptr);
    const std::vector<std::string> expected = {"2/1 90", "3/1", "3/1", "4/1 0"};
    std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], expected[0]);
    EXPECT_EQ(log[1].substr(0, 4), "3/1 ");
    EXPECT_EQ(log[2].substr(0, 4), "3/1 ");
    EXPECT_EQ(log[3], expected[3]);

    // A seat change with the game open: no second process, the data again.
    const DWORD process = room.link.GetProcessId();
    EXPECT_FALSE(room.link.StartGameClient());
    EXPECT_EQ(room.link.GetProcessId(), process);
    log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("2/1 90")), 2);

    // Another process's window may not announce itself.
    EXPECT_FALSE(room.link.OnChannelMessage(0, 1, nullptr, 0, room.GetRoomWindow()));
    room.link.StopGameClient();
    EXPECT_TRUE(PumpUntil([&] { return HasEnded(process); }));
}

// The lobby's failure log (FailureLog.h), whole.
std::string FailureLogText()
{
    char folder[MAX_PATH] = "";
    ::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder);
    std::ifstream file(std::string(folder) + "\\trgame Files\\trgame.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(GameClientLinkTest, ARefusedProgramNameStartsNothing)
{
    ASSERT_TRUE(room.Open("..\\GameEndStub.exe"));
    const std::string before = FailureLogText();
    EXPECT_FALSE(room.link.StartGameClient());
    EXPECT_EQ(room.link.GetProcessId(), 0u);
    EXPECT_FALSE(room.link.IsProcessRunning());
    // A line of its own: the next entry does not run into it.
    EXPECT_EQ(FailureLogText().substr(before.size()), "game client not started: refused program name \"..\\GameEndStub.exe\"\n");
}

TEST_F(GameClientLinkTest, AnnouncingFromAChildWindowIsRefused)
{
    Scenario("child-ready");
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(room.link.StartGameClient());
    PumpUntil([] { return false; }, 1500);
    EXPECT_EQ(room.link.GetGameWindow(), nullptr);
    EXPECT_FALSE(Logged("2/1 90"));
    room.link.StopGameClient();
}

// The stop tells the game and returns; the lobby ends a game that ignores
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
        ASSERT_TRUE(PumpUntil([&] { return Logged(c.up); }));
        const HANDLE process = Hold(room.link.GetProcessId());
        ASSERT_NE(process, nullptr);
        const DWORD start = ::GetTickCount();
        room.link.StopGameClient();
        EXPECT_LT(::GetTickCount() - start, 500u);
        EXPECT_EQ(room.link.GetProcessId(), 0u);
        EXPECT_EQ(Logged("4/2 0"), c.told);
        if (c.told) EXPECT_EQ(::WaitForSingleObject(process, 0), DWORD(WAIT_TIMEOUT)) << "ended without its grace";
        EXPECT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }));
        const DWORD ended = ::GetTickCount() - start;
        if (c.told) EXPECT_GE(ended, 900u);
        else EXPECT_LT(ended, 900u);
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
    tagRoomUserRecord* me = room.users.FindUserItemByID(kMe)->GetUserRecord();
    const auto count = [&](const std::string& line) {
        const auto lines = Log();
        return std::count(lines.begin(), lines.end(), line);
    };

    Scenario("ignore-close");
    ASSERT_TRUE(StartAndWaitReady());
    HANDLE first = Hold(room.link.GetProcessId());
    room.link.StopGameClient();
    EXPECT_FALSE(room.link.StartGameClient());
    EXPECT_EQ(room.link.GetProcessId(), 0u);
    EXPECT_EQ(::WaitForSingleObject(first, 0), DWORD(WAIT_TIMEOUT));
    ASSERT_TRUE(PumpUntil([&] { return room.link.GetProcessId() != 0; }));
    EXPECT_EQ(::WaitForSingleObject(first, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(PumpUntil([&] { return count("4/1 0") == 2; }));
    ::CloseHandle(first);

    // Stopped again; the user sits elsewhere before the game has gone.
    HANDLE second = Hold(room.link.GetProcessId());
    room.link.StopGameClient();
    EXPECT_FALSE(room.link.StartGameClient());
    me->wTableID = 2;
    EXPECT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(second, 0) == WAIT_OBJECT_0; }));
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(room.link.GetProcessId(), 0u);
    EXPECT_EQ(count("4/1 0"), 2);
    ::CloseHandle(second);

    // One that never announced itself is ended for the next.
    Scenario("no-ready");
    ASSERT_TRUE(room.link.StartGameClient());
    ASSERT_TRUE(PumpUntil([&] { return Logged("silent"); }));
    HANDLE silent = Hold(room.link.GetProcessId());
    room.link.StartGameClient();
    if (room.link.GetProcessId() != 0) EXPECT_EQ(::WaitForSingleObject(silent, 0), DWORD(WAIT_OBJECT_0));
    ASSERT_TRUE(PumpUntil([&] { return room.link.GetProcessId() != 0; }));
    EXPECT_EQ(::WaitForSingleObject(silent, 0), DWORD(WAIT_OBJECT_0));
    ::CloseHandle(silent);
    room.link.StopGameClient();
}

// The lobby's reaper lets go of a process that goes by itself within its
// grace, and its own end waits out the grace of what it still holds and
// ends it: a game told to close as the lobby ends does not outlive it.
TEST_F(GameClientLinkTest, TheReaperLetsAGameGoByItselfAndEndsWhatItHoldsAtItsEnd)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    ASSERT_TRUE(StartAndWaitReady());
    {
        CProcessReaper reaper;
        reaper.EndProcessAfter(room.link.GetProcessId(), 20000);
        EXPECT_EQ(reaper.GetHeldCount(), 1u);
        room.link.StopGameClient();
        EXPECT_TRUE(PumpUntil([&] { return reaper.GetHeldCount() == 0; }));
        EXPECT_TRUE(Logged("exit"));
    }

    Scenario("ignore-close");
    ::DeleteFileA(logPath.c_str());
    ASSERT_TRUE(StartAndWaitReady());
    const HANDLE process = Hold(room.link.GetProcessId());
    const DWORD start = ::GetTickCount();
    {
        CProcessReaper reaper;
        reaper.EndProcessAfter(room.link.GetProcessId(), 1000);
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
    // The game's own send came back in time for it to end by itself.
    EXPECT_LT(::GetTickCount() - start, 900u);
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
        if (room.GetRoomWindow() == nullptr) ASSERT_TRUE(room.Open("GameEndStub.exe"));
        room.users.FindUserItemByID(kMe)->GetUserRecord()->cbUserStatus = status;
        ASSERT_TRUE(room.link.StartGameClient());
        ASSERT_TRUE(PumpUntil([&] { return !room.sent.empty(); }));
        EXPECT_EQ(room.sent, std::vector<std::string>{status == 5 ? "2/4" : "2/3"});
        EXPECT_EQ(room.link.GetGameWindow(), nullptr);
    }
}

TEST_F(GameClientLinkTest, AGameReadyWhileItsUserHasNoSeatIsClosedOnceItsSendHasReturned)
{
    ASSERT_TRUE(room.Open("GameEndStub.exe"));
    room.users.FindUserItemByID(kMe)->GetUserRecord()->wTableID = kInvalidTableID;
    ASSERT_TRUE(room.link.StartGameClient());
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

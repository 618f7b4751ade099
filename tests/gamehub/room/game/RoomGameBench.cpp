// Benchmarks of a room's user download and of its game packets under Wine
// (run by hand from the win32 build's bin/gamehub-roomview folder):
//   scripts/wine-run.sh build/win32/bin/gamehub-roomview/room_game_bench.exe [quick] [download|game|seats]
// A real CRoomViewItem on the frame's double, hidden as a room is while it
// logs on, driven through its socket sink as its room server drives it.
// Figures are the best of a few runs, in milliseconds.
//   download  the users of the components' generator (the local user
//             first, standing) sent as 2/100 packets of whole records, as
//             the platform peer packs them, then 1/103: the manager, list,
//             grid and online counts filled. Per user at 5,000 over 500
//             (goal 1.2 or less), and against the components' host fill of
//             the same users (HostArrivals.h) in the same run, the two in
//             turn. The room's figures are checked against what it holds
//             afterwards.
//   game      server packets of main 100 (16 and 4,080 bytes of payload)
//             through the room's handler to its game client: the room
//             starts BenchGame.exe, which announces its window and counts
//             what arrives (BenchGameWindow.h). Per packet, against a
//             WM_COPYDATA round trip of the same bytes between two windows
//             of this program (the receiver on a thread of its own), and
//             against the same bytes sent straight to the game's window (the
//             room's own share of the cost), the three taken in turn.
//   seats     the longest the room's thread is held at a time (a packet
//             read, a message dispatched, a look into the queue, which
//             handles what another thread sent, or a call of the room's
//             window procedure; the room's boxes left unshown) from the 2/101
//             that seats the local user until the room has taken the ready of
//             the game it started (BenchGame.exe), in rooms of 101 and of
//             65,535 users; against the longest over the same time from a
//             2/101 that seats another user (no seat of the local user, no
//             game), in the same room and run, the two in turn. Goals: the
//             seat against no seat 2 or less in each room, the seat in the
//             large room against the small one 1.2 or less.
//   resets    the longest step (as above) while 100 pairs of 2/101, which
//             seats the local user at another table, and 2/103, which resets
//             his seat, are read, each followed by what it posted, and then
//             until the room is settled (no client left, or the client
//             announced); against 100 2/101 alone from the same start, in
//             the same run, the two in turn (goal 1.2 or less). The room
//             starts BenchGame.exe for a seat.
// quick: 2,000 users in place of 5,000 and 65,535, fewer packets and runs.
#include "BenchClock.h"
#include "BenchGameWindow.h"
#include "ChannelMessage.h"
#include "DemoRoom.h"
#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "HostArrivals.h"
#include "LoggedOnRoom.h"
#include "ListServer.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomProtocol.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WaitFor.h"
#include "WindowMessages.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr const char* kBenchGameProgram = "BenchGame.exe";

int TablesFor(int users) { return std::max(10, users / 3); }

class CBenchFrame : public CGameRoomFrame {
public:
    using CGameRoomFrame::CGameRoomFrame;
    DWORD OnlineCount() { return Server()->GetItemRecord()->dwOnLineCount; }
};

// A room of the frame, logged on up to its user list: its configuration
// (the tables of `room`) and columns. Null when it does not open.
CRoomViewItem* OpenRoom(CBenchFrame& frame, const tagDemoRoom& room)
{
    return OpenLoggedOnRoom(frame, room);
}

void CloseRoom(CRoomViewItem* room)
{
    room->CloseRoomView();
    room->Release();
}

// 2/100 as the platform peer sends it: whole records, each packet within
// the payload limit.
std::vector<RoomBytes> EnterPackets(const std::vector<tagRoomUserRecord>& users)
{
    std::vector<RoomBytes> packets;
    for (const tagRoomUserRecord& user : users) {
        const std::vector<BYTE> record = EncodeUserEnter(user, 0);
        if (packets.empty() || packets.back().size() + record.size() > PACKET_PAYLOAD_MAX) packets.emplace_back();
        packets.back().insert(packets.back().end(), record.begin(), record.end());
    }
    return packets;
}

// ---------------------------------------------------------------------------
// The user download

// The generator's room with its local user standing: a seated one would
// start the game at the logon's end.
tagDemoRoom DownloadRoom(int users)
{
    tagDemoRoom room = MakeGeneratedRoom(users, TablesFor(users), 11);
    tagRoomUserRecord& local = room.Users.front();
    local.wTableID = kInvalidTableID;
    local.wChairID = kInvalidChairID;
    local.cbUserStatus = US_FREE;
    return room;
}

struct tagDownload {
    double dTime = 1e300, dFinish = 0;  // dFinish: the 1/103 of the best run
    int nUsers = 0, nRows = 0, nChairs = 0;
    DWORD dwOnline = 0;
    std::size_t nPackets = 0;
};

int ChairsTaken(CTableFrame& grid)
{
    int taken = 0;
    for (WORD table = 0; table < grid.GetTableCount(); ++table)
        for (WORD chair = 0; chair < grid.GetChairCount(); ++chair)
            if (grid.GetChairUser(table, chair) != nullptr) ++taken;
    return taken;
}

// One run of the download into `best` (kept when it is the best so far).
void Download(CBenchFrame& frame, const tagDemoRoom& room, tagDownload& best)
{
    const std::vector<RoomBytes> packets = EnterPackets(room.Users);
    g_GlobalUnits.GetLogonUserData().dwUserID = room.dwLocalUserID;
    best.nPackets = packets.size();
    {
        CRoomViewItem* view = OpenRoom(frame, room);
        if (view == nullptr) return;
        // What opening the room posted, before the clock starts.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        const double start = BenchNow();
        for (const RoomBytes& packet : packets) ReadRoomPacket(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
        const double entered = BenchNow();
        ReadRoomPacket(*view, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
        const double finished = BenchNow();
        if (finished - start < best.dTime) best.dTime = finished - start, best.dFinish = finished - entered;
        best.nUsers = view->GetUserManager().GetUserCount();
        best.nRows = int(SendMessageA(view->GetUserListView().m_hWnd, LVM_GETITEMCOUNT, 0, 0));
        best.nChairs = ChairsTaken(view->GetTableFrame());
        best.dwOnline = frame.OnlineCount();
        CloseRoom(view);
    }
}

void DownloadSection(bool quick, int runs)
{
    const int small = 500, large = quick ? 2000 : 5000;
    CBenchFrame frame("DemoCards.exe");
    const tagDemoRoom fewRoom = DownloadRoom(small), manyRoom = DownloadRoom(large);
    // Seated users in the generator's rooms: what the grid must show.
    const auto seated = [](const tagDemoRoom& room) {
        return int(std::count_if(room.Users.begin(), room.Users.end(), [&](const tagRoomUserRecord& user) {
            const BYTE status = user.cbUserStatus & 0x0F;
            return user.wTableID < room.wTableCount && status >= US_SIT && status != US_LOOKON;
        }));
    };
    tagDownload few, many;
    tagArrival hostFew{1e300, 1e300}, hostMany{1e300, 1e300};
    const auto host = [](const tagDemoRoom& room, tagArrival& best) {
        const tagArrival one = HostArrivals(room, 1);
        if (one.dAdd + one.dFinish < best.dAdd + best.dFinish) best = one;
    };
    // The room and the host in turn, either first, so that both see the
    // same machine.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            Download(frame, fewRoom, few), host(fewRoom, hostFew);
            Download(frame, manyRoom, many), host(manyRoom, hostMany);
        } else {
            host(fewRoom, hostFew), Download(frame, fewRoom, few);
            host(manyRoom, hostMany), Download(frame, manyRoom, many);
        }
    }
    std::printf("user download: 2/100 packets, then 1/103, through the room's handler, best of %d runs, ms\n", runs);
    for (const auto& [size, result, room] : {std::tuple{small, &few, &fewRoom}, std::tuple{large, &many, &manyRoom}})
        std::printf("  %5d users in %4zu packets %11.3f, 1/103 of it %9.3f  (held: %d users, %d rows, %d of %d chairs, "
                    "online %lu)\n",
                    size, result->nPackets, result->dTime, result->dFinish, result->nUsers, result->nRows, result->nChairs,
                    seated(*room), (unsigned long)result->dwOnline);
    std::printf("  per user, %d over 500 (goal 1.2 or less)      %8.3f x\n", large,
                (many.dTime / large) / (few.dTime / small));
    std::printf("the components' host fill of the same users (arrivals, then the logon's end), ms\n");
    std::printf("  %5d users                    %11.3f, the logon's end of it %9.3f\n", small,
                hostFew.dAdd + hostFew.dFinish, hostFew.dFinish);
    std::printf("  %5d users                    %11.3f, the logon's end of it %9.3f\n", large,
                hostMany.dAdd + hostMany.dFinish, hostMany.dFinish);
    std::printf("  per user, %d over 500                         %8.3f x\n", large,
                ((hostMany.dAdd + hostMany.dFinish) / large) / ((hostFew.dAdd + hostFew.dFinish) / small));
    std::printf("the room's download against the host fill, 500 users    %8.3f x\n",
                few.dTime / (hostFew.dAdd + hostFew.dFinish));
    std::printf("the room's download against the host fill, %d users   %8.3f x\n", large,
                many.dTime / (hostMany.dAdd + hostMany.dFinish));
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// Game packets

// A window of this program on a thread of its own that stands for the game:
// the reference's receiver.
class CGameThreadWindow {
public:
    CGameThreadWindow()
    {
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_Thread = std::thread([this, ready] {
            m_dwThreadId = GetCurrentThreadId();
            RegisterBenchGameClass(GetModuleHandleA(nullptr));
            m_hWnd = CreateWindowA(kBenchGameClass, "reference", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
            SetEvent(ready);
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
            DestroyWindow(m_hWnd);
        });
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }
    ~CGameThreadWindow()
    {
        PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
        m_Thread.join();
    }
    HWND GetWindow() const { return m_hWnd; }

private:
    std::thread m_Thread;
    HWND m_hWnd = nullptr;
    DWORD m_dwThreadId = 0;
};

struct tagPacketTimes {
    double dRoom = 1e300, dReference = 1e300, dStraight = 1e300;
    LRESULT nRoomArrived = 0, nReferenceArrived = 0, nStraightArrived = 0;
};

// The channel's round trip of one relayed packet's bytes, `count` times.
double RoundTrips(HWND from, HWND to, const std::vector<BYTE>& message, int count)
{
    const double start = BenchNow();
    for (int i = 0; i < count; ++i) {
        COPYDATASTRUCT copy{CHANNEL_COPYDATA_TAG, DWORD(message.size()), const_cast<BYTE*>(message.data())};
        SendMessageA(to, WM_COPYDATA, WPARAM(from), LPARAM(&copy));
    }
    return BenchNow() - start;
}

tagPacketTimes GamePackets(CRoomViewItem& room, HWND game, HWND reference, HWND sender, WORD payloadSize, int count,
                           int runs)
{
    RoomBytes payload(payloadSize);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = BYTE(i * 7);
    // What the room sends for it: the packet's main and sub, then its payload.
    RoomBytes relayed{100, 0, 1, 0};
    relayed.insert(relayed.end(), payload.begin(), payload.end());
    const std::vector<BYTE> message = WriteChannelMessage(1, 2, relayed.data(), relayed.size());
    tagPacketTimes best;
    const auto throughRoom = [&] {
        SendMessageA(game, kBenchGameTakeCount, 0, 0);
        const double start = BenchNow();
        for (int i = 0; i < count; ++i) ReadRoomPacket(room, 100, 1, payload);
        best.dRoom = std::min(best.dRoom, BenchNow() - start);
        best.nRoomArrived = SendMessageA(game, kBenchGameTakeCount, 0, 0);
    };
    const auto reference_ = [&] {
        SendMessageA(reference, kBenchGameTakeCount, 0, 0);
        best.dReference = std::min(best.dReference, RoundTrips(sender, reference, message, count));
        best.nReferenceArrived = SendMessageA(reference, kBenchGameTakeCount, 0, 0);
    };
    const auto straight = [&] {
        SendMessageA(game, kBenchGameTakeCount, 0, 0);
        best.dStraight = std::min(best.dStraight, RoundTrips(sender, game, message, count));
        best.nStraightArrived = SendMessageA(game, kBenchGameTakeCount, 0, 0);
    };
    // Each goes first in turn, so that all three see the same machine.
    for (int run = 0; run < runs; ++run) {
        if (run % 3 == 0) throughRoom(), reference_(), straight();
        else if (run % 3 == 1) reference_(), straight(), throughRoom();
        else straight(), throughRoom(), reference_();
    }
    return best;
}

bool GameSection(bool quick, int runs)
{
    const int count = quick ? 300 : 3000;
    tagDemoRoom room = MakeGeneratedRoom(4, 10, 11);
    // The local user and three table mates at table 0: the logon's end
    // starts the game for his seat.
    for (std::size_t i = 0; i < room.Users.size(); ++i) {
        room.Users[i].wTableID = 0;
        room.Users[i].wChairID = WORD(i);
        room.Users[i].cbUserStatus = US_SIT;
    }
    g_GlobalUnits.GetLogonUserData().dwUserID = room.dwLocalUserID;
    CBenchFrame frame(kBenchGameProgram);
    CRoomViewItem* view = OpenRoom(frame, room);
    if (view == nullptr) {
        std::fprintf(stderr, "room_game_bench: the room did not open\n");
        return false;
    }
    for (const RoomBytes& packet : EnterPackets(room.Users)) ReadRoomPacket(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
    ReadRoomPacket(*view, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
    if (!PumpUntil([&] { return view->GetGameClientLink().GetGameWindow() != nullptr; }, 30000)) {
        std::fprintf(stderr, "room_game_bench: %s did not announce itself\n", kBenchGameProgram);
        CloseRoom(view);
        return false;
    }
    const HWND game = view->GetGameClientLink().GetGameWindow();
    CGameThreadWindow reference;
    HWND sender = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::printf("game packets (main 100) to the game, %d a run, best of %d runs, ms\n", count, runs);
    for (const WORD size : {WORD(16), WORD(4080)}) {
        const tagPacketTimes times = GamePackets(*view, game, reference.GetWindow(), sender, size, count, runs);
        std::printf("  payload %4u bytes\n", unsigned(size));
        std::printf("    through the room to the game (arrived %4ld) %10.3f  %8.2f us a packet\n",
                    long(times.nRoomArrived), times.dRoom, times.dRoom * 1000 / count);
        std::printf("    two windows of this program  (arrived %4ld) %10.3f  %8.2f us a packet\n",
                    long(times.nReferenceArrived), times.dReference, times.dReference * 1000 / count);
        std::printf("    straight to the game's window (arrived %4ld) %9.3f  %8.2f us a packet\n",
                    long(times.nStraightArrived), times.dStraight, times.dStraight * 1000 / count);
        std::printf("    the room against two windows of this program     %8.3f x\n", times.dRoom / times.dReference);
        std::printf("    the room against straight to the game's window   %8.3f x\n", times.dRoom / times.dStraight);
    }
    std::fflush(stdout);
    DestroyWindow(sender);
    const DWORD process = view->GetGameClientLink().GetProcessId();
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    CloseRoom(view);
    // The close sends 4/2 and waits a second; the game ends on it.
    const bool ended = handle == nullptr || WaitForSingleObject(handle, 10000) == WAIT_OBJECT_0;
    if (handle != nullptr) CloseHandle(handle);
    if (!ended) std::fprintf(stderr, "room_game_bench: %s did not end\n", kBenchGameProgram);
    return ended;
}

// ---------------------------------------------------------------------------
// Seats and resets

// The longest the room's thread was held by one step: a packet read, one
// message dispatched, or one look into the queue (which runs what another
// thread sent meanwhile, the game's messages among them). A reset's notice
// box is left unshown: its loop waits for the user, not for the room.
class CStallClock {
public:
    void Read(CRoomViewItem& room, WORD main, WORD sub, const RoomBytes& payload)
    {
        Time([&] { ReadRoomPacket(room, main, sub, payload); });
        Drain();
    }
    // Every message waiting, each timed.
    void Drain()
    {
        MSG msg;
        for (;;) {
            BOOL got = FALSE;
            Time([&] { got = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); });
            if (!got) return;
            if (msg.message != WM_ROOM_SHOW_BOX) Time([&] { DispatchMessageA(&msg); });
        }
    }
    bool DrainUntil(const std::function<bool()>& done, DWORD timeoutMs)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > timeoutMs) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            Drain();
        }
        return true;
    }
    // Messages until `milliseconds` have passed since `start` (BenchNow).
    void DrainFor(double start, double milliseconds)
    {
        while (BenchNow() - start < milliseconds) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            Drain();
        }
    }
    double GetLongest() const { return m_dLongest; }
    void Note(double milliseconds) { m_dLongest = std::max(m_dLongest, milliseconds); }

    template <class Work>
    void Time(Work work)
    {
        const double start = BenchNow();
        work();
        Note(BenchNow() - start);
    }

private:
    double m_dLongest = 0;
};

// Every call of a window's procedure timed into a clock, wherever the thread
// makes it (a wait may also run what another thread sent).
class CProcedureClock {
public:
    CProcedureClock(HWND window, CStallClock& clock) : m_hWnd(window)
    {
        s_pClock = &clock;
        s_Previous = WNDPROC(SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(&CProcedureClock::Proc)));
    }
    ~CProcedureClock()
    {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, LONG_PTR(s_Previous));
        s_pClock = nullptr;
    }
    CProcedureClock(const CProcedureClock&) = delete;
    CProcedureClock& operator=(const CProcedureClock&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        const double start = BenchNow();
        const LRESULT result = CallWindowProcA(s_Previous, window, msg, wParam, lParam);
        if (s_pClock != nullptr) s_pClock->Note(BenchNow() - start);
        return result;
    }

    HWND m_hWnd;
    static inline CStallClock* s_pClock = nullptr;
    static inline WNDPROC s_Previous = nullptr;
};

struct tagSeatRun {
    double dLongest = 1e300;  // the best run's longest step, ms
    double dSettled = 0;      // that run's time from its first packet until settled
    int nStarted = 0;         // game processes it started
};

// One run: `count` times the local user seated at the next table, each seat
// followed by a reset of it when `resets`; into `best` when its longest step
// is the shortest so far. False when the room did not settle.
bool SeatRun(CBenchFrame& frame, const tagDemoRoom& room, int count, bool resets, tagSeatRun& best)
{
    CRoomViewItem* view = OpenRoom(frame, room);
    if (view == nullptr) return false;
    for (const RoomBytes& packet : EnterPackets(room.Users)) ReadRoomPacket(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
    ReadRoomPacket(*view, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
    PumpUntil([] { return false; }, 50);
    CGameClientLink& link = view->GetGameClientLink();
    std::vector<HANDLE> games;
    DWORD lastProcess = 0;
    const auto noteGame = [&] {
        const DWORD process = link.GetProcessId();
        if (process == 0 || process == lastProcess) return;
        lastProcess = process;
        games.push_back(OpenProcess(SYNCHRONIZE, FALSE, process));
    };
    const auto allGone = [&](std::size_t but) {
        for (std::size_t i = 0; i + but < games.size(); ++i)
            if (games[i] != nullptr && WaitForSingleObject(games[i], 0) != WAIT_OBJECT_0) return false;
        return true;
    };
    const RoomBytes reset{'r', 0};
    CStallClock clock;
    const double start = BenchNow();
    for (int i = 0; i < count; ++i) {
        const WORD table = WORD(1 + i % (room.wTableCount - 1));
        clock.Read(*view, MAIN_RS_USER, SUB_RS_USER_STATUS,
                   RoomRecordBytes(tagUserStatusNotice{room.dwLocalUserID, table, 0, US_SIT}));
        noteGame();
        if (!resets) continue;
        clock.Read(*view, MAIN_RS_USER, SUB_RS_USER_SEAT_RESET, reset);
        noteGame();
    }
    const bool settled = clock.DrainUntil(
        [&] {
            noteGame();
            if (link.IsStartWaiting()) return false;
            return resets ? link.GetProcessId() == 0 && allGone(0) : link.GetGameWindow() != nullptr && allGone(1);
        },
        30000);
    const double spent = BenchNow() - start;
    if (settled && clock.GetLongest() < best.dLongest) {
        best.dLongest = clock.GetLongest();
        best.dSettled = spent;
        best.nStarted = int(games.size());
    }
    CloseRoom(view);
    // The lobby ends what the room let go; the next run starts without it.
    for (HANDLE game : games) {
        if (game == nullptr) continue;
        WaitForSingleObject(game, 10000);
        CloseHandle(game);
    }
    return settled;
}

bool ResetSection(bool quick, int runs)
{
    const int count = quick ? 20 : 100;
    const tagDemoRoom room = DownloadRoom(4);
    g_GlobalUnits.GetLogonUserData().dwUserID = room.dwLocalUserID;
    CBenchFrame frame(kBenchGameProgram);
    tagSeatRun pairs, seats;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) ok = SeatRun(frame, room, count, true, pairs) && SeatRun(frame, room, count, false, seats) && ok;
        else ok = SeatRun(frame, room, count, false, seats) && SeatRun(frame, room, count, true, pairs) && ok;
    }
    std::printf("seats and resets: the room's longest step (a packet read or a message dispatched), best of %d runs, ms\n",
                runs);
    std::printf("  %d pairs of 2/101 and 2/103  %9.3f  (settled after %9.3f, %d games started)\n", count,
                pairs.dLongest, pairs.dSettled, pairs.nStarted);
    std::printf("  %d 2/101 alone               %9.3f  (settled after %9.3f, %d games started)\n", count,
                seats.dLongest, seats.dSettled, seats.nStarted);
    std::printf("  the pairs against the seats alone (goal 1.2 or less)  %8.3f x\n", pairs.dLongest / seats.dLongest);
    std::fflush(stdout);
    if (!ok) std::fprintf(stderr, "room_game_bench: a room did not settle\n");
    return ok;
}

// ---------------------------------------------------------------------------
// A seat against no seat

struct tagSeatStalls {
    double dSeat = 1e300, dNoSeat = 1e300;  // the best run's longest step of each
    double dReady = 0;                      // the best seat run's time until the ready was taken
};

// What a step read or posted, untimed, until done; the room's boxes unshown.
bool Settle(const std::function<bool()>& done)
{
    CStallClock untimed;
    return untimed.DrainUntil(done, 30000);
}

// The local user seated at the room's last table, until the room has taken
// its game's ready; then his seat reset and the game gone. False when the
// game did not announce itself or did not go.
bool SeatStep(CRoomViewItem& view, const tagDemoRoom& room, double& longest, double& spent)
{
    CGameClientLink& link = view.GetGameClientLink();
    CStallClock clock;
    const double start = BenchNow();
    {
        CProcedureClock procedure(view.GetWindowHandle(), clock);
        clock.Read(view, MAIN_RS_USER, SUB_RS_USER_STATUS,
                   RoomRecordBytes(tagUserStatusNotice{room.dwLocalUserID, WORD(room.wTableCount - 1), 0, US_SIT}));
        if (!clock.DrainUntil([&] { return link.GetGameWindow() != nullptr; }, 30000)) return false;
    }
    spent = BenchNow() - start;
    longest = clock.GetLongest();
    HANDLE game = OpenProcess(SYNCHRONIZE, FALSE, link.GetProcessId());
    ReadRoomPacket(view, MAIN_RS_USER, SUB_RS_USER_SEAT_RESET, RoomBytes{'r', 0});
    const bool gone = Settle([&] { return game == nullptr || WaitForSingleObject(game, 0) == WAIT_OBJECT_0; });
    if (game != nullptr) CloseHandle(game);
    return gone && Settle([&] { return !link.IsStartWaiting() && link.GetProcessId() == 0; });
}

// Another user, standing, seated at the table before the last for `duration`
// milliseconds, then standing again.
void NoSeatStep(CRoomViewItem& view, const tagDemoRoom& room, DWORD other, double duration, double& longest)
{
    CStallClock clock;
    const double start = BenchNow();
    {
        CProcedureClock procedure(view.GetWindowHandle(), clock);
        clock.Read(view, MAIN_RS_USER, SUB_RS_USER_STATUS,
                   RoomRecordBytes(tagUserStatusNotice{other, WORD(room.wTableCount - 2), 0, US_SIT}));
        clock.DrainFor(start, duration);
    }
    longest = clock.GetLongest();
    ReadRoomPacket(view, MAIN_RS_USER, SUB_RS_USER_STATUS,
                   RoomRecordBytes(tagUserStatusNotice{other, kInvalidTableID, kInvalidChairID, US_FREE}));
    CStallClock().Drain();
}

// A room of `users` (the local user first, standing; the last tables free)
// measured `runs` times each way; false when it did not open or a game did
// not come or go.
bool SeatStalls(int users, int runs, tagSeatStalls& best)
{
    const tagDemoRoom room = DownloadRoom(users);
    const auto standing = std::find_if(room.Users.begin() + 1, room.Users.end(), [](const tagRoomUserRecord& user) {
        return user.wTableID == kInvalidTableID && LowStatus(user.cbUserStatus) == US_FREE;
    });
    if (standing == room.Users.end()) return false;
    g_GlobalUnits.GetLogonUserData().dwUserID = room.dwLocalUserID;
    CBenchFrame frame(kBenchGameProgram);
    CRoomViewItem* view = OpenRoom(frame, room);
    if (view == nullptr) return false;
    for (const RoomBytes& packet : EnterPackets(room.Users)) ReadRoomPacket(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
    ReadRoomPacket(*view, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
    CStallClock().Drain();
    // A first seat, untimed, gives the first no-seat run its time.
    double seat = 0, noSeat = 0, spent = 0;
    bool ok = SeatStep(*view, room, seat, spent);
    for (int run = 0; ok && run < runs; ++run) {
        if (run % 2 == 1) NoSeatStep(*view, room, standing->dwUserID, spent, noSeat);
        ok = SeatStep(*view, room, seat, spent);
        if (run % 2 == 0) NoSeatStep(*view, room, standing->dwUserID, spent, noSeat);
        if (!ok) break;
        if (seat < best.dSeat) best.dSeat = seat, best.dReady = spent;
        best.dNoSeat = std::min(best.dNoSeat, noSeat);
    }
    CloseRoom(view);
    return ok;
}

bool SeatSection(bool quick, int runs)
{
    const int small = 101, large = quick ? 2000 : kMaxRoomUsers;
    tagSeatStalls few, many;
    const bool ok = SeatStalls(small, runs, few) && SeatStalls(large, runs, many);
    std::printf("a seat against no seat: the room's longest step from the local user's 2/101 until it took the "
                "game's ready, against the same time from another user's 2/101, best of %d runs, ms\n",
                runs);
    for (const auto& [size, result] : {std::pair{small, &few}, std::pair{large, &many}})
        std::printf("  %5d users: seat %9.3f (ready after %9.3f), no seat %9.3f, seat against no seat %7.3f x "
                    "(goal 2 or less)\n",
                    size, result->dSeat, result->dReady, result->dNoSeat, result->dSeat / result->dNoSeat);
    std::printf("  the seat, %d users against %d   %7.3f x (goal 1.2 or less)\n", large, small,
                many.dSeat / few.dSeat);
    std::fflush(stdout);
    if (!ok) std::fprintf(stderr, "room_game_bench: a seat's game did not come or go\n");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "quick") quick = true;
        else only = argv[i];
    }
    const int runs = quick ? 2 : 4;
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    bool ok = true;
    if (only.empty() || only == "download") DownloadSection(quick, runs);
    if (only.empty() || only == "game") ok = GameSection(quick, runs) && ok;
    if (only.empty() || only == "seats") ok = SeatSection(quick, runs) && ok;
    if (only.empty() || only == "resets") ok = ResetSection(quick, runs) && ok;
    UninitSkinUi();
    return ok ? 0 : 1;
}

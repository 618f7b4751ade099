// Benchmarks of packets about a few users in a crowded room, under Wine (run
// by hand from the win32 build's bin/gamehub-roomview folder):
//   scripts/wine-run.sh build/win32/bin/gamehub-roomview/room_users_bench.exe [quick] [score|matchlist]
// A real CRoomViewItem on the frame's double, logged on and shown, driven
// through its socket sink as its room server drives it; the window's queue
// is emptied after every packet, and once more when the room's refresh
// timer has come due. Figures are the best of five runs (the two sizes in
// turn), in milliseconds.
//   score      2/102 for one standing user (a different one each packet,
//              anywhere in the list; the grid's own redraw of a seated one
//              is left out), per packet, in rooms of 500 and 50,000 users:
//              50,000 over 500 (goal 1.3 or less). 20 bursts of 1,000
//              packets, each followed by the refresh it brings due.
//   matchlist  500/104 naming 1,000 users of a match room, each of them
//              losing his row and leaving, per packet, beside 500 and
//              50,000 other users: 50,000 over 500 (goal 1.5 or less).
// quick: 5,000 in place of 50,000, one run. The enter and leave notices
// are filtered out (the profile's filter): their cost is the chat's.
#include "BenchClock.h"
#include "GlobalOption.h"
#include "RoomBenchLobby.h"
#include "game/LoggedOnRoom.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

void PumpQueue()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The users' 2/100 packets, as many records to a packet as fit.
std::vector<RoomBytes> PackedEnters(const std::vector<tagRoomUserRecord>& users)
{
    std::vector<RoomBytes> packets(1);
    for (const tagRoomUserRecord& user : users) {
        const std::vector<BYTE> record = EncodeUserEnter(user, 0);
        if (packets.back().size() + record.size() > PACKET_PAYLOAD_MAX) packets.emplace_back();
        packets.back().insert(packets.back().end(), record.begin(), record.end());
    }
    return packets;
}

// A room of `users`, standing or seated on its first 100 of 1,000 tables,
// the first of them the local user, standing.
tagDemoRoom UsersRoom(int users, WORD serverType)
{
    tagDemoRoom room = MakeGeneratedRoom(users, 100, 29);
    room.Users.front().wTableID = kInvalidTableID;
    room.Users.front().wChairID = kInvalidChairID;
    room.Users.front().cbUserStatus = US_FREE;
    room.wTableCount = 1000;
    room.wChairCount = 4;
    room.wServerType = serverType;
    return room;
}

// The room logged on with every user of `room`, shown on the frame made
// visible, its refresh done.
CRoomViewItem* EnterRoom(CGameRoomFrame& frame, const tagDemoRoom& room)
{
    g_GlobalUnits.GetLogonUserData().dwUserID = room.dwLocalUserID;
    CRoomViewItem* view = OpenLoggedOnRoom(frame, room);
    if (view == nullptr) return nullptr;
    for (const RoomBytes& packet : PackedEnters(room.Users)) ReadRoomPacket(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
    ReadRoomPacket(*view, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
    ::SetWindowPos(frame.hFrame, nullptr, 0, 0, 1280, 800, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    view->MoveWindow(0, 0, 1280, 800);
    view->ShowWindow(SW_SHOWNOACTIVATE);
    PumpQueue();
    Sleep(60);
    PumpQueue();
    return view;
}

void LeaveRoom(CRoomViewItem* room)
{
    room->CloseRoomView();
    room->Release();
    PumpQueue();
}

int ListRows(CRoomViewItem& room)
{
    return int(SendMessageA(room.GetUserListView().m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

// The packets in bursts of `burst`, each packet read and the queue emptied
// after it, each burst followed by the refresh it brought due; the time it
// all took but the waits for the refresh timer.
double TimePackets(CRoomViewItem& room, WORD main, WORD sub, const std::vector<RoomBytes>& packets,
                   std::size_t burst)
{
    double spent = 0;
    for (std::size_t first = 0; first < packets.size(); first += burst) {
        const double start = BenchNow();
        for (std::size_t i = first; i < std::min(first + burst, packets.size()); ++i) {
            ReadRoomPacket(room, main, sub, packets[i]);
            PumpQueue();
        }
        spent += BenchNow() - start;
        Sleep(60);
        const double due = BenchNow();
        PumpQueue();
        spent += BenchNow() - due;
    }
    return spent;
}

// The best run of packets of one kind, per packet, and the room after it.
struct tagPacketRuns {
    double dPerPacket = 1e300;
    int nUsers = 0, nRows = 0;

    // The packets read in a room of `room`'s users (bursts of `burst`).
    void Run(CGameRoomFrame& frame, const tagDemoRoom& room, WORD main, WORD sub, const std::vector<RoomBytes>& packets,
             std::size_t burst)
    {
        CRoomViewItem* view = EnterRoom(frame, room);
        if (view == nullptr) return;
        dPerPacket = std::min(dPerPacket, TimePackets(*view, main, sub, packets, burst) / double(packets.size()));
        nUsers = view->GetUserManager().GetUserCount();
        nRows = ListRows(*view);
        LeaveRoom(view);
    }
    void Print(const char* what, int size, int decimals) const
    {
        std::printf("  %s %6d users  %10.*f  (after: users %d, rows %d)\n", what, size, decimals, dPerPacket, nUsers,
                    nRows);
    }
};

void PrintRatio(int large, int small, const char* goal, const tagPacketRuns& many, const tagPacketRuns& few)
{
    std::printf("  %d over %d (goal %s or less) %6.3f x\n", large, small, goal, many.dPerPacket / few.dPerPacket);
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// 2/102

// One packet for each of `count` standing users drawn at random.
std::vector<RoomBytes> ScorePackets(const tagDemoRoom& room, int count)
{
    std::mt19937 random(7);
    std::vector<const tagRoomUserRecord*> standing;
    for (const tagRoomUserRecord& user : room.Users)
        if (user.wTableID == kInvalidTableID && user.dwUserID != room.dwLocalUserID) standing.push_back(&user);
    std::vector<RoomBytes> scores;
    for (int i = 0; i < count; ++i) {
        tagUserScoreNotice notice{};
        notice.dwUserID = standing[random() % standing.size()]->dwUserID;
        notice.dwExtraValue1 = DWORD(i);
        notice.Score.lScore = std::int64_t(random() % 100000);
        notice.Score.lWinCount = i;
        scores.push_back(RoomRecordBytes(notice));
    }
    return scores;
}

void ScoreSection(bool quick, int runs)
{
    const int small = 500, large = quick ? 5000 : 50000, packets = 20000;
    CGameRoomFrame frame(kDemoRoomProgram);
    const tagDemoRoom few = UsersRoom(small, 0), many = UsersRoom(large, 0);
    const std::vector<RoomBytes> fewScores = ScorePackets(few, packets), manyScores = ScorePackets(many, packets);
    tagPacketRuns fewBest, manyBest;
    const auto runFew = [&] { fewBest.Run(frame, few, MAIN_RS_USER, SUB_RS_USER_SCORE, fewScores, 1000); };
    const auto runMany = [&] { manyBest.Run(frame, many, MAIN_RS_USER, SUB_RS_USER_SCORE, manyScores, 1000); };
    // The two sizes in turn, either first, so that both see the same machine.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) runFew(), runMany();
        else runMany(), runFew();
    }
    std::printf("2/102 for one standing user, %d packets in bursts of 1,000, ms a packet\n", packets);
    fewBest.Print("in", small, 4);
    manyBest.Print("in", large, 4);
    PrintRatio(large, small, "1.3", manyBest, fewBest);
}

// ---------------------------------------------------------------------------
// 500/104

// A match room of `others` users and then `packets` x 1,000 more, whom the
// packets name, 1,000 a packet.
void MatchListRun(CGameRoomFrame& frame, int others, int packets, tagPacketRuns& best)
{
    constexpr int kNamed = 1000;
    const tagDemoRoom room = UsersRoom(others + packets * kNamed, kServerTypeMatchRoom);
    std::vector<RoomBytes> lists;
    for (int p = 0; p < packets; ++p) {
        std::vector<DWORD> ids;
        for (int i = 0; i < kNamed; ++i) ids.push_back(room.Users[std::size_t(others + p * kNamed + i)].dwUserID);
        lists.push_back(RoomRecordArrayBytes(ids.data(), ids.size()));
    }
    best.Run(frame, room, MAIN_RS_MATCH, SUB_RS_MATCH_USER_LIST, lists, 1);
}

void MatchListSection(bool quick, int runs)
{
    const int small = 500, large = quick ? 5000 : 50000;
    CGameRoomFrame frame(kDemoRoomProgram);
    tagPacketRuns fewBest, manyBest;
    for (int run = 0; run < runs; ++run) {
        // The small room anew for each packet: its size stays near 500.
        for (int i = 0; i < 3; ++i) MatchListRun(frame, small, 1, fewBest);
        MatchListRun(frame, large, 3, manyBest);
    }
    std::printf("500/104 naming 1,000 users who leave, ms a packet\n");
    fewBest.Print("beside", small, 3);
    manyBest.Print("beside", large, 3);
    PrintRatio(large, small, "1.5", manyBest, fewBest);
}

}  // namespace

int main(int argc, char** argv)
{
    const tagBenchWords words = ReadBenchWords(argc, argv);
    if (!StartBenchLobby()) return 1;
    g_GlobalOption.m_UserProfile.m_dwChatFilter = CHAT_FILTER_USER_INOUT;
    const int runs = words.bQuick ? 1 : 5;
    if (words.Runs("score")) ScoreSection(words.bQuick, runs);
    if (words.Runs("matchlist")) MatchListSection(words.bQuick, runs);
    UninitSkinUi();
    return 0;
}

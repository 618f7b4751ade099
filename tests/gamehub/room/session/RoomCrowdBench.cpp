// Benchmarks of a room under a crowd, under Wine (run by hand from the
// win32 build's bin/gamehub-roomview folder):
//   scripts/wine-run.sh build/win32/bin/gamehub-roomview/room_crowd_bench.exe [quick] [leave|enter|sit|list]
// A real CRoomViewItem on the frame's double, logged on and shown, driven
// through its socket sink as its room server drives it; the window's queue
// is emptied after every packet, as when each packet comes in a read of its
// own, and once more when the room's refresh timer has come due. Figures are
// the best of a few runs, in milliseconds.
//   leave  5,000 users (400 of them seated) leaving one per 2/101, in a room
//          of 100 tables and in one of 65,535, both declaring 65,535 chairs a
//          table: per departure, 65,535 tables over 100 (goal 1.2 or less).
//   enter  users arriving one per 2/100 against the same users packed as
//          many to a packet as fit, per user (goal 1.5 or less), and 5,000
//          against 50,000 arriving one per packet, per user (goal 1.2 or
//          less); each with the users' enter notices hidden (the profile's
//          filter) and shown, in turn: shown over hidden, per user (goal 1.5
//          or less).
//   sit    48 users sitting down at the tables in sight and standing up
//          again, one per 2/101, 20 times over, against the same at tables
//          out of sight, per move.
//   list   rooms of the room's game added and removed by its server, one
//          12/101 and one 12/103 a pair, 1,000 and 10,000 pairs: the cost
//          a pair of each and their ratio.
// quick: 500 leaving, 2,000 and 10,000 arriving in place of 5,000 and
// 50,000, fewer moves, one run. The leave and sit sections show the users'
// notices, as a new profile does.
#include "BenchClock.h"
#include "DemoRoom.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "ListServer.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomProtocol.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr WORD kTypeId = 1, kKindId = 10, kServerId = 1;

class CCrowdFrame : public CProcessRoomFrame {
public:
    CCrowdFrame()
    {
        hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr, nullptr, nullptr);
        InsertTypeAndKind(kTypeId, kKindId, "测试游戏");
        tagGameServerItem own{};
        own.wListTypeID = kTypeId;
        own.wKindID = own.wListKindID = kKindId;
        own.wServerID = kServerId;
        std::snprintf(own.szServerName, sizeof(own.szServerName), "测试房间");
        std::snprintf(own.szProcessName, sizeof(own.szProcessName), "DemoCards.exe");
        serverList.InsertServerItems(&own, 1);
    }
    ~CCrowdFrame() { DestroyWindow(hFrame); }
    DWORD OnlineCount() { return serverList.SearchServerItem(kKindId, kServerId)->GetItemRecord()->dwOnLineCount; }
};

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// What a refresh timer left due when the packets ended.
void PumpDue()
{
    Sleep(60);
    Pump();
}

// Milliseconds since `start`, the due refresh included and the wait for it not.
double SpentWithDue(double start)
{
    const double ended = BenchNow();
    Sleep(60);
    const double resumed = BenchNow();
    Pump();
    return ended - start + (BenchNow() - resumed);
}

void Read(CRoomViewItem& room, WORD main, WORD sub, const RoomBytes& payload = {})
{
    RoomBytes copy = payload;
    room.GetConnection().OnSocketRead(tagCommand{main, sub}, copy.empty() ? nullptr : copy.data(), WORD(copy.size()), nullptr);
}

// 2/100 packets: `perPacket` records each (0: as many as fit).
std::vector<RoomBytes> EnterPackets(const std::vector<tagRoomUserRecord>& users, std::size_t perPacket)
{
    std::vector<RoomBytes> packets;
    std::size_t inPacket = 0;
    for (const tagRoomUserRecord& user : users) {
        const std::vector<BYTE> record = EncodeUserEnter(user, 0);
        if (packets.empty() || packets.back().size() + record.size() > PACKET_PAYLOAD_MAX ||
            (perPacket != 0 && inPacket == perPacket)) {
            packets.emplace_back();
            inPacket = 0;
        }
        packets.back().insert(packets.back().end(), record.begin(), record.end());
        ++inPacket;
    }
    return packets;
}

// A room of `users` (the first the local user, standing; the rest seated
// on the first 100 tables while seats last, standing after) in a room that
// declares `tables` tables of `chairs` chairs.
tagDemoRoom CrowdRoom(int users, int tables, int chairs)
{
    tagDemoRoom room = MakeGeneratedRoom(users, 100, 11);
    tagRoomUserRecord& local = room.Users.front();
    local.wTableID = kInvalidTableID;
    local.wChairID = kInvalidChairID;
    local.cbUserStatus = US_FREE;
    room.wTableCount = WORD(tables);
    room.wChairCount = WORD(chairs);
    return room;
}

// The room of the frame, logged on with its local user alone, and shown.
CRoomViewItem* OpenRoom(CCrowdFrame& frame, const tagDemoRoom& room)
{
    IRoomViewShell* shell = CreateRoomViewItem(frame);
    if (shell == nullptr) return nullptr;
    if (!shell->InitRoomViewItem(frame.serverList.SearchServerItem(kKindId, kServerId))) {
        shell->Release();
        return nullptr;
    }
    auto* view = dynamic_cast<CRoomViewItem*>(shell);
    g_GlobalUnits.GetLogonUserData().dwUserID = room.dwLocalUserID;
    tagRoomConfig config{};
    config.wServerType = room.wServerType;
    config.wTableCount = room.wTableCount;
    config.wChairCount = room.wChairCount;
    Read(*view, MAIN_RS_LOGON, SUB_RS_LOGON_SUCCESS);
    Read(*view, MAIN_RS_INFO, SUB_RS_INFO_SERVER, RoomRecordBytes(config));
    Read(*view, MAIN_RS_INFO, SUB_RS_INFO_COLUMNS, EncodeColumnBlock(room.Columns));
    Read(*view, MAIN_RS_INFO, SUB_RS_INFO_FINISH);
    Read(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, EnterPackets({room.Users.front()}, 1).front());
    Read(*view, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
    view->MoveWindow(0, 0, 1280, 800);
    view->ShowWindow(SW_SHOWNOACTIVATE);
    Pump();
    return view;
}

void CloseRoom(CRoomViewItem* room)
{
    room->CloseRoomView();
    room->Release();
    Pump();
}

// ---------------------------------------------------------------------------
// Departures

struct tagLeave {
    double dTime = 1e300;
    int nLeft = -1;  // users in the room after the departures (the local one)
};

// One run of the departures into `best` (kept when it is the best so far).
void Leave(CCrowdFrame& frame, const tagDemoRoom& room, tagLeave& best)
{
    const std::vector<tagRoomUserRecord> others(room.Users.begin() + 1, room.Users.end());
    const std::vector<RoomBytes> entered = EnterPackets(others, 0);
    std::vector<RoomBytes> departures;
    for (const tagRoomUserRecord& user : others)
        departures.push_back(RoomRecordBytes(tagUserStatusNotice{user.dwUserID, kInvalidTableID, kInvalidChairID, US_NULL}));
    {
        CRoomViewItem* view = OpenRoom(frame, room);
        if (view == nullptr) return;
        for (const RoomBytes& packet : entered) Read(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
        PumpDue();
        const double start = BenchNow();
        for (const RoomBytes& packet : departures) {
            Read(*view, MAIN_RS_USER, SUB_RS_USER_STATUS, packet);
            Pump();
        }
        const double spent = BenchNow() - start;
        best.dTime = std::min(best.dTime, spent);
        best.nLeft = view->GetUserManager().GetUserCount();
        CloseRoom(view);
    }
}

void LeaveSection(bool quick, int runs)
{
    const int kUsers = quick ? 500 : 5000;
    CCrowdFrame frame;
    const tagDemoRoom fewRoom = CrowdRoom(kUsers + 1, 100, 65535), manyRoom = CrowdRoom(kUsers + 1, 65535, 65535);
    tagLeave few, many;
    // The two rooms in turn, either first, so that both see the same machine.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) Leave(frame, fewRoom, few), Leave(frame, manyRoom, many);
        else Leave(frame, manyRoom, many), Leave(frame, fewRoom, few);
    }
    std::printf("%d users leaving one per 2/101, tables of 65,535 chairs declared, ms\n", kUsers);
    std::printf("  100 tables                                   %10.3f  (users left: %d)\n", few.dTime, few.nLeft);
    std::printf("  65,535 tables                                %10.3f  (users left: %d)\n", many.dTime, many.nLeft);
    std::printf("  per departure, 65,535 tables over 100 (goal 1.2 or less) %6.3f x\n", many.dTime / few.dTime);
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// Arrivals

struct tagEnter {
    double dTime = 1e300;
    int nUsers = 0, nRows = 0;
    DWORD dwOnline = 0;
    std::size_t nPackets = 0;
};

tagEnter Enter(CCrowdFrame& frame, const tagDemoRoom& room, std::size_t perPacket, int runs)
{
    const std::vector<tagRoomUserRecord> others(room.Users.begin() + 1, room.Users.end());
    const std::vector<RoomBytes> packets = EnterPackets(others, perPacket);
    tagEnter best;
    best.nPackets = packets.size();
    for (int run = 0; run < runs; ++run) {
        CRoomViewItem* view = OpenRoom(frame, room);
        if (view == nullptr) return best;
        const double start = BenchNow();
        for (const RoomBytes& packet : packets) {
            Read(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
            Pump();
        }
        best.dTime = std::min(best.dTime, SpentWithDue(start));
        best.nUsers = view->GetUserManager().GetUserCount();
        best.nRows = int(SendMessageA(view->GetUserListView().m_hWnd, LVM_GETITEMCOUNT, 0, 0));
        best.dwOnline = frame.OnlineCount();
        CloseRoom(view);
    }
    return best;
}

void EnterLine(const char* what, const tagEnter& enter)
{
    std::printf("  %-40s %10.3f  (%zu packets; users %d, rows %d, online %lu)\n", what, enter.dTime, enter.nPackets,
                enter.nUsers, enter.nRows, (unsigned long)enter.dwOnline);
}

// The profile's filter hides the users' enter and leave notices, or not.
void ShowNotices(bool shown)
{
    g_GlobalOption.m_UserProfile.m_dwChatFilter = shown ? 0 : CHAT_FILTER_USER_INOUT;
}

void EnterSection(bool quick, int runs)
{
    const int small = quick ? 2000 : 5000, large = quick ? 10000 : 50000;
    CCrowdFrame frame;
    const tagDemoRoom fewRoom = CrowdRoom(small + 1, 1000, 4), manyRoom = CrowdRoom(large + 1, 1000, 4);
    struct tagArrivals {
        tagEnter fewSingle, manySingle, manyPacked;
    } arrivals[2];  // notices hidden, shown
    // Hidden and shown in turn, either first, so that both see the same machine.
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool shown = (turn == 0) == (run % 2 == 1);
            ShowNotices(shown);
            tagArrivals& a = arrivals[shown ? 1 : 0];
            const auto best = [](tagEnter& kept, const tagEnter& now) {
                if (now.dTime < kept.dTime) kept = now;
            };
            best(a.fewSingle, Enter(frame, fewRoom, 1, 1));
            if (run < (quick ? 1 : 2)) {
                best(a.manySingle, Enter(frame, manyRoom, 1, 1));
                best(a.manyPacked, Enter(frame, manyRoom, 0, 1));
            }
        }
    }
    for (int shown = 0; shown < 2; ++shown) {
        const tagArrivals& a = arrivals[shown];
        std::printf("users arriving on a shown room, notices %s, ms\n", shown ? "shown" : "hidden");
        EnterLine(("one per packet, " + std::to_string(small)).c_str(), a.fewSingle);
        EnterLine(("one per packet, " + std::to_string(large)).c_str(), a.manySingle);
        EnterLine(("packed, " + std::to_string(large)).c_str(), a.manyPacked);
        std::printf("  per user, one per packet over packed, %d (goal 1.5 or less) %6.3f x\n", large,
                    a.manySingle.dTime / a.manyPacked.dTime);
        std::printf("  per user, one per packet, %d over %d (goal 1.2 or less) %6.3f x\n", large, small,
                    (a.manySingle.dTime / large) / (a.fewSingle.dTime / small));
        std::printf("  per user, one per packet, %d                   %10.4f\n", large, a.manySingle.dTime / large);
    }
    std::printf("  per user, notices shown over hidden (goal 1.5 or less): one per packet %d %.3f x, %d %.3f x;"
                " packed %d %.3f x\n",
                small, arrivals[1].fewSingle.dTime / arrivals[0].fewSingle.dTime, large,
                arrivals[1].manySingle.dTime / arrivals[0].manySingle.dTime, large,
                arrivals[1].manyPacked.dTime / arrivals[0].manyPacked.dTime);
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// Seats taken and left

// 48 users of a room of 1,000 tables of four chairs, standing, sit down on
// the twelve tables from `first` and stand up again, one per 2/101, `rounds`
// times over: the best time.
double Sit(CCrowdFrame& frame, WORD first, int rounds, int runs)
{
    constexpr int kSitters = 48;
    tagDemoRoom room = CrowdRoom(kSitters + 1, 1000, 4);
    std::vector<RoomBytes> moves;
    for (tagRoomUserRecord& user : room.Users) {
        if (&user == &room.Users.front()) continue;
        const int i = int(&user - &room.Users.front()) - 1;
        user.wTableID = kInvalidTableID, user.wChairID = kInvalidChairID, user.cbUserStatus = US_FREE;
        moves.push_back(RoomRecordBytes(tagUserStatusNotice{user.dwUserID, WORD(first + i / 4), WORD(i % 4), US_SIT}));
    }
    for (const tagRoomUserRecord& user : std::vector<tagRoomUserRecord>(room.Users.begin() + 1, room.Users.end()))
        moves.push_back(RoomRecordBytes(tagUserStatusNotice{user.dwUserID, kInvalidTableID, kInvalidChairID, US_FREE}));
    const std::vector<RoomBytes> entered =
        EnterPackets(std::vector<tagRoomUserRecord>(room.Users.begin() + 1, room.Users.end()), 0);
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        CRoomViewItem* view = OpenRoom(frame, room);
        if (view == nullptr) return best;
        for (const RoomBytes& packet : entered) Read(*view, MAIN_RS_USER, SUB_RS_USER_ENTER, packet);
        PumpDue();
        const double start = BenchNow();
        for (int round = 0; round < rounds; ++round)
            for (const RoomBytes& packet : moves) {
                Read(*view, MAIN_RS_USER, SUB_RS_USER_STATUS, packet);
                Pump();
            }
        best = std::min(best, SpentWithDue(start));
        CloseRoom(view);
    }
    return best;
}

void SitSection(bool quick, int runs)
{
    const int rounds = quick ? 5 : 20;
    CCrowdFrame frame;
    double inSight = 1e300, outOfSight = 1e300;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) inSight = std::min(inSight, Sit(frame, 0, rounds, 1)), outOfSight = std::min(outOfSight, Sit(frame, 900, rounds, 1));
        else outOfSight = std::min(outOfSight, Sit(frame, 900, rounds, 1)), inSight = std::min(inSight, Sit(frame, 0, rounds, 1));
    }
    const int moves = 2 * 48 * rounds;
    std::printf("48 users sitting down and standing up one per 2/101, %d moves, ms\n", moves);
    std::printf("  tables in sight                              %10.3f  (%.4f a move)\n", inSight, inSight / moves);
    std::printf("  tables out of sight                          %10.3f  (%.4f a move)\n", outOfSight, outOfSight / moves);
    std::printf("  per move, in sight over out of sight         %10.3f x\n", inSight / outOfSight);
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// Rooms added and removed

// `pairs` rooms of the room's game added (12/101) and removed (12/103) one
// packet each, the window's queue emptied after each: the best time.
double Churn(CCrowdFrame& frame, int pairs, int runs)
{
    const tagDemoRoom room = CrowdRoom(1, 100, 4);
    tagGameServerItem added = *frame.serverList.SearchServerItem(kKindId, kServerId)->GetItemRecord();
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        CRoomViewItem* view = OpenRoom(frame, room);
        if (view == nullptr) return best;
        // The room's game in its compact list, as its server lists it at
        // the logon, with the room itself.
        tagGameKindItem kind{};
        kind.wTypeID = kTypeId;
        kind.wKindID = kKindId;
        std::snprintf(kind.szKindName, sizeof(kind.szKindName), "测试游戏");
        Read(*view, MAIN_RS_SERVER_LIST, SUB_RS_LIST_KIND, RoomRecordBytes(kind));
        Read(*view, MAIN_RS_SERVER_LIST, SUB_RS_LIST_SERVER,
             RoomRecordBytes(*frame.serverList.SearchServerItem(kKindId, kServerId)->GetItemRecord()));
        PumpDue();
        const double start = BenchNow();
        for (int i = 0; i < pairs; ++i) {
            added.wServerID = WORD(30000 + i % 30000);
            Read(*view, MAIN_RS_SERVER_LIST, SUB_RS_LIST_SERVER, RoomRecordBytes(added));
            Pump();
            const tagServerRemoveNotice removed{added.wKindID, added.wListKindID, added.wServerID};
            Read(*view, MAIN_RS_SERVER_LIST, SUB_RS_LIST_REMOVE, RoomRecordBytes(removed));
            Pump();
        }
        best = std::min(best, SpentWithDue(start));
        CloseRoom(view);
    }
    return best;
}

void ListSection(bool quick, int runs)
{
    const int few = quick ? 200 : 1000, many = quick ? 2000 : 10000;
    CCrowdFrame frame;
    double fewTime = 1e300, manyTime = 1e300;
    for (int run = 0; run < runs; ++run) {
        fewTime = std::min(fewTime, Churn(frame, few, 1));
        manyTime = std::min(manyTime, Churn(frame, many, 1));
    }
    std::printf("rooms of the room's game added and removed, one 12/101 and one 12/103 a pair, ms\n");
    std::printf("  %6d pairs                                 %10.3f  (%.4f a pair)\n", few, fewTime, fewTime / few);
    std::printf("  %6d pairs                                 %10.3f  (%.4f a pair)\n", many, manyTime, manyTime / many);
    std::printf("  per pair, %d over %d                   %10.3f x\n", many, few, (manyTime / many) / (fewTime / few));
    std::fflush(stdout);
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
    const int runs = quick ? 1 : 3;
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    ShowNotices(true);
    if (only.empty() || only == "leave") LeaveSection(quick, runs);
    if (only.empty() || only == "enter") EnterSection(quick, runs);
    ShowNotices(true);
    if (only.empty() || only == "sit") SitSection(quick, runs);
    if (only.empty() || only == "list") ListSection(quick, runs);
    UninitSkinUi();
    return 0;
}

// Benchmark of a room receiving its room server's list of rooms under Wine
// (run by hand from the win32 build's bin/gamehub-roomview folder):
//   scripts/wine-run.sh build/win32/bin/gamehub-roomview/room_view_bench.exe [quick]
// 12/101 packets (44 rooms each, as many as a packet holds) carrying 100 and
// 10,000 rooms over ten kinds in shuffled sort order go through the room's
// handler, which fills its compact list and tree and merges the rooms into
// the global list; the per-room cost at 10,000 over 100 (aim 1.5 or less),
// and the same rooms put straight into a compact list and tree of their own
// (the components' fill) in the same run. Figures are the best of a few
// runs, in milliseconds.
// Then the user menu opened (and closed) on a player in a room of 500 and of
// 5,000 users: the menu's cost should not grow with the room (aim: a ratio
// near 1).
#include "BenchClock.h"
#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "ListServer.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomTemplateIds.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr WORD kTypeId = 1, kKinds = 10;

std::vector<tagGameKindItem> Kinds()
{
    std::vector<tagGameKindItem> kinds;
    for (WORD kind = 0; kind < kKinds; ++kind) {
        tagGameKindItem record{};
        record.wTypeID = kTypeId;
        record.wKindID = WORD(10 + kind);
        std::snprintf(record.szKindName, sizeof(record.szKindName), "游戏%d", kind);
        kinds.push_back(record);
    }
    return kinds;
}

std::vector<tagGameServerItem> Rooms(int count)
{
    std::vector<WORD> sorts(static_cast<std::size_t>(count));
    std::iota(sorts.begin(), sorts.end(), WORD(0));
    std::shuffle(sorts.begin(), sorts.end(), std::mt19937(7));
    std::vector<tagGameServerItem> rooms;
    for (int i = 0; i < count; ++i) {
        tagGameServerItem room{};
        room.wListTypeID = kTypeId;
        room.wKindID = room.wListKindID = WORD(10 + i % kKinds);
        room.wServerID = WORD(i + 2);
        room.wSortID = sorts[size_t(i)];
        room.dwOnLineCount = DWORD(i % 300);
        std::snprintf(room.szServerName, sizeof(room.szServerName), "房间%05d", i);
        rooms.push_back(room);
    }
    return rooms;
}

// The rooms as the room server sends them: packets of at most 44 records.
std::vector<RoomBytes> Packets(const std::vector<tagGameServerItem>& rooms)
{
    constexpr std::size_t perPacket = PACKET_PAYLOAD_MAX / sizeof(tagGameServerItem);
    std::vector<RoomBytes> packets;
    for (std::size_t at = 0; at < rooms.size(); at += perPacket)
        packets.push_back(RoomRecordArrayBytes(rooms.data() + at, std::min(perPacket, rooms.size() - at)));
    return packets;
}

class CBenchFrame : public CProcessRoomFrame {
public:
    CBenchFrame()
    {
        hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr, nullptr, nullptr);
        Reset();
    }
    // The global list with the type, the kinds and the room's own server.
    void Reset()
    {
        serverList.ClearAllItems(false);
        serverList.SetListSink(nullptr);
        tagGameTypeItem type{};
        type.wTypeID = kTypeId;
        serverList.InsertTypeItems(&type, 1);
        std::vector<tagGameKindItem> kinds = Kinds();
        serverList.InsertKindItems(kinds.data(), int(kinds.size()));
        tagGameServerItem own{};
        own.wListTypeID = kTypeId;
        own.wKindID = own.wListKindID = 10;
        own.wServerID = 1;
        std::snprintf(own.szProcessName, sizeof(own.szProcessName), "DemoCards.exe");
        serverList.InsertServerItems(&own, 1);
    }
};

double ThroughTheRoom(CBenchFrame& frame, IRoomViewShell* room, int count, int runs)
{
    const std::vector<RoomBytes> packets = Packets(Rooms(count));
    const std::vector<tagGameKindItem> kinds = Kinds();
    IClientSocketSink* sink = &dynamic_cast<CRoomViewItem*>(room)->GetConnection();
    auto read = [&](WORD sub, const RoomBytes& payload) {
        RoomBytes copy = payload;
        sink->OnSocketRead(tagCommand{12, sub}, copy.data(), WORD(copy.size()), nullptr);
    };
    return BenchBest(
        runs,
        [&] {
            dynamic_cast<CRoomViewItem*>(room)->GetServerList().ClearAllItems();
            frame.Reset();
            read(100, RoomRecordArrayBytes(kinds.data(), kinds.size()));
        },
        [&] {
            for (const RoomBytes& packet : packets) read(101, packet);
        });
}

double StraightIntoTheTree(HWND parent, int count, int runs)
{
    const std::vector<tagGameServerItem> rooms = Rooms(count);
    const std::vector<tagGameKindItem> kinds = Kinds();
    CTinyTreeView tree;
    tree.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 500}, parent, 1032);
    CTinyListServer list;
    list.SetListSink(&tree);
    double best = BenchBest(
        runs, [&] { list.ClearAllItems(); },
        [&] {
            list.InsertKindItems(kinds.data(), int(kinds.size()));
            list.InsertServerItems(rooms.data(), int(rooms.size()));
        });
    list.ClearAllItems();
    tree.DestroyWindow();
    return best;
}

// The room logged on with count users (the local user first), then the
// menu opened and closed twenty times on the last of them.
double UserMenuInRoom(IRoomViewShell* shell, int count, int runs)
{
    CRoomViewItem* room = dynamic_cast<CRoomViewItem*>(shell);
    room->GetUserManager().DeleteAllUserItems();
    g_GlobalUnits.GetLogonUserData().dwUserID = 1;
    IUserItem* last = nullptr;
    for (int i = 0; i < count; ++i) {
        tagRoomUserRecord user{};
        user.dwUserID = DWORD(1 + i);
        std::snprintf(user.szName, sizeof(user.szName), "用户%05d", i);
        std::snprintf(user.szNickname, sizeof(user.szNickname), "昵称%05d", i);
        user.wTableID = WORD(i / 4 % 50), user.wChairID = WORD(i % 4), user.cbUserStatus = 2;
        user.lWinCount = i % 97, user.lLostCount = i % 89;
        last = room->GetUserManager().AddUserItem(&user);
    }
    RECT list{};
    GetWindowRect(GetDlgItem(room->GetSafeHwnd(), IDC_ROOM_USER_LIST), &list);
    return BenchBest(runs, nullptr, [&] {
        for (int i = 0; i < 20; ++i) {
            room->ShowUserMenu(last, list.left + 10, list.top + 10);
            room->GetCommands().GetUserMenu()->GetRootItem()->CloseMenu();
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    const bool quick = argc > 1 && std::string(argv[1]) == "quick";
    const int large = quick ? 2000 : 10000, runs = quick ? 2 : 5;
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    g_GlobalUnits.InitDirectories(g_GlobalAttemper);
    CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());

    CBenchFrame frame;
    IRoomViewShell* room = CreateRoomViewItem(frame);
    if (room == nullptr || !room->InitRoomViewItem(frame.serverList.SearchServerItem(10, 1))) {
        std::fprintf(stderr, "room_view_bench: the room did not open\n");
        return 1;
    }
    // Hidden, as a room fills while it logs on.
    const double roomFew = ThroughTheRoom(frame, room, 100, runs);
    const double roomMany = ThroughTheRoom(frame, room, large, runs);
    const double treeFew = StraightIntoTheTree(frame.hFrame, 100, runs);
    const double treeMany = StraightIntoTheTree(frame.hFrame, large, runs);
    std::printf("12/101 through the room's handler (compact list and tree, global merge), ms\n");
    std::printf("  100 rooms                          %10.3f\n", roomFew);
    std::printf("  %d rooms                        %10.3f\n", large, roomMany);
    std::printf("  per room, %d over 100 (aim 1.5 or less) %6.3f x\n", large, (roomMany / large) / (roomFew / 100));
    std::printf("the same rooms straight into a compact list and tree, ms\n");
    std::printf("  100 rooms                          %10.3f\n", treeFew);
    std::printf("  %d rooms                        %10.3f\n", large, treeMany);
    std::printf("  per room, %d over 100                %6.3f x\n", large, (treeMany / large) / (treeFew / 100));
    std::printf("the room's handler against the straight fill, %d rooms %6.3f x\n", large, roomMany / treeMany);

    // The user menu: the room logged on, its users entered.
    IClientSocketSink* sink = &dynamic_cast<CRoomViewItem*>(room)->GetConnection();
    tagRoomConfig config{};
    config.wServerType = 1;
    config.wTableCount = 50;
    config.wChairCount = 4;
    RoomBytes configBytes = RoomRecordBytes(config);
    sink->OnSocketRead(tagCommand{1, 100}, nullptr, 0, nullptr);
    sink->OnSocketRead(tagCommand{3, 100}, configBytes.data(), WORD(configBytes.size()), nullptr);
    sink->OnSocketRead(tagCommand{1, 103}, nullptr, 0, nullptr);
    const double menuFew = UserMenuInRoom(room, 500, runs);
    const double menuMany = UserMenuInRoom(room, 5000, runs);
    std::printf("the user menu opened and closed twenty times, ms\n");
    std::printf("  500 users                          %10.3f\n", menuFew);
    std::printf("  5000 users                         %10.3f\n", menuMany);
    std::printf("  5000 over 500 (aim near 1)           %6.3f x\n", menuMany / menuFew);
    room->CloseRoomView();
    room->Release();
    UninitSkinUi();
    return 0;
}

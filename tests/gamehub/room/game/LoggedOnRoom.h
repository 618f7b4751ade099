#pragma once
// A real room view on the frame's double, driven through its socket sink as
// its room server drives it, for the game part's tests and benchmarks.

#include "DemoRoom.h"
#include "ListServer.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomProtocol.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"

#include <cstdio>

// The frame of one room (server 1 of game 10 at 127.0.0.1:4001) whose
// client program is the one given.
class CGameRoomFrame : public CProcessRoomFrame {
public:
    static constexpr WORD kTypeId = 1, kKindId = 10, kServerId = 1, kServerPort = 4001;
    static constexpr DWORD kServerAddress = 0x0100007F;

    explicit CGameRoomFrame(const char* program)
    {
        hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr, nullptr, nullptr);
        InsertTypeAndKind(kTypeId, kKindId, "测试游戏");
        tagGameServerItem own{};
        own.wListTypeID = kTypeId;
        own.wKindID = own.wListKindID = kKindId;
        own.wServerID = kServerId;
        own.wServerPort = kServerPort;
        own.dwServerAddr = kServerAddress;
        std::snprintf(own.szServerName, sizeof(own.szServerName), "测试房间");
        std::snprintf(own.szProcessName, sizeof(own.szProcessName), "%s", program);
        serverList.InsertServerItems(&own, 1);
    }
    ~CGameRoomFrame() { DestroyWindow(hFrame); }
    CListServer* Server() { return serverList.SearchServerItem(kKindId, kServerId); }
};

// One packet of the room server, read by the room's connection.
inline void ReadRoomPacket(CRoomViewItem& room, WORD main, WORD sub, const RoomBytes& payload = {})
{
    RoomBytes copy = payload;
    room.GetConnection().OnSocketRead(tagCommand{main, sub}, copy.empty() ? nullptr : copy.data(), WORD(copy.size()),
                                      nullptr);
}

// The logon up to the user list: its success, the room's configuration (the
// tables of `demo`) and its columns.
inline void ReadRoomConfiguration(CRoomViewItem& room, const tagDemoRoom& demo)
{
    tagRoomConfig config{};
    config.wServerType = demo.wServerType;
    config.wTableCount = demo.wTableCount;
    config.wChairCount = demo.wChairCount;
    ReadRoomPacket(room, MAIN_RS_LOGON, SUB_RS_LOGON_SUCCESS);
    ReadRoomPacket(room, MAIN_RS_INFO, SUB_RS_INFO_SERVER, RoomRecordBytes(config));
    ReadRoomPacket(room, MAIN_RS_INFO, SUB_RS_INFO_COLUMNS, EncodeColumnBlock(demo.Columns));
    ReadRoomPacket(room, MAIN_RS_INFO, SUB_RS_INFO_FINISH);
}

// A room of the frame, logged on up to its user list. Null when it does not
// open.
inline CRoomViewItem* OpenLoggedOnRoom(CGameRoomFrame& frame, const tagDemoRoom& demo)
{
    IRoomViewShell* shell = CreateRoomViewItem(frame);
    if (shell == nullptr) return nullptr;
    if (!shell->InitRoomViewItem(frame.Server())) {
        shell->Release();
        return nullptr;
    }
    auto* view = dynamic_cast<CRoomViewItem*>(shell);
    ReadRoomConfiguration(*view, demo);
    return view;
}

#pragma once
// A room as the demo shows it and the platform peer's room server serves
// it: the user-list columns, the users (the logged-on user first), the
// tables' states and the compact list of games and rooms. The readable demo
// holds one user of every group, bucket, sign, status, face and right bit,
// and tables idle, playing, locked and watched; the generator spreads N
// users over M tables in the same mix for the benchmarks.

#include "LobbyShell.h"
#include "RoomUserRecord.h"
#include "UserListCells.h"

#include <vector>

struct tagDemoTable {
    bool bLocked;
    bool bPlaying;
    WORD wWatchCount;
};

struct tagDemoRoom {
    tagGameServerItem Server{};  // the room's own record
    WORD wServerType = 1;        // a score room
    WORD wTableCount = 0;
    WORD wChairCount = 0;
    DWORD dwLocalUserID = 0;
    DWORD dwLocalClubID = 0;
    std::vector<tagColumnItem> Columns;
    std::vector<tagRoomUserRecord> Users;
    std::vector<tagDemoTable> Tables;
    std::vector<tagGameKindItem> Kinds;
    std::vector<tagGameServerItem> Servers;
};

// The demo game the room plays (its client program and table files).
constexpr const char* kDemoRoomProgram = "DemoCards.exe";

tagDemoRoom MakeDemoRoom();
// users over tables: every user with a seat sits in table order, four
// chairs a table; the same seed gives the same room.
tagDemoRoom MakeGeneratedRoom(int users, int tables, unsigned seed);

// A user record as it travels in the room's user-enter message: 96 bytes,
// then the name, nickname, texts 400 and 401 and the data block as packet
// items. The place is given by its IPv4 address.
std::vector<BYTE> EncodeUserEnter(const tagRoomUserRecord& user, DWORD address);
// The column block of the room information: a u16 count and the records.
std::vector<BYTE> EncodeColumnBlock(const std::vector<tagColumnItem>& columns);

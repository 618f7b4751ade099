#pragma once
// One user in one room as the room keeps him: the record the room's user
// items hold, the user list and tables show, the user menu's panel reads and
// the game client gets a repacked copy of. It lives in memory only; the
// layout is fixed here once for every module (natural alignment, 1280 bytes).
// Numbers are little-endian; texts GBK, NUL-terminated inside their fields.

#include "PlatformTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int ROOM_USER_DATA_BLOCK = 1024;
// The data block read as little-endian 32-bit entries (the props).
constexpr int ROOM_USER_PROP_COUNT = ROOM_USER_DATA_BLOCK / 4;

struct tagRoomUserRecord {
    WORD wFaceID;              // picture number, 0 none
    WORD wSignID;              // sign number, 0 none
    DWORD dwUserID;            // the platform user id, the user's key in the room
    DWORD dwClubID;
    DWORD dwReserved;          // from the enter record, kept
    DWORD dwUserRight;
    DWORD dwManagerRight;
    DWORD dwExtraValue1;
    DWORD dwExtraValue2;
    char szName[32];           // account name
    char szNickname[32];
    char szText400[32];
    char szText401[32];
    char szPlace[32];          // from the IP-to-place lookup
    BYTE cbFaceVariant;
    BYTE cbMemberFlag;
    BYTE cbSpecialRank;
    // 8-byte aligned on every compiler, as the 32-bit Windows one does.
    alignas(8) std::int64_t lScore;
    std::int64_t lSecondScore;
    std::int32_t lWinCount;
    std::int32_t lLostCount;
    std::int32_t lDrawCount;
    std::int32_t lFleeCount;
    DWORD dwExtraValue3;
    WORD wTableID;             // 0xFFFF: at no table
    WORD wChairID;
    BYTE cbUserStatus;         // low four bits: the status
    BYTE cbRelation;           // 0 none, 1 friend, 2 disliked
    DWORD dwMatchNumber;
    DWORD dwMemberDays;
    BYTE cbMemberLevel;        // 0 none
    BYTE cbMatchFlag;
    // Item 403 of the enter record as received: 32-bit entries, 4-aligned.
    alignas(4) BYTE cbDataBlock[ROOM_USER_DATA_BLOCK];
};

static_assert(offsetof(tagRoomUserRecord, dwUserID) == 4);
static_assert(offsetof(tagRoomUserRecord, szName) == 32);
static_assert(offsetof(tagRoomUserRecord, cbFaceVariant) == 192);
static_assert(offsetof(tagRoomUserRecord, lScore) == 200);
static_assert(offsetof(tagRoomUserRecord, dwExtraValue3) == 232);
static_assert(offsetof(tagRoomUserRecord, wTableID) == 236);
static_assert(offsetof(tagRoomUserRecord, cbUserStatus) == 240);
static_assert(offsetof(tagRoomUserRecord, dwMatchNumber) == 244);
static_assert(offsetof(tagRoomUserRecord, cbMemberLevel) == 252);
static_assert(offsetof(tagRoomUserRecord, cbDataBlock) == 256);
static_assert(sizeof(tagRoomUserRecord) == 1280);

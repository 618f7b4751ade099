#pragma once
// Finding a free seat for the local user: the search over the tables from
// a start table round to the one before it (also the find-seat dialog's),
// and the quick join's two searches, whose start moves on from where the
// last one ended.

#include "SitDownCheck.h"

struct tagSeatSearch {
    BYTE cbOneFree = 0;      // a table with one empty chair
    BYTE cbTwoFree = 0;      // with two
    BYTE cbAllFree = 0;      // an empty table
    BYTE cbPartlyFree = 0;   // any table with a player and an empty chair
    BYTE cbSkipLocked = 0;
    WORD wStartTable = 0;
    WORD wFoundTable = 0xFFFF;
    WORD wFoundChair = 0xFFFF;
};

// Skips missing, playing and (with skip-locked) locked tables and tables
// whose seat CheckSitDown refuses without messages.
bool FindFreeSeat(const tagSitCheckRoom& room, ITableFrameView& tables, tagSeatSearch& search);

struct tagQuickJoin {
    bool bFound = false;
    WORD wTableID = 0xFFFF;
    WORD wChairID = 0xFFFF;
    std::string strMessage;  // for the room's message box; empty: none
};

// findTableID: where the last search ended (0xFFFF none); the search starts
// at the table after it, 16 bits wide, so after none at table 0.
tagQuickJoin QuickJoin(const tagSitCheckRoom& room, ITableFrameView& tables, WORD& findTableID);

constexpr const char* kTextQuickJoinPlaying = "你正在游戏中，不能换位置，请先结束游戏！";
constexpr const char* kTextNoTableFound = "找不到符号条件的游戏桌！";

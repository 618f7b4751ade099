#pragma once
// Whether the local user may take (or watch) a seat: the room's state, his
// pending request and game, the chair, the table's lock and play, and the
// players already there against his game options. With messages the first
// refusal comes with its text and a locked table answers that its password
// is to be asked for; without them (the seat search) nothing is shown and a
// locked table is refused. The check runs no dialog: it reads the room it is
// given and nothing else.

#include "ITableFrame.h"
#include "RoomUserRecord.h"

#include <cstdint>
#include <string>

class CGameOption;

// The game options and the one global option the check applies.
struct tagSitRules {
    bool bWithMember = false;
    bool bLimitDetest = false;
    bool bLimitWin = false;
    BYTE cbWinRate = 0;
    bool bLimitFlee = false;
    BYTE cbFleeRate = 0;
    bool bLimitScore = false;
    std::int32_t lLessScore = 0;
};
tagSitRules MakeSitRules(const CGameOption& game, bool limitDetest);

struct tagSitCheckRoom {
    int nServiceStatus = 0;                       // 5: in the room
    bool bRequestPending = false;                 // a request waits for its answer or its password
    const tagRoomUserRecord* pLocalUser = nullptr;
    tagSitRules Rules;
    bool bLockPassed = false;                     // the table's password was given for this request
};

struct tagSitCheck {
    bool bAllowed = false;
    // With messages, at a locked table: its password is to be asked for,
    // and the check run again with the lock passed. The dialog's loop may
    // change the room or let it go, so nothing read before it is used
    // after it.
    bool bAskPassword = false;
    std::string strMessage;  // with messages: why not (empty: nothing to say)
};

tagSitCheck CheckSitDown(const tagSitCheckRoom& room, ITableFrameView& tables, WORD table, WORD chair, bool watch,
                         bool withMessages);

// The texts of the quick join, which share the first two refusals.
constexpr const char* kTextRequestPending = "上次请求还没有收到服务器回应,请稍候！";
constexpr const char* kTextPlayingCannotMove = "你正在游戏中，暂时不能换位置，请先结束游戏！";

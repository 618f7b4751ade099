#pragma once
// Whether the local user may take (or watch) a seat: the room's state, his
// pending request and game, the chair, the table's lock and play, and the
// players already there against his game options. With messages the first
// refusal comes with its text and a locked table asks for its password;
// without them (the seat search) nothing is shown or asked.

#include "ITableFrame.h"
#include "RoomUserRecord.h"
#include "TablePassword.h"

#include <functional>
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

// What came of a locked table's password dialog. The dialog runs a modal
// loop, in which the room may be closed and released: RoomGone says so, and
// then nothing of the room may be touched, not even read.
enum class enPasswordAnswer { Entered, Cancelled, RoomGone };

// The dialog of a locked table: starts with the text it is given and, on
// OK, leaves the entered text in it.
using TablePasswordAsk = std::function<enPasswordAnswer(CTablePassword& password)>;

struct tagSitCheckRoom {
    int nServiceStatus = 0;                       // 5: in the room
    bool bRequestPending = false;
    const tagRoomUserRecord* pLocalUser = nullptr;
    tagSitRules Rules;
    CTablePassword* pPassword = nullptr;          // the room's table password
    TablePasswordAsk AskPassword;                 // with messages only
};

struct tagSitCheck {
    bool bAllowed = false;
    bool bRoomGone = false;  // let go inside the password dialog: touch nothing
    std::string strMessage;  // with messages: why not (empty: nothing to say)
};

tagSitCheck CheckSitDown(const tagSitCheckRoom& room, ITableFrameView& tables, WORD table, WORD chair, bool watch,
                         bool withMessages);

// The texts of the quick join, which share the first two refusals.
constexpr const char* kTextRequestPending = "上次请求还没有收到服务器回应,请稍候！";
constexpr const char* kTextPlayingCannotMove = "你正在游戏中，暂时不能换位置，请先结束游戏！";

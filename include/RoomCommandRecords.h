#pragma once
// The records of the room's commands that RoomProtocol.h does not hold yet:
// the heads of the managers' texts, the requests that carry one user id,
// the room option. Packed, in wire order, little-endian, as RoomProtocol.h's.

#include "RoomProtocol.h"

#include <cstddef>

#pragma pack(push, 1)

// 5/1: the head before the warning's text (n bytes with its NUL).
struct tagManagerWarningHead {
    WORD wTextLength;  // the text's length + 1
    DWORD dwTargetUserID;
};

// 5/2 and 5/9: the head before the message's text (n bytes with its NUL).
struct tagManagerMessageHead {
    WORD wTextLength;  // the text's length + 1
};

// 5/3, 5/4, 5/8 (the user a manager acts on) and 500/100, 500/102 (the
// logged-on user enrolling or quitting).
struct tagRoomUserIdRequest {
    DWORD dwUserID;
};

// 5/7
struct tagRoomOptionRequest {
    BYTE cbOption;
    BYTE cbOn;
};

#pragma pack(pop)

static_assert(sizeof(tagManagerWarningHead) == 6);
static_assert(sizeof(tagManagerMessageHead) == 2);
static_assert(sizeof(tagRoomUserIdRequest) == 4);
static_assert(sizeof(tagRoomOptionRequest) == 2);

// The longest text a manager sends, without its NUL.
constexpr std::size_t ROOM_MANAGER_TEXT_MAX = 511;

#pragma once
// Users for the room tests: a record with the fields a case sets.

#include "RoomUserRecord.h"

#include <cstdio>
#include <cstring>

inline tagRoomUserRecord TestUser(DWORD userId, const char* name = "player")
{
    tagRoomUserRecord user{};
    user.dwUserID = userId;
    std::snprintf(user.szName, sizeof(user.szName), "%s", name);
    std::snprintf(user.szNickname, sizeof(user.szNickname), "%s_nick", name);
    user.wTableID = 0xFFFF;
    user.wChairID = 0xFFFF;
    user.cbUserStatus = 1;
    return user;
}

// A user with his own nickname on a seat, in a status.
inline tagRoomUserRecord SeatedTestUser(DWORD userId, const char* name, const char* nickname, WORD table, WORD chair,
                                        BYTE status)
{
    tagRoomUserRecord user = TestUser(userId, name);
    std::snprintf(user.szNickname, sizeof(user.szNickname), "%s", nickname);
    user.wTableID = table;
    user.wChairID = chair;
    user.cbUserStatus = status;
    return user;
}

// A user placed by the list's rules: relation, club, special rank, right
// bits and sign.
inline tagRoomUserRecord RankedUser(DWORD userId, BYTE relation, DWORD club, BYTE special, DWORD right, WORD sign)
{
    tagRoomUserRecord user = TestUser(userId);
    user.cbRelation = relation;
    user.dwClubID = club;
    user.cbSpecialRank = special;
    user.dwUserRight = right;
    user.wSignID = sign;
    return user;
}

#pragma once
// The user records of the room server's user-enter message (2/100) as the
// room keeps them: each record's fixed part and items into a
// tagRoomUserRecord, with what a room that hides identities shows of other
// users, the local user's record first.

#include "RoomUserRecord.h"

#include <cstddef>
#include <functional>
#include <string>

struct tagUserEnterContext {
    DWORD dwLogonUserID = 0;       // whose record is the local user's
    bool bLocalUserKnown = false;  // the room has its local user
    // Other users are shown anonymously. The local user's own record with a
    // special rank above 1 turns it off (he sees every identity).
    bool bHideIdentity = false;
    // The place text of an IPv4 address (network order); none: no places.
    std::function<std::string(DWORD address)> GetPlace;
};

// The name every other user shows in a room that hides identities.
constexpr const char* kHiddenUserName = "游戏用户";

// Takes one record: true when it is a room user now (added, or already
// there). local: it is the logged-on user's own record.
using UserEnterSink = std::function<bool(const tagRoomUserRecord& user, bool local)>;

// Reads the payload's records in turn into addUser, while a whole fixed
// part is left: a record whose size is below its fixed part or beyond the
// payload ends the reading, and so does another user's record before the
// local user is known. context's local user and hiding follow the records.
// False only for a payload shorter than one fixed part.
bool ReadUserEnter(const void* data, std::size_t size, tagUserEnterContext& context, const UserEnterSink& addUser);

#pragma once
// The users of one room: each a user item holding one tagRoomUserRecord, kept
// by the room's user manager, which tells the room (its sink) of every
// arrival, change and departure. Items are never freed while rooms run: a
// departed user's item goes to the process-wide pool and the next arrival in
// any room reuses it.

#include "IUnknownEx.h"
#include "RoomUserRecord.h"
#include "UserStatus.h"

#include <cstdint>

// The most users a room holds: every one has a place the interface's 16-bit
// index reaches, so that no walk by index wraps.
constexpr int kMaxRoomUsers = 0xFFFF;

constexpr WORD kInvalidTableID = 0xFFFF;
constexpr WORD kInvalidChairID = 0xFFFF;

// The nine 32-bit words of a record from its score up to its extra value 3,
// as the score message carries them.
#pragma pack(push, 4)
struct tagUserScore {
    std::int64_t lScore;
    std::int64_t lSecondScore;
    std::int32_t lWinCount;
    std::int32_t lLostCount;
    std::int32_t lDrawCount;
    std::int32_t lFleeCount;
    DWORD dwExtraValue3;
};
#pragma pack(pop)
static_assert(sizeof(tagUserScore) == 36);
static_assert(offsetof(tagRoomUserRecord, dwExtraValue3) + 4 - offsetof(tagRoomUserRecord, lScore) == 36);

#pragma pack(push, 1)
struct tagUserStatus {
    WORD wTableID;
    WORD wChairID;
    BYTE cbUserStatus;
};
#pragma pack(pop)
static_assert(sizeof(tagUserStatus) == 5);

// Relations of the logged-on user to a user.
constexpr BYTE RELATION_NONE = 0, RELATION_FRIEND = 1, RELATION_DETEST = 2;

inline bool HasUserRightBit26(DWORD right) { return (right & 0x04000000) != 0; }
inline bool HasUserRightBit27(DWORD right) { return (right & 0x08000000) != 0; }
inline bool HasUserRightBit30(DWORD right) { return (right & 0x40000000) != 0; }

struct IUserItem : public IUnknownEx {
    static constexpr GUID kId{0x2850679D, 0xB76C, 0x435D, {0x81, 0x3B, 0xD3, 0x08, 0x9E, 0x91, 0x16, 0x1F}};

    virtual bool IsActive() = 0;                                    // 3
    virtual DWORD GetUserID() = 0;                                  // 4
    virtual WORD GetTableID() = 0;                                  // 5
    virtual const char* GetUserName() = 0;                          // 6, the record's name field
    virtual std::int32_t GetPlayCount() = 0;                        // 7, win + lost + draw + flee
    // The record itself: callers read and write it in place.
    virtual tagRoomUserRecord* GetUserRecord() = 0;                 // 8
    virtual void SetUserRecord(const tagRoomUserRecord* record) = 0; // 9
    virtual void SetUserScore(const tagUserScore* score) = 0;       // 10
    virtual void SetUserStatus(const tagUserStatus* status) = 0;    // 11
};

struct IUserManagerSink : public IUnknownEx {
    static constexpr GUID kId{0xD46B0DE0, 0xB1FC, 0x4835, {0x8E, 0x85, 0x37, 0x9A, 0x7E, 0xF3, 0xB3, 0xA0}};

    virtual void OnUserItemAdded(IUserItem* user) = 0;    // 3
    virtual void OnUserItemChanged(IUserItem* user) = 0;  // 4
    // The user has left the room's list; his record is still readable.
    virtual void OnUserItemDeleted(IUserItem* user) = 0;  // 5
};

struct IClientUserManager : public IUnknownEx {
    static constexpr GUID kId{0xE55DB51D, 0x46A8, 0x443E, {0xA8, 0x93, 0x28, 0xDC, 0xC4, 0xAD, 0x52, 0x20}};

    // Queries IUserManagerSink from the object; true when it serves one.
    virtual bool SetUserManagerSink(IUnknownEx* sink) = 0;                          // 3
    // Null when no item can be had or the room is full.
    virtual IUserItem* AddUserItem(const tagRoomUserRecord* record) = 0;           // 4
    // False for an item this manager does not hold.
    virtual bool DeleteUserItem(IUserItem* user) = 0;                              // 5
    virtual void DeleteAllUserItems() = 0;                                         // 6
    virtual bool UpdateUserScore(IUserItem* user, const tagUserScore* score) = 0;  // 7
    // The caller changed the user's record in place.
    virtual bool NotifyUserChanged(IUserItem* user) = 0;                           // 8
    virtual bool UpdateUserStatus(IUserItem* user, const tagUserStatus* status) = 0;  // 9
    virtual int GetUserCount() = 0;                                                // 10
    // In arrival order; null beyond the end.
    virtual IUserItem* GetUserItemAt(WORD index) = 0;                              // 11
    // The earliest arrival with that id, or null.
    virtual IUserItem* FindUserItemByID(DWORD userId) = 0;                         // 12
};

// The first user in arrival order for whom matches(user) is true, or null.
// The index runs in an int over what the manager holds: it cannot wrap.
template <class F>
IUserItem* FindRoomUser(IClientUserManager& users, F&& matches)
{
    static_assert(kMaxRoomUsers <= 0x10000, "every place is a 16-bit index");
    const int count = users.GetUserCount() < kMaxRoomUsers ? users.GetUserCount() : kMaxRoomUsers;
    for (int index = 0; index < count; ++index) {
        IUserItem* user = users.GetUserItemAt(WORD(index));
        if (user != nullptr && matches(user)) return user;
    }
    return nullptr;
}

// Every user in arrival order.
template <class F>
void ForEachRoomUser(IClientUserManager& users, F&& take)
{
    FindRoomUser(users, [&take](IUserItem* user) {
        take(user);
        return false;
    });
}

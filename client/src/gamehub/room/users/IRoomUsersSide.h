#pragma once
// What the session does to the room's users and their list: adds, changes
// and removes users by id, names the local user, sets the list's columns,
// and reads the friend list's relation and the per-account filter of enter
// and leave notices. The room's users part (CRoomUsers) implements it.

#include "RoomProtocol.h"
#include "RoomUserRecord.h"

#include <functional>

class IRoomUsersSide {
public:
    virtual void SetUserListColumns(const tagColumnBlock& columns, WORD serverType) = 0;
    virtual const tagRoomUserRecord* FindUser(DWORD userId) = 0;
    virtual const tagRoomUserRecord* GetLocalUser() = 0;
    virtual int GetUserCount() = 0;
    // A new room user from his record (his row is inserted); false when no
    // user item can be had.
    virtual bool AddUserItem(const tagRoomUserRecord& record) = 0;
    // The room's own user from now on (0: none).
    virtual void SetLocalUser(DWORD userId) = 0;
    // The whole status byte; the user list hears of it.
    virtual void SetUserStatus(DWORD userId, BYTE status) = 0;
    virtual void UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status) = 0;
    // The record edited in place, then the list and the room hear of it.
    virtual void ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change) = 0;
    // A match room's whole new record; with row, the row inserted or updated.
    virtual void SetUserRecord(const tagRoomUserRecord& record, bool row) = 0;
    virtual void DeleteUserRow(DWORD userId) = 0;
    virtual void DeleteUser(DWORD userId) = 0;
    // Every user and row gone; no local user any more.
    virtual void ClearUsers() = 0;
    // The friend list's relation (0 when it knows none).
    virtual BYTE GetUserRelation(DWORD userId) = 0;
    // The per-account filter of enter and leave notices.
    virtual bool IsEnterLeaveFiltered(const tagRoomUserRecord& user) = 0;

protected:
    ~IRoomUsersSide() = default;
};

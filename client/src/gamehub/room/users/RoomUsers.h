#pragma once
// The room's users on their window: the user manager (the room's
// IUserManagerSink, served here) and the owner-drawn user list, with the
// local user. The session changes them through IRoomUsersSide; the room's
// other parts hear of every arrival, change and departure through the hooks
// the room view sets.
//
// A departed user's item goes back to the pool every room draws from:
// nothing may still show it when another room's user fills it, so the
// departure hook runs before the item is let go.

#include "ClientUserManager.h"
#include "IRoomUsersSide.h"
#include "RoomPartSink.h"
#include "UserListView.h"

#include <functional>

class IRoomLobby;

struct tagRoomUserHooks {
    std::function<void(IUserItem* user)> Arrived;
    std::function<void(IUserItem* user)> Changed;
    // The user is leaving the room's list; his record is still readable and
    // he is still the local user, if he was.
    std::function<void(IUserItem* user)> Leaving;
    // The list's screen went stale (its redraw is held): the room calls
    // FlushList once the burst of packets is read. Without it the list
    // redraws as it changes.
    std::function<void()> ListStale;
    // The room server's user-list columns, as the list took them.
    std::function<void(const tagColumnItem* columns, WORD count)> ColumnsSet;
};

class CRoomUsers : public CRoomPartSink<IUserManagerSink>, public IRoomUsersSide {
public:
    // The users come from and go back to the lobby's pool.
    CRoomUsers(IUnknownEx& room, IRoomLobby& lobby);

    tagRoomUserHooks& Hooks() { return m_Hooks; }
    CClientUserManager& GetUserManager() { return m_UserManager; }
    CUserListView& GetUserListView() { return m_UserListView; }
    IUserItem* FindUserItem(DWORD userId) { return m_UserManager.FindUserItemByID(userId); }
    // The first room user of that name (case-sensitive), or null.
    IUserItem* FindUserByName(const char* name);
    // A relation the logged-on user set: the record's byte, his row again.
    // False for a user who is not in the room.
    bool SetUserRelation(DWORD userId, BYTE relation);
    // The list's row of the user selected and scrolled into view.
    void ShowUserRow(DWORD userId);
    // The list redraws again, once, after a burst of changes.
    void FlushList();
    // Every user let go at the room's end: the list emptied at once and no
    // user announced as leaving (no notice, nothing of the grid), whatever
    // the crowd.
    void DeleteAllUserItems();

    // IUserManagerSink
    void OnUserItemAdded(IUserItem* user) override;
    void OnUserItemChanged(IUserItem* user) override;
    void OnUserItemDeleted(IUserItem* user) override;

    // IRoomUsersSide
    void SetUserListColumns(const tagColumnBlock& columns, WORD serverType) override;
    const tagRoomUserRecord* FindUser(DWORD userId) override;
    const tagRoomUserRecord* GetLocalUser() override;
    int GetUserCount() override { return m_UserManager.GetUserCount(); }
    bool AddUserItem(const tagRoomUserRecord& record) override;
    void SetLocalUser(DWORD userId) override;
    void SetUserStatus(DWORD userId, BYTE status) override;
    void UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status) override;
    void ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change) override;
    void SetUserRecord(const tagRoomUserRecord& record, bool row) override;
    void DeleteUserRow(DWORD userId) override;
    void DeleteUser(DWORD userId) override;
    void ClearUsers() override;
    BYTE GetUserRelation(DWORD userId) override;
    bool IsEnterLeaveFiltered(const tagRoomUserRecord& user) override;

private:
    IRoomLobby& m_Lobby;
    tagRoomUserHooks m_Hooks;
    CClientUserManager m_UserManager;
    CUserListView m_UserListView;
    // Rows change without redrawing until FlushList.
    void HoldListRedraw();

    bool m_bListHeld = false;
    bool m_bEnding = false;
    // The local user, by id: his item goes back to the pool when he leaves.
    DWORD m_dwMeUserID = 0;
};

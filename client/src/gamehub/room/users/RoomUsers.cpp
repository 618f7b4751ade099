/*
 * Serves as the room's user-manager sink, passing each arrival, change and departure to the room's
 * hooks and to the user list. It carries out the session's requests by finding the user by id,
 * changing his item and telling the manager. During a burst of changes the list's redraw is held,
 * and ListStale asks the room to call FlushList. The local user is kept by id and is cleared when
 * his item departs or all items go.
 */
#include "RoomUsers.h"

#include "GlobalOption.h"
#include "ICompanionManager.h"
#include "IRoomLobby.h"

#include <algorithm>

CRoomUsers::CRoomUsers(IUnknownEx& room, IRoomLobby& lobby)
    : CRoomPartSink(room), m_Lobby(lobby), m_UserManager(lobby.GetUserItemPool())
{
}

// ---------------------------------------------------------------------------
// What the user manager tells

void CRoomUsers::OnUserItemAdded(IUserItem* user)
{
    // Arrived runs before the row is inserted, while Changed, below, runs after the row is
    // updated.
    if (m_Hooks.Arrived) m_Hooks.Arrived(user);
    HoldListRedraw();
    m_UserListView.InsertUserItem(user);
}

void CRoomUsers::OnUserItemChanged(IUserItem* user)
{
    HoldListRedraw();
    m_UserListView.UpdateUserItem(user);
    if (m_Hooks.Changed) m_Hooks.Changed(user);
}

void CRoomUsers::OnUserItemDeleted(IUserItem* user)
{
    // The room hears of it while the user is still its local one, if he was.
    if (m_Hooks.Leaving && !m_bEnding) m_Hooks.Leaving(user);
    // The id is cleared after Leaving, so GetLocalUser stops finding him before his item can be
    // reused.
    if (user->GetUserRecord()->dwUserID == m_dwMeUserID) m_dwMeUserID = 0;
    HoldListRedraw();
    m_UserListView.DeleteUserItem(user);
}

void CRoomUsers::HoldListRedraw()
{
    // The redraw is held once per burst, and only when the room set ListStale and the list window
    // exists; otherwise rows redraw as they change.
    if (m_bListHeld || !m_Hooks.ListStale || m_UserListView.GetSafeHwnd() == nullptr) return;
    m_UserListView.SendMessage(WM_SETREDRAW, FALSE);
    m_bListHeld = true;
    m_Hooks.ListStale();
}

void CRoomUsers::FlushList()
{
    if (!m_bListHeld) return;
    // The flag drops even without a window, so the next change can hold the redraw again.
    m_bListHeld = false;
    if (m_UserListView.GetSafeHwnd() == nullptr) return;
    m_UserListView.SendMessage(WM_SETREDRAW, TRUE);
    ::RedrawWindow(m_UserListView.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------------------
// Looking users up

IUserItem* CRoomUsers::FindUserByName(const char* name)
{
    return name != nullptr ? ::FindUserByName(m_UserManager, name) : nullptr;
}

const tagRoomUserRecord* CRoomUsers::FindUser(DWORD userId)
{
    IUserItem* user = FindUserItem(userId);
    return user != nullptr ? user->GetUserRecord() : nullptr;
}

const tagRoomUserRecord* CRoomUsers::GetLocalUser()
{
    return m_dwMeUserID != 0 ? FindUser(m_dwMeUserID) : nullptr;
}

bool CRoomUsers::SetUserRelation(DWORD userId, BYTE relation)
{
    IUserItem* user = userId != 0 ? FindUserItem(userId) : nullptr;
    if (user == nullptr) return false;
    // The row is deleted and inserted again rather than updated. The manager hears nothing of it,
    // so no Changed hook runs.
    user->GetUserRecord()->cbRelation = relation;
    m_UserListView.DeleteUserItem(user);
    m_UserListView.InsertUserItem(user);
    return true;
}

void CRoomUsers::ShowUserRow(DWORD userId)
{
    IUserItem* user = FindUserItem(userId);
    const int row = user != nullptr ? m_UserListView.FindUserRow(user) : -1;
    if (row < 0) return;
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    m_UserListView.SendMessage(LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
    m_UserListView.SendMessage(LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
}

// ---------------------------------------------------------------------------
// What the session changes

void CRoomUsers::SetUserListColumns(const tagColumnBlock& columns, WORD serverType)
{
    m_UserListView.SetServerType(serverType);
    // The club stays 0 until SetLocalUser finds the logged-on user's own record.
    m_UserListView.SetLocalUser(m_Lobby.GetLogonUserData().dwUserID, 0);
    const auto* items = reinterpret_cast<const tagColumnItem*>(columns.cbColumns);
    m_UserListView.SetListColumns(items, columns.wColumnCount);
    // The list gets the block's count as sent, but the hook's count is capped at the items the
    // block can hold.
    const std::size_t held = sizeof(columns.cbColumns) / sizeof(tagColumnItem);
    const WORD count = WORD(std::min<std::size_t>(columns.wColumnCount, held));
    if (m_Hooks.ColumnsSet) m_Hooks.ColumnsSet(items, count);
}

bool CRoomUsers::AddUserItem(const tagRoomUserRecord& record)
{
    // The logged-on user gets in whatever the crowd before him.
    m_UserManager.KeepPlaceFor(m_Lobby.GetLogonUserData().dwUserID);
    return m_UserManager.AddUserItem(&record) != nullptr;
}

void CRoomUsers::SetLocalUser(DWORD userId)
{
    m_dwMeUserID = userId;
    // The logged-on user's club is known from his own record only: the list
    // groups its members from here on.
    if (const tagRoomUserRecord* local = GetLocalUser()) m_UserListView.SetLocalUser(local->dwUserID, local->dwClubID);
}

void CRoomUsers::SetUserStatus(DWORD userId, BYTE status)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    user->GetUserRecord()->cbUserStatus = status;
    m_UserManager.NotifyUserChanged(user);
}

void CRoomUsers::UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    const tagUserStatus record{table, chair, status};
    m_UserManager.UpdateUserStatus(user, &record);
}

void CRoomUsers::ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    change(*user->GetUserRecord());
    m_UserManager.NotifyUserChanged(user);
}

void CRoomUsers::SetUserRecord(const tagRoomUserRecord& record, bool row)
{
    IUserItem* user = FindUserItem(record.dwUserID);
    if (user == nullptr) return;
    // The manager is not told, so no Changed hook runs. With row set, the user's row is updated,
    // or inserted again when it was removed, as DeleteUserRow does.
    user->SetUserRecord(&record);
    if (!row) return;
    if (m_UserListView.FindUserRow(user) < 0) m_UserListView.InsertUserItem(user);
    else m_UserListView.UpdateUserItem(user);
}

void CRoomUsers::DeleteUserRow(DWORD userId)
{
    // Only the row goes; the user stays in the manager and is found by id as before.
    if (IUserItem* user = FindUserItem(userId)) m_UserListView.DeleteUserItem(user);
}

void CRoomUsers::DeleteUser(DWORD userId)
{
    if (IUserItem* user = FindUserItem(userId)) m_UserManager.DeleteUserItem(user);
}

void CRoomUsers::DeleteAllUserItems()
{
    // The flag is set before the manager lets the items go, so OnUserItemDeleted skips Leaving for
    // each one; the list is emptied first.
    m_bEnding = true;
    m_UserListView.DeleteAllUsers();
    m_UserManager.DeleteAllUserItems();
    m_dwMeUserID = 0;
}

void CRoomUsers::ClearUsers()
{
    // m_bEnding is left as it is, so Leaving is not suppressed here.
    m_UserListView.DeleteAllUsers();
    m_UserManager.DeleteAllUserItems();
    m_dwMeUserID = 0;
}

BYTE CRoomUsers::GetUserRelation(DWORD userId)
{
    ICompanionManager* companions = m_Lobby.GetCompanionManager();
    const tagRelationRecord* record = companions != nullptr ? companions->GetUserRelation(userId) : nullptr;
    // The result is RELATION_NONE when there is no companion manager or no record; otherwise the
    // 32-bit relation is cut to a byte.
    return record != nullptr ? BYTE(record->dwRelation) : RELATION_NONE;
}

bool CRoomUsers::IsEnterLeaveFiltered(const tagRoomUserRecord& user)
{
    return m_Lobby.GetOptions().m_UserProfile.IsChatFiltered(&user.cbRelation, CHAT_FILTER_USER_INOUT);
}

/*
 * Implements the room's tables side over one table frame, guarding every call with HasTables so
 * that a room without a grid does nothing and reads empty. CreateTableFrame makes the frame once
 * and initialises it again only for a different configuration. m_Seated records the chairs each
 * user holds so that RemoveUser can empty them. The frame reports chair clicks back here as its
 * sink: left clicks are posted to the room view, and right clicks open the user-menu hook.
 */
#include "RoomTables.h"

#include "CypherDlg.h"
#include "IRoomLobby.h"
#include "RoomProtocol.h"
#include "RoomTemplateIds.h"
#include "RoomUsers.h"
#include "WindowMessages.h"

bool CRoomTables::CreateTableFrame(const tagRoomConfig& config, bool hideIdentity, const tagGameServerItem* server,
                                   tagTableDisplayOption* display)
{
    if (server == nullptr || display == nullptr) return false;
    // hideIdentity becomes the frame's hide flag, and m_Room is passed as the frame's sink.
    const tagTableFrameConfig wanted{config.wTableCount, config.wChairCount, config.wTableParam, config.wServerType,
                                     hideIdentity ? 1u : 0u, &m_Room};
    // The room's configuration again: the same one changes nothing, another
    // lays the grid's window out again for tables that start empty.
    const bool made = HasTables();
    if (made && m_TableFrame.IsInitialisedFor(wanted)) return true;
    // Any new layout starts with empty tables, so the seat record is cleared before it.
    m_Seated.Clear();
    // InitTableFrame raises its failure as a const char*, and that failure becomes false here.
    try {
        if (!made) {
            if (!m_TableFrame.CreateTableFrame(&m_View, IDC_ROOM_TABLE_FRAME, server, display, m_pRankTier))
                return false;
            // The local user's ID is given only when the frame is first made, not on each new
            // layout.
            m_TableFrame.SetLocalUserID(m_Lobby.GetLogonUserData().dwUserID);
        }
        if (!m_TableFrame.InitTableFrame(wanted.wTableCount, wanted.wChairCount, wanted.dwResourceFlags,
                                         wanted.dwRoomType, wanted.dwHideFlag, wanted.pSink))
            return false;
    } catch (const char*) {
        return false;
    }
    // The Made hook runs only on first creation, never when an existing grid is laid out again.
    if (!made && m_Hooks.Made) m_Hooks.Made();
    return true;
}

void CRoomTables::DestroyTableFrame()
{
    if (HasTables()) m_TableFrame.DestroyTableFrame();
    m_Seated.Clear();
}

WORD CRoomTables::GetTableCount()
{
    return HasTables() ? m_TableFrame.GetTableCount() : 0;
}

WORD CRoomTables::GetChairCount()
{
    return HasTables() ? m_TableFrame.GetChairCount() : 0;
}

void CRoomTables::SetShowUsers(bool show)
{
    if (HasTables()) m_TableFrame.SetShowUsers(show);
}

void CRoomTables::SetTableLocked(WORD table, bool locked)
{
    if (HasTables()) m_TableFrame.SetTableLocked(table, locked);
}

void CRoomTables::SetTablePlaying(WORD table, bool playing)
{
    if (HasTables()) m_TableFrame.SetTablePlaying(table, playing);
}

void CRoomTables::SetWatchCount(WORD table, WORD count)
{
    if (HasTables()) m_TableFrame.SetWatchCount(table, count);
}

bool CRoomTables::IsTablePlaying(WORD table)
{
    return HasTables() && m_TableFrame.IsTablePlaying(table);
}

DWORD CRoomTables::GetChairUserID(WORD table, WORD chair)
{
    IUserItem* user = HasTables() ? m_TableFrame.GetChairUser(table, chair) : nullptr;
    return user != nullptr ? user->GetUserID() : 0;
}

void CRoomTables::SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher)
{
    if (!HasTables()) return;
    IUserItem* user = userId != 0 ? m_Users.FindUserItem(userId) : nullptr;
    // The chair's previous user is read before the change so that the seat record can move the
    // chair from that user to the new one. Watchers take no chair, so they are neither read nor
    // recorded.
    IUserItem* before = watcher ? nullptr : m_TableFrame.GetChairUser(table, chair);
    if (m_TableFrame.SetChairUser(table, chair, user, watcher) && !watcher) m_Seated.Seat(table, chair, before, user);
}

void CRoomTables::UpdateTableView(WORD table)
{
    if (HasTables()) m_TableFrame.UpdateTableView(table, false);
}

ITableFrameView* CRoomTables::GetTableFrameView()
{
    return HasTables() ? &m_TableFrame : nullptr;
}

void CRoomTables::EnsureVisibleTable(WORD table)
{
    if (HasTables()) m_TableFrame.EnsureVisibleTable(table);
}

void CRoomTables::FlashChair(WORD table, WORD chair)
{
    if (HasTables()) m_TableFrame.FlashChair(table, chair);
}

void CRoomTables::RedrawTables()
{
    if (!HasTables()) return;
    // force redraws each cell even when it is unchanged, and the frame is then invalidated as a
    // whole for repainting.
    for (int table = 0; table < m_TableFrame.GetTableCount(); ++table) m_TableFrame.UpdateTableView(WORD(table), true);
    m_TableFrame.Invalidate();
}

bool CRoomTables::AskTablePassword(CTablePassword& password)
{
    CCypherDlg dialog(m_View.GetSafeHwnd());
    // The starting text is copied out only to seed the dialog, and the copy's bytes are wiped
    // straight after.
    const std::string start(password.GetText());
    dialog.SetPassword(start.c_str(), true);
    WipeBytes(const_cast<char*>(start.data()), start.size());
    // Cancel leaves password untouched; on OK the dialog's text is moved into it and cleared in
    // the dialog.
    if (dialog.DoModal() != IDOK) return false;
    dialog.TakePassword(password);
    return true;
}

void CRoomTables::RemoveUser(IUserItem* user)
{
    // Only chairs this user still holds are emptied; a chair that another user has taken since is
    // left alone.
    for (const tagChairSeat& seat : m_Seated.Take(user))
        if (HasTables() && m_TableFrame.GetChairUser(seat.wTableID, seat.wChairID) == user)
            m_TableFrame.SetChairUser(seat.wTableID, seat.wChairID, nullptr, false);
}

void CRoomTables::ShowSeat(WORD table, WORD chair, bool flashTable)
{
    if (!HasTables()) return;
    m_TableFrame.EnsureVisibleTable(table);
    if (flashTable) m_TableFrame.FlashTable(table);
    else m_TableFrame.FlashChair(table, chair);
}

// The click is posted rather than handled here, so the room view acts on it after the frame's own
// mouse handling has returned.
void CRoomTables::OnChairLeftClick(WORD table, WORD chair, DWORD)
{
    ::PostMessageA(m_View.GetSafeHwnd(), WM_ROOM_CHAIR_CLICK, table, chair);
}

void CRoomTables::OnChairRightClick(WORD table, WORD chair, DWORD)
{
    IUserItem* user = HasTables() ? m_TableFrame.GetChairUser(table, chair) : nullptr;
    // An empty chair or a missing hook opens no menu; otherwise the menu is given the cursor's
    // screen position.
    if (user == nullptr || !m_Hooks.UserMenu) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_Hooks.UserMenu(user, cursor);
}

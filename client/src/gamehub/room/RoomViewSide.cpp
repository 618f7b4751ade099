// What the room's connection does to the room's windows and parts
// (CRoomViewItem's IRoomViewSide).
#include "RoomViewItem.h"

#include "GameOption.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "ListKind.h"
#include "RoomFrameRequests.h"
#include "RoomTemplateIds.h"
#include "ShareBlock.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"

#include <richedit.h>

void CRoomViewItem::ShowStatus(const char* text)
{
    // The frame shows the transit status over this room's window.
    m_Frame.ShowTransitStatus(m_hWnd, text);
}

void CRoomViewItem::HideStatus()
{
    // Skipped before the room window exists, so the frame is never asked about a null window.
    if (m_hWnd != nullptr) m_Frame.HideTransitStatus(m_hWnd);
}

void CRoomViewItem::AskForTab()
{
    // A short-lived request object built over the frame and this room carries the ask; the same
    // pattern serves AskToClose.
    CRoomFrameRequests(m_Frame, *this).AskForTab();
}

void CRoomViewItem::AskToClose()
{
    CRoomFrameRequests(m_Frame, *this).AskToClose();
}

// Posted rather than handled here, so the reconnect runs later from the room window's message
// queue, after the current call has returned.
void CRoomViewItem::PostReconnect()
{
    ::PostMessageA(m_hWnd, WM_ROOM_RECONNECT, 0, 0);
}

// The whole frame window is invalidated with FALSE, so the background is not erased before the
// repaint.
void CRoomViewItem::RepaintFrame()
{
    ::InvalidateRect(m_Frame.GetFrameWindow(), nullptr, FALSE);
}

void CRoomViewItem::ActivateRoom()
{
    m_Frame.ActiveRoomViewItem(this);
}

// A reference into the global units, so changes made through it are seen by every other user of
// the logon data.
tagLogonUserData& CRoomViewItem::GetLogonUserData()
{
    return g_GlobalUnits.GetLogonUserData();
}

void CRoomViewItem::DownloadGame(const tagGameServerItem& server, const tagGameKindItem& kind)
{
    // The process and kind names are copied into strings first, so the texts passed to
    // DownloadGame come from these local strings.
    std::string program(FieldText(server.szProcessName)), title(FieldText(kind.szKindName));
    g_GlobalUnits.DownloadGame(program.c_str(), title.c_str(), kind.wKindID, server.dwClientVersion);
}

// ---------------------------------------------------------------------------
// Chat views

void CRoomViewItem::InsertSystemLine(BYTE views, const char* text)
{
    // Each bit of views selects one chat view; a view whose helper has no interface yet is
    // skipped, so a line for it is lost.
    if ((views & ChatViewFirst) && m_MessageHelper.GetInterface() != nullptr) m_MessageHelper->InsertSystemString(text, 0);
    if ((views & ChatViewSecond) && m_MessageHelper2.GetInterface() != nullptr)
        m_MessageHelper2->InsertSystemString(text, 0);
}

void CRoomViewItem::InsertPlainLine(const char* text)
{
    // Black text goes into every chat view that exists.
    for (CMessageProxyHelper* helper : {&m_MessageHelper, &m_MessageHelper2})
        if (helper->GetInterface() != nullptr) (*helper)->InsertString(text, RGB(0, 0, 0), 0, true);
}

void CRoomViewItem::InsertNoticeLine(const char* markup)
{
    // The notice picture comes from the skin's resource directory.
    const std::string picture = std::string(CSkinAttribute::GetResourceDirectory()) + "\\Msg\\notice.png";
    for (CMessageProxyHelper* helper : {&m_MessageHelper, &m_MessageHelper2}) {
        if (helper->GetInterface() == nullptr) continue;
        if (CSkinRichEdit* view = (*helper)->GetRichEdit()) {
            // A start of -1 deselects any current selection, so the picture is not put in place of
            // selected text.
            view->SendMessage(EM_SETSEL, WPARAM(-1), -1);
            view->InsertImage(picture.c_str());
        }
        (*helper)->InsertMarkup(markup, "\n");
    }
}

void CRoomViewItem::InsertGiftLine(const char* markup)
{
    if (m_MessageHelper.GetInterface() == nullptr) return;
    // Value-initialised, so every attribute named in dwMask but not set below is zero; bold,
    // italic, underline, strikeout and link are therefore turned off.
    CHARFORMAT2A base{};
    base.cbSize = sizeof(base);
    base.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK | CFM_SIZE | CFM_COLOR | CFM_FACE |
                  CFM_OFFSET | CFM_CHARSET;
    // Character height is in twips: 180 is 9 points.
    base.yHeight = 180;
    base.crTextColor = RGB(255, 0, 0);
    base.bCharSet = GB2312_CHARSET;
    lstrcpynA(base.szFaceName, "宋体", LF_FACESIZE);
    m_MessageHelper->InsertMarkupFormat(markup, &base);
    // Empty mark-up with a line break ends the gift's line.
    m_MessageHelper->InsertMarkup("", "\n");
}

void CRoomViewItem::ClearFirstChatView()
{
    if (m_MessageHelper.GetInterface() != nullptr) m_MessageHelper->CleanScreen();
}

// ---------------------------------------------------------------------------
// Tables

bool CRoomViewItem::CreateTableFrame(const tagRoomConfig& config, bool hideIdentity)
{
    // Without the game option or the server record, nothing is created and the old frame stays.
    CGameOption* game = m_Session.GetGameOption();
    const tagGameServerItem* server = m_Session.GetServerRecord();
    if (game == nullptr || server == nullptr) return false;
    try {
        // An existing frame is destroyed first, so a second call rebuilds it instead of creating
        // over it.
        if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.DestroyTableFrame();
        if (!m_TableFrame.CreateTableFrame(this, IDC_ROOM_TABLE_FRAME, server, &game->m_TableDisplay,
                                           m_RankTierManager.GetInterface()))
            return false;
        m_TableFrame.SetLocalUserID(g_GlobalUnits.GetLogonUserData().dwUserID);
        // Going through IViewItem picks which IUnknownEx of this object the frame gets as its
        // sink.
        IUnknownEx* sink = static_cast<IViewItem*>(this);
        if (!m_TableFrame.InitTableFrame(config.wTableCount, config.wChairCount, config.wTableParam, config.wServerType,
                                         hideIdentity, sink))
            return false;
    } catch (const char*) {
        // Only exceptions thrown as C strings are caught here; any other kind goes up to the
        // caller.
        return false;
    }
    // The room is laid out again only after both creation and initialisation succeed.
    RECT client = GetClientRect();
    LayoutControls(client.right, client.bottom);
    return true;
}

void CRoomViewItem::DestroyTableFrame()
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.DestroyTableFrame();
}

WORD CRoomViewItem::GetTableCount()
{
    // Like the other table calls below, this checks the frame's window: with no frame, counts are
    // 0, playing is false and setters do nothing.
    return m_TableFrame.GetSafeHwnd() != nullptr ? m_TableFrame.GetTableCount() : 0;
}

WORD CRoomViewItem::GetChairCount()
{
    return m_TableFrame.GetSafeHwnd() != nullptr ? m_TableFrame.GetChairCount() : 0;
}

void CRoomViewItem::SetShowUsers(bool show)
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.SetShowUsers(show);
}

void CRoomViewItem::SetTableLocked(WORD table, bool locked)
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.SetTableLocked(table, locked);
}

void CRoomViewItem::SetTablePlaying(WORD table, bool playing)
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.SetTablePlaying(table, playing);
}

void CRoomViewItem::SetWatchCount(WORD table, WORD count)
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.SetWatchCount(table, count);
}

bool CRoomViewItem::IsTablePlaying(WORD table)
{
    return m_TableFrame.GetSafeHwnd() != nullptr && m_TableFrame.IsTablePlaying(table);
}

DWORD CRoomViewItem::GetChairUserID(WORD table, WORD chair)
{
    IUserItem* user = m_TableFrame.GetSafeHwnd() != nullptr ? m_TableFrame.GetChairUser(table, chair) : nullptr;
    // 0 both when there is no frame and when the chair is empty.
    return user != nullptr ? user->GetUserID() : 0;
}

// ---------------------------------------------------------------------------
// Users

void CRoomViewItem::SetUserListColumns(const tagColumnBlock& columns, WORD serverType)
{
    m_UserListView.SetServerType(serverType);
    const tagLogonUserData& logon = g_GlobalUnits.GetLogonUserData();
    m_UserListView.SetLocalUser(logon.dwUserID, 0);
    // The block's cbColumns bytes are read as wColumnCount column items.
    m_UserListView.SetListColumns(reinterpret_cast<const tagColumnItem*>(columns.cbColumns), columns.wColumnCount);
}

const tagRoomUserRecord* CRoomViewItem::FindUser(DWORD userId)
{
    IUserItem* user = FindUserItem(userId);
    // Null when no user with that ID is in the room.
    return user != nullptr ? user->GetUserRecord() : nullptr;
}

const tagRoomUserRecord* CRoomViewItem::GetLocalUser()
{
    // The local user is the first user of the room (the server sends him
    // first); users come with the room's user handling.
    IUserItem* first = m_ClientUserManager.GetUserItemAt(0);
    // Null when the first user is not the logon user, and when the room has no users.
    return first != nullptr && first->GetUserID() == g_GlobalUnits.GetLogonUserData().dwUserID
               ? first->GetUserRecord()
               : nullptr;
}

void CRoomViewItem::SetUserStatus(DWORD userId, BYTE status)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    // The status is written straight into the user's record, then the manager is told the user
    // changed.
    user->GetUserRecord()->cbUserStatus = status;
    m_ClientUserManager.NotifyUserChanged(user);
}

void CRoomViewItem::DeleteUserRow(DWORD userId)
{
    // Removes only the list's row; the user stays in the manager, unlike DeleteUser.
    if (IUserItem* user = FindUserItem(userId)) m_UserListView.DeleteUserItem(user);
}

void CRoomViewItem::DeleteUser(DWORD userId)
{
    if (IUserItem* user = FindUserItem(userId)) m_ClientUserManager.DeleteUserItem(user);
}

void CRoomViewItem::ClearUsers()
{
    // The list's rows are emptied before the manager deletes the user items those rows show.
    m_UserListView.DeleteAllUsers();
    m_ClientUserManager.DeleteAllUserItems();
}

// ---------------------------------------------------------------------------
// The compact list

void CRoomViewItem::CompactSetCurrentServer(WORD serverId)
{
    m_ServerTree.SetCurrentServerID(serverId);
}

void CRoomViewItem::CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count)
{
    // The count is narrowed to int for the server list.
    m_ServerList.InsertKindItems(kinds, int(count));
}

void CRoomViewItem::CompactInsertServers(const tagGameServerItem* servers, std::size_t count)
{
    m_ServerList.InsertServerItems(servers, int(count));
}

void CRoomViewItem::CompactUpdateOnlines(const tagServerOnlineItem* onlines, std::size_t count)
{
    m_ServerList.UpdateServerOnlines(onlines, int(count));
}

void CRoomViewItem::CompactUpdateKindOnline(WORD kindId)
{
    m_ServerList.UpdateKindOnline(kindId);
}

void CRoomViewItem::CompactDeleteServer(WORD kindId, WORD serverId)
{
    m_ServerList.DeleteServerItem(kindId, serverId);
}

void CRoomViewItem::CompactExpandKinds()
{
    // Walks kinds by index until the list returns null, expanding each one.
    for (int i = 0; CListKind* kind = m_ServerList.GetKindItemAt(i); ++i) m_ServerList.ExpandListItem(kind);
}

void CRoomViewItem::CompactClear()
{
    m_ServerList.ClearAllItems();
}

// ---------------------------------------------------------------------------
// The match panel and dialogs

void CRoomViewItem::CreateMatchPanel(WORD matchValue, WORD serverAttrib, BYTE matchMode)
{
    // The panel becomes a child of the room window under IDC_ROOM_MATCH_PANEL.
    m_CircusWnd.CreateMatchPanel(m_hWnd, IDC_ROOM_MATCH_PANEL, matchValue, serverAttrib, matchMode);
}

void CRoomViewItem::DestroyMatchPanel()
{
    m_CircusWnd.CloseMatchPanel();
}

void CRoomViewItem::CreateCardDialog()
{
    // Created once; later calls reuse the existing dialog.
    if (!m_CardChange.IsCreated()) m_CardChange.Create();
}

void CRoomViewItem::SetCardConnection(DWORD userId)
{
    // The dialog sends through the room's own socket, on behalf of userId.
    m_CardChange.SetConnection(m_ClientSocket.GetInterface(), userId);
}

void CRoomViewItem::ShowCardOffer(WORD cards, std::int64_t beansPerCard)
{
    // The offer is set before the dialog is shown, so it opens with the new numbers.
    m_CardChange.SetCardInfo(cards, beansPerCard);
    m_CardChange.Show();
}

void CRoomViewItem::UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType)
{
    m_CircusWnd.UpdateMatchTime(now, start, hours, matchType);
}

void CRoomViewItem::SetMatchButton(WORD button, bool show, bool enable)
{
    m_CircusWnd.SetMatchButton(button, show, enable);
}

void CRoomViewItem::SetMatchPanelFlag(bool flag)
{
    m_CircusWnd.SetPanelFlag(flag);
}

void CRoomViewItem::SetMatchPanelState(WORD first, WORD second)
{
    m_CircusWnd.SetPanelState(first, second);
}

void CRoomViewItem::RepaintMatchPanel()
{
    // Nothing is invalidated before the panel's window exists.
    if (m_CircusWnd.GetSafeHwnd() != nullptr) m_CircusWnd.Invalidate();
}

// ---------------------------------------------------------------------------
// The game client: started, watched and stopped by the room's channel
// handling; the room keeps the block's window up to date.

void CRoomViewItem::StartGameClient() {}

void CRoomViewItem::StopGameClient()
{
    // Zeroes the four bytes at kShareGameWindowAt in the shared block; without a block nothing is
    // done.
    if (m_pShareMemory != nullptr) memset(m_pShareMemory + kShareGameWindowAt, 0, 4);
}

void CRoomViewItem::SendToGameClient(WORD, WORD) {}

// What the room's connection does to the room's windows and parts
// (CRoomViewItem's IRoomViewSide).
#include "RoomViewItem.h"

#include "CypherDlg.h"
#include "GameChannelPackets.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "ListKind.h"
#include "RoomDialogCommands.h"
#include "RoomFrameRequests.h"
#include "RoomTemplateIds.h"
#include "ShareBlock.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"

#include <richedit.h>

void CRoomViewItem::ShowStatus(const char* text)
{
    m_Frame.ShowTransitStatus(m_hWnd, text);
}

void CRoomViewItem::HideStatus()
{
    if (m_hWnd != nullptr) m_Frame.HideTransitStatus(m_hWnd);
}

void CRoomViewItem::AskForTab()
{
    CRoomFrameRequests(m_Frame, *this).AskForTab();
}

void CRoomViewItem::AskToClose()
{
    CRoomFrameRequests(m_Frame, *this).AskToClose();
}

void CRoomViewItem::PostReconnect()
{
    ::PostMessageA(m_hWnd, WM_ROOM_RECONNECT, 0, 0);
}

void CRoomViewItem::RepaintFrame()
{
    ::InvalidateRect(m_Frame.GetFrameWindow(), nullptr, FALSE);
}

void CRoomViewItem::ActivateRoom()
{
    m_Frame.ActiveRoomViewItem(this);
}

tagLogonUserData& CRoomViewItem::GetLogonUserData()
{
    return g_GlobalUnits.GetLogonUserData();
}

void CRoomViewItem::DownloadGame(const tagGameServerItem& server, const tagGameKindItem& kind)
{
    std::string program(FieldText(server.szProcessName)), title(FieldText(kind.szKindName));
    g_GlobalUnits.DownloadGame(program.c_str(), title.c_str(), kind.wKindID, server.dwClientVersion);
}

// ---------------------------------------------------------------------------
// Chat views

void CRoomViewItem::InsertSystemLine(BYTE views, const char* text)
{
    if ((views & ChatViewFirst) && m_MessageHelper.GetInterface() != nullptr) m_MessageHelper->InsertSystemString(text, 0);
    if ((views & ChatViewSecond) && m_MessageHelper2.GetInterface() != nullptr)
        m_MessageHelper2->InsertSystemString(text, 0);
}

void CRoomViewItem::InsertPlainLine(const char* text)
{
    for (CMessageProxyHelper* helper : {&m_MessageHelper, &m_MessageHelper2})
        if (helper->GetInterface() != nullptr) (*helper)->InsertString(text, RGB(0, 0, 0), 0, true);
}

void CRoomViewItem::InsertNoticeLine(const char* markup)
{
    const std::string picture = std::string(CSkinAttribute::GetResourceDirectory()) + "\\Msg\\notice.png";
    for (CMessageProxyHelper* helper : {&m_MessageHelper, &m_MessageHelper2}) {
        if (helper->GetInterface() == nullptr) continue;
        if (CSkinRichEdit* view = (*helper)->GetRichEdit()) {
            view->SendMessage(EM_SETSEL, WPARAM(-1), -1);
            view->InsertImage(picture.c_str());
        }
        (*helper)->InsertMarkup(markup, "\n");
    }
}

void CRoomViewItem::InsertGiftLine(const char* markup)
{
    if (m_MessageHelper.GetInterface() == nullptr) return;
    CHARFORMAT2A base{};
    base.cbSize = sizeof(base);
    base.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK | CFM_SIZE | CFM_COLOR | CFM_FACE |
                  CFM_OFFSET | CFM_CHARSET;
    base.yHeight = 180;
    base.crTextColor = RGB(255, 0, 0);
    base.bCharSet = GB2312_CHARSET;
    lstrcpynA(base.szFaceName, "宋体", LF_FACESIZE);
    m_MessageHelper->InsertMarkupFormat(markup, &base);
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
    CGameOption* game = m_Session.GetGameOption();
    const tagGameServerItem* server = m_Session.GetServerRecord();
    if (game == nullptr || server == nullptr) return false;
    try {
        if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.DestroyTableFrame();
        if (!m_TableFrame.CreateTableFrame(this, IDC_ROOM_TABLE_FRAME, server, &game->m_TableDisplay,
                                           m_RankTierManager.GetInterface()))
            return false;
        m_TableFrame.SetLocalUserID(g_GlobalUnits.GetLogonUserData().dwUserID);
        IUnknownEx* sink = static_cast<IViewItem*>(this);
        if (!m_TableFrame.InitTableFrame(config.wTableCount, config.wChairCount, config.wTableParam, config.wServerType,
                                         hideIdentity, sink))
            return false;
    } catch (const char*) {
        return false;
    }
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
    return user != nullptr ? user->GetUserID() : 0;
}

// ---------------------------------------------------------------------------
// Users

void CRoomViewItem::SetLocalUser(DWORD userId)
{
    m_dwMeUserID = userId;
    // The logged-on user's club is known from his own record only: the list
    // groups its members from here on.
    if (const tagRoomUserRecord* local = GetLocalUser()) m_UserListView.SetLocalUser(local->dwUserID, local->dwClubID);
}

void CRoomViewItem::SetUserListColumns(const tagColumnBlock& columns, WORD serverType)
{
    m_UserListView.SetServerType(serverType);
    const tagLogonUserData& logon = g_GlobalUnits.GetLogonUserData();
    m_UserListView.SetLocalUser(logon.dwUserID, 0);
    m_UserListView.SetListColumns(reinterpret_cast<const tagColumnItem*>(columns.cbColumns), columns.wColumnCount);
    if (m_pDialogCommands != nullptr)
        m_pDialogCommands->SetColumnData(reinterpret_cast<const tagColumnItem*>(columns.cbColumns),
                                         WORD(std::min<std::size_t>(columns.wColumnCount, sizeof(columns.cbColumns) / sizeof(tagColumnItem))));
}

const tagRoomUserRecord* CRoomViewItem::FindUser(DWORD userId)
{
    IUserItem* user = FindUserItem(userId);
    return user != nullptr ? user->GetUserRecord() : nullptr;
}

const tagRoomUserRecord* CRoomViewItem::GetLocalUser()
{
    return m_dwMeUserID != 0 ? FindUser(m_dwMeUserID) : nullptr;
}

void CRoomViewItem::SetUserStatus(DWORD userId, BYTE status)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    user->GetUserRecord()->cbUserStatus = status;
    m_ClientUserManager.NotifyUserChanged(user);
}

void CRoomViewItem::DeleteUserRow(DWORD userId)
{
    if (IUserItem* user = FindUserItem(userId)) m_UserListView.DeleteUserItem(user);
}

void CRoomViewItem::DeleteUser(DWORD userId)
{
    if (IUserItem* user = FindUserItem(userId)) m_ClientUserManager.DeleteUserItem(user);
}

void CRoomViewItem::ClearUsers()
{
    m_UserListView.DeleteAllUsers();
    m_ClientUserManager.DeleteAllUserItems();
    m_dwMeUserID = 0;
}

bool CRoomViewItem::AddUserItem(const tagRoomUserRecord& record)
{
    return m_ClientUserManager.AddUserItem(&record) != nullptr;
}

void CRoomViewItem::ChangeUserRecord(DWORD userId, const std::function<void(tagRoomUserRecord&)>& change)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    change(*user->GetUserRecord());
    m_ClientUserManager.NotifyUserChanged(user);
}

void CRoomViewItem::SetUserRecord(const tagRoomUserRecord& record, bool row)
{
    IUserItem* user = FindUserItem(record.dwUserID);
    if (user == nullptr) return;
    user->SetUserRecord(&record);
    if (!row) return;
    if (m_UserListView.FindUserRow(user) < 0) m_UserListView.InsertUserItem(user);
    else m_UserListView.UpdateUserItem(user);
}

void CRoomViewItem::UpdateUserStatus(DWORD userId, WORD table, WORD chair, BYTE status)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    const tagUserStatus record{table, chair, status};
    m_ClientUserManager.UpdateUserStatus(user, &record);
}

BYTE CRoomViewItem::GetUserRelation(DWORD userId)
{
    ICompanionManager* companions = g_GlobalUnits.GetCompanionManager();
    const tagRelationRecord* record = companions != nullptr ? companions->GetUserRelation(userId) : nullptr;
    return record != nullptr ? BYTE(record->dwRelation) : RELATION_NONE;
}

bool CRoomViewItem::IsEnterLeaveFiltered(const tagRoomUserRecord& user)
{
    return g_GlobalOption.m_UserProfile.IsChatFiltered(&user.cbRelation, CHAT_FILTER_USER_INOUT);
}

void CRoomViewItem::InsertMarkupLine(BYTE views, const char* markup)
{
    if ((views & ChatViewFirst) && m_MessageHelper.GetInterface() != nullptr) m_MessageHelper->InsertMarkup(markup, "");
    if ((views & ChatViewSecond) && m_MessageHelper2.GetInterface() != nullptr)
        m_MessageHelper2->InsertMarkup(markup, "");
}

void CRoomViewItem::InvalidateTopStrip()
{
    if (m_hWnd == nullptr) return;
    RECT strip{0, 0, m_Layout.rcVertical.left - 200, 23};
    if (strip.right > 0) ::InvalidateRect(m_hWnd, &strip, TRUE);
}

void CRoomViewItem::SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher)
{
    if (m_TableFrame.GetSafeHwnd() == nullptr) return;
    m_TableFrame.SetChairUser(table, chair, userId != 0 ? FindUserItem(userId) : nullptr, watcher);
}

void CRoomViewItem::UpdateTableView(WORD table)
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.UpdateTableView(table, false);
}

ITableFrameView* CRoomViewItem::GetTableFrameView()
{
    return m_TableFrame.GetSafeHwnd() != nullptr ? &m_TableFrame : nullptr;
}

void CRoomViewItem::EnsureVisibleTable(WORD table)
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.EnsureVisibleTable(table);
}

void CRoomViewItem::FlashChair(WORD table, WORD chair)
{
    if (m_TableFrame.GetSafeHwnd() != nullptr) m_TableFrame.FlashChair(table, chair);
}

void CRoomViewItem::RedrawTables()
{
    if (m_TableFrame.GetSafeHwnd() == nullptr) return;
    for (WORD table = 0; table < m_TableFrame.GetTableCount(); ++table) m_TableFrame.UpdateTableView(table, true);
    m_TableFrame.Invalidate();
}

bool CRoomViewItem::AskTablePassword(CTablePassword& password)
{
    CCypherDlg dialog(m_hWnd);
    const std::string start(password.GetText());
    dialog.SetPassword(start.c_str(), true);
    WipeBytes(const_cast<char*>(start.data()), start.size());
    if (dialog.DoModal() != IDOK) return false;
    dialog.TakePassword(password);
    return true;
}

// ---------------------------------------------------------------------------
// The compact list

void CRoomViewItem::CompactSetCurrentServer(WORD serverId)
{
    m_ServerTree.SetCurrentServerID(serverId);
}

void CRoomViewItem::CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count)
{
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
    for (int i = 0; CListKind* kind = m_ServerList.GetKindItemAt(i); ++i) m_ServerList.ExpandListItem(kind);
}

void CRoomViewItem::CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count)
{
    m_ServerList.SetServerOnline(kindId, serverId, count);
}

void CRoomViewItem::CompactClear()
{
    m_ServerList.ClearAllItems();
}

// ---------------------------------------------------------------------------
// The match panel and dialogs

void CRoomViewItem::CreateMatchPanel(WORD matchValue, WORD serverAttrib, BYTE matchMode)
{
    m_CircusWnd.CreateMatchPanel(m_hWnd, IDC_ROOM_MATCH_PANEL, matchValue, serverAttrib, matchMode);
    m_CircusWnd.SetCityIndex(GetLogonUserData().dwCityIndex);
}

void CRoomViewItem::DestroyMatchPanel()
{
    m_CircusWnd.CloseMatchPanel();
}

void CRoomViewItem::CreateCardDialog()
{
    if (!m_CardChange.IsCreated()) m_CardChange.Create(m_hWnd);
}

void CRoomViewItem::SetCardConnection(DWORD userId)
{
    m_CardChange.SetConnection(m_ClientSocket.GetInterface(), userId);
}

void CRoomViewItem::ShowCardOffer(WORD cards, std::int64_t beansPerCard)
{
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

void CRoomViewItem::OnMatchClientSeated()
{
    m_CircusWnd.SetMatchButton(kMatchButtonQuit, false, true);
    m_CircusWnd.SetMatchButton(kMatchButtonEnrol, true, false);
}

void CRoomViewItem::OnMatchReEnrolAsked()
{
    m_bReEnrol = true;
    m_CircusWnd.SetPanelFlag(true);
    m_CircusWnd.SetMatchButton(kMatchButtonQuit, false, false);
    m_CircusWnd.SetMatchButton(kMatchButtonEnrol, true, m_CircusWnd.IsEnrolOpen());
}

void CRoomViewItem::OnMatchClientClosed()
{
    if (m_bReEnrol) {
        ::PostMessageA(m_hWnd, WM_MATCH_ENROL, kMatchButtonEnrol, 0);
    } else {
        m_CircusWnd.SetPanelFlag(true);
        m_CircusWnd.SetMatchButton(kMatchButtonQuit, false, false);
        m_CircusWnd.SetMatchButton(kMatchButtonEnrol, true, m_CircusWnd.IsEnrolOpen());
    }
    m_bReEnrol = false;
}

void CRoomViewItem::RepaintMatchPanel()
{
    m_CircusWnd.SetCityIndex(GetLogonUserData().dwCityIndex);
}

// ---------------------------------------------------------------------------
// The game client: its process and channel are the link's.

void CRoomViewItem::StartGameClient()
{
    m_GameClientLink.StartGameClient();
}

void CRoomViewItem::StopGameClient()
{
    m_GameClientLink.StopGameClient();
}

void CRoomViewItem::SendToGameClient(WORD main, WORD sub)
{
    m_GameClientLink.SendToGame(main, sub);
}

bool CRoomViewItem::SendToGame(WORD main, WORD sub, const void* data, WORD size)
{
    return m_GameClientLink.SendToGame(main, sub, data, size);
}

bool CRoomViewItem::SendUserToGame(DWORD userId)
{
    return m_GameClientLink.SendUserToGame(FindUserItem(userId), m_GameClientLink.GetGameWindow());
}

enRelayAction CRoomViewItem::RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& localSeat)
{
    return m_GameClientLink.RelayGamePacket(main, sub, data, size, localSeat);
}

void CRoomViewItem::SetRelationFromGame(DWORD userId, BYTE relation)
{
    IUserItem* user = FindUserItem(userId);
    if (user == nullptr) return;
    if (ICompanionManager* companions = g_GlobalUnits.GetCompanionManager())
        companions->SetUserRelation(MakeRelationRecord(*user->GetUserRecord(), relation));
    user->GetUserRecord()->cbRelation = relation;
    m_UserListView.DeleteUserItem(user);
    m_UserListView.InsertUserItem(user);
    CRoomFrameRequests(m_Frame, *this).ReportRelation(userId, relation);
}

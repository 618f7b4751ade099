#include "RoomCompact.h"

#include "IRoomFrame.h"
#include "ListKind.h"
#include "ListServer.h"
#include "RoomTemplateIds.h"
#include "WindowMessages.h"

void CRoomCompact::Create(HWND room, WPARAM font)
{
    m_ServerTree.Create(WS_TABSTOP, RECT{0, 0, 0, 0}, room, IDC_ROOM_SERVER_TREE);
    // A tree made here would draw with the system's face, whose borrowed
    // Chinese glyphs lose their tops: it takes the dialog's, as the template's
    // controls do.
    ::SendMessageA(m_ServerTree.GetSafeHwnd(), WM_SETFONT, font, FALSE);
}

void CRoomCompact::InitTree()
{
    m_ServerTree.InitTreeView(this);
    m_ServerList.SetListSink(&m_ServerTree);
}

void CRoomCompact::Close()
{
    m_ServerList.ClearAllItems();
    m_ServerList.SetListSink(nullptr);
}

bool CRoomCompact::OnTreeDoubleClick(CListItem* item, HTREEITEM, CSkinTreeCtrl*)
{
    if (item == nullptr || m_Frame.IsTransitStatusShown()) return false;
    if (item->GetItemGenre() != ItemGenre_Server) return true;
    // Decided once the tree's notification has returned: the switch may
    // ask, enter another room or reconnect this one.
    const tagGameServerItem* record = static_cast<CListServer*>(item)->GetItemRecord();
    ::PostMessageA(m_View.GetSafeHwnd(), WM_ROOM_TREE_SWITCH, record->wKindID, record->wServerID);
    return true;
}

void CRoomCompact::CompactSetCurrentServer(WORD serverId)
{
    m_ServerTree.SetCurrentServerID(serverId);
}

void CRoomCompact::CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count)
{
    m_ServerList.InsertKindItems(kinds, int(count));
}

void CRoomCompact::CompactInsertServers(const tagGameServerItem* servers, std::size_t count)
{
    m_ServerList.InsertServerItems(servers, int(count));
}

void CRoomCompact::CompactUpdateOnlines(const tagServerOnlineItem* onlines, std::size_t count)
{
    m_ServerList.UpdateServerOnlines(onlines, int(count));
}

void CRoomCompact::CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count)
{
    m_ServerList.SetServerOnline(kindId, serverId, count);
}

void CRoomCompact::CompactUpdateKindOnline(WORD kindId)
{
    m_ServerList.UpdateKindOnline(kindId);
}

void CRoomCompact::CompactDeleteServer(WORD kindId, WORD serverId)
{
    m_ServerList.DeleteServerItem(kindId, serverId);
}

void CRoomCompact::CompactExpandKinds()
{
    for (int i = 0; CListKind* kind = m_ServerList.GetKindItemAt(i); ++i) m_ServerList.ExpandListItem(kind);
}

void CRoomCompact::CompactClear()
{
    m_ServerList.ClearAllItems();
}

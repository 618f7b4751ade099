#include "ListServer.h"

#include "ListKind.h"

CListServer::CListServer(CListKind* kind, const tagGameServerItem& record)
    : CListItem(kind, ItemGenre_Server), m_pKindItem(kind), m_GameServerItem(record)
{
}

// Clears the links to kind, parent and tree node, so a room held after the list is cleared points
// at none of them.
void CListServer::LeaveList()
{
    m_pKindItem = nullptr;
    m_pParentItem = nullptr;
    m_hTreeItem = nullptr;
}

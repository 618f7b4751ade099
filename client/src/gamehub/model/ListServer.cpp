#include "ListServer.h"

#include "ListKind.h"

CListServer::CListServer(CListKind* kind, const tagGameServerItem& record)
    : CListItem(kind, ItemGenre_Server), m_pKindItem(kind), m_GameServerItem(record)
{
}

#include "ListKind.h"

CListKind::CListKind(CListItem* parent, const tagGameKindItem& record)
    : CListItem(parent, ItemGenre_Kind), m_GameKindItem(record)
{
}

// A kind shows its online count when its flag says so, and always for KIND_ID_MOBILE.
bool CListKind::IsOnlineShown() const
{
    return (m_GameKindItem.wKindFlags & KIND_FLAG_SHOW_ONLINE) != 0 || m_GameKindItem.wKindID == KIND_ID_MOBILE;
}

#include "ListType.h"

// A type item registered as a child of parent through CListItem.
CListType::CListType(CListItem* parent, const tagGameTypeItem& record)
    : CListItem(parent, ItemGenre_Type), m_GameTypeItem(record)
{
}

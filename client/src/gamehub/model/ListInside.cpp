#include "ListInside.h"

// A hall item with no parent, so it is the root of a tree of its own.
CListInside::CListInside(const tagGameInsideItem& record)
    : CListItem(nullptr, ItemGenre_Inside), m_GameInsideItem(record)
{
}

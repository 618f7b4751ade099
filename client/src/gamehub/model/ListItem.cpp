/*
 * Base of the game list tree. Each item links to its parent, and the constructor adds every new
 * item to its parent's m_ChildItems. The Search methods scan the children for the first item of a
 * given genre whose record matches, cast to that genre's class. SearchServerItem can also descend
 * through each child's subtree.
 */
#include "ListItem.h"

#include "ListKind.h"
#include "ListServer.h"
#include "ListType.h"

CListItem::CListItem(CListItem* parent, enItemGenre genre) : m_pParentItem(parent), m_nItemGenre(genre)
{
    // A null parent makes a root item, as for the hall.
    if (parent != nullptr) parent->m_ChildItems.Add(this);
}

CListItem::~CListItem()
{
    // The parent's child list and the children are left untouched; callers unlink an item from its
    // parent themselves.
    m_hTreeItem = nullptr;
    m_pParentItem = nullptr;
}

CListItem* CListItem::GetChildItem(int index) const
{
    // An index out of range gives nullptr.
    return index >= 0 && index < m_ChildItems.GetCount() ? m_ChildItems[index] : nullptr;
}

void CListItem::RemoveChildItem(const CListItem* item)
{
    // An item is a child once, so the last entry is also the first: the
    // search starts at the end, where a room a room server added and
    // removes again is.
    for (int i = m_ChildItems.GetCount() - 1; i >= 0; --i) {
        if (m_ChildItems[i] == item) {
            m_ChildItems.RemoveAt(i);
            return;
        }
    }
}

template <class Item, class Match>
Item* CListItem::FirstChild(enItemGenre genre, Match&& match) const
{
    for (int i = 0; i < m_ChildItems.GetCount(); ++i) {
        CListItem* child = m_ChildItems[i];
        // The genre is checked first, so the cast only meets items of that genre.
        if (child->GetItemGenre() == genre && match(*static_cast<Item*>(child)->GetItemRecord()))
            return static_cast<Item*>(child);
    }
    return nullptr;
}

CListType* CListItem::SearchTypeItem(WORD typeId) const
{
    return FirstChild<CListType>(ItemGenre_Type, [&](const tagGameTypeItem& record) { return record.wTypeID == typeId; });
}

CListKind* CListItem::SearchKindItem(WORD kindId, WORD typeId) const
{
    return FirstChild<CListKind>(ItemGenre_Kind, [&](const tagGameKindItem& record) {
        return record.wKindID == kindId && record.wTypeID == typeId;
    });
}

CListServer* CListItem::SearchServerItem(WORD kindId, WORD serverId, bool deep) const
{
    CListServer* found = FirstChild<CListServer>(ItemGenre_Server, [&](const tagGameServerItem& record) {
        return record.wKindID == kindId && record.wServerID == serverId;
    });
    // A deep search looks at the direct children first, then searches each child's subtree in
    // order.
    if (found != nullptr || !deep) return found;
    for (int i = 0; i < m_ChildItems.GetCount(); ++i) {
        found = m_ChildItems[i]->SearchServerItem(kindId, serverId, true);
        if (found != nullptr) return found;
    }
    return nullptr;
}

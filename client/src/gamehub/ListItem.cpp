/*
 * Each list item is a node of the game list's tree: its constructor adds it to its parent's child
 * array, and the search methods scan that array by genre, casting a matching child to the class
 * its genre names. The type and kind searches look at direct children only; the server search can
 * also go down into every subtree.
 */
#include "ListItem.h"

#include "ListKind.h"
#include "ListServer.h"
#include "ListType.h"

CListItem::CListItem(CListItem* parent, enItemGenre genre) : m_pParentItem(parent), m_nItemGenre(genre)
{
    // The child is appended, so children stay in the order they were made.
    if (parent != nullptr) parent->m_ChildItems.Add(this);
}

CListItem::~CListItem()
{
    m_hTreeItem = nullptr;
    m_pParentItem = nullptr;
}

CListItem* CListItem::GetChildItem(int index) const
{
    // Any index outside 0 to count-1, negative ones included, gives null instead of reading past
    // the array.
    return index >= 0 && index < m_ChildItems.GetCount() ? m_ChildItems[index] : nullptr;
}

void CListItem::RemoveChildItem(const CListItem* item)
{
    // Only the first matching entry is removed, and the item itself is not deleted.
    for (int i = 0; i < m_ChildItems.GetCount(); ++i) {
        if (m_ChildItems[i] == item) {
            m_ChildItems.RemoveAt(i);
            return;
        }
    }
}

CListType* CListItem::SearchTypeItem(WORD typeId) const
{
    for (int i = 0; i < m_ChildItems.GetCount(); ++i) {
        CListItem* child = m_ChildItems[i];
        if (child->GetItemGenre() != ItemGenre_Type) continue;
        auto* type = static_cast<CListType*>(child);
        if (type->GetItemRecord()->wTypeID == typeId) return type;
    }
    return nullptr;
}

CListKind* CListItem::SearchKindItem(WORD kindId, WORD typeId) const
{
    for (int i = 0; i < m_ChildItems.GetCount(); ++i) {
        CListItem* child = m_ChildItems[i];
        if (child->GetItemGenre() != ItemGenre_Kind) continue;
        auto* kind = static_cast<CListKind*>(child);
        const tagGameKindItem* record = kind->GetItemRecord();
        if (record->wKindID == kindId && record->wTypeID == typeId) return kind;
    }
    return nullptr;
}

CListServer* CListItem::SearchServerItem(WORD kindId, WORD serverId, bool deep) const
{
    for (int i = 0; i < m_ChildItems.GetCount(); ++i) {
        CListItem* child = m_ChildItems[i];
        if (child->GetItemGenre() != ItemGenre_Server) continue;
        auto* server = static_cast<CListServer*>(child);
        const tagGameServerItem* record = server->GetItemRecord();
        if (record->wKindID == kindId && record->wServerID == serverId) return server;
    }
    if (!deep) return nullptr;
    // The search goes down only when no direct child matched, child by child in array order, so
    // the first depth-first match wins.
    for (int i = 0; i < m_ChildItems.GetCount(); ++i) {
        CListServer* found = m_ChildItems[i]->SearchServerItem(kindId, serverId, true);
        if (found != nullptr) return found;
    }
    return nullptr;
}

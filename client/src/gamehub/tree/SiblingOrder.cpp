/*
 * Keeps, for each parent, a map from sort id to the front node holding that id, so a new child can
 * be placed before its first sibling of equal or higher id. Inserted and Removed must follow every
 * tree change.
 */
#include "SiblingOrder.h"

HTREEITEM CSiblingOrder::FindInsertBefore(HTREEITEM parent, WORD sortId) const
{
    auto found = m_Parents.find(parent);
    if (found == m_Parents.end()) return nullptr;
    // lower_bound finds the first id not below sortId. With ids {3, 7}, sortId 5 gives 7's node,
    // and sortId 9 gives null.
    auto next = found->second.lower_bound(sortId);
    return next != found->second.end() ? next->second : nullptr;
}

void CSiblingOrder::Inserted(HTREEITEM parent, WORD sortId, HTREEITEM node)
{
    // An equal sort id goes in front of the ones already there.
    m_Parents[parent][sortId] = node;
}

void CSiblingOrder::Removed(HTREEITEM parent, WORD sortId, HTREEITEM node, HTREEITEM nextSameSort)
{
    auto found = m_Parents.find(parent);
    if (found == m_Parents.end()) return;
    auto front = found->second.find(sortId);
    // Only the recorded front node counts; other nodes with the same id leave the map as it is.
    if (front == found->second.end() || front->second != node) return;
    if (nextSameSort != nullptr)
        front->second = nextSameSort;
    else
        found->second.erase(front);
}

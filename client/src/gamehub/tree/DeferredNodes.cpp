/*
 * COrderedItems keeps a set of item pointers in the order they were added. m_Entries holds that
 * order, and m_Turns holds the live set with each item's turn number. An entry counts only while
 * both agree, so removal only touches the map.
 */
#include "DeferredNodes.h"

#include <algorithm>

void CDeferredNodes::COrderedItems::Add(CListItem* item)
{
    if (item == nullptr || Contains(item)) return;
    const std::uint32_t turn = m_dwNextTurn++;
    m_Entries.push_back({item, turn});
    try {
        // If the map insert throws, the vector entry is undone so the two stay in step.
        m_Turns.emplace(item, turn);
    } catch (...) {
        m_Entries.pop_back();
        throw;
    }
}

bool CDeferredNodes::COrderedItems::Remove(const CListItem* item)
{
    if (m_Turns.erase(item) == 0) return false;
    // Dead entries are compacted only once they grow large. For example, with 10 live items, 85
    // entries exceeds 2 × 10 + 64 = 84, so the compaction runs.
    if (m_Entries.size() > 2 * m_Turns.size() + 64)
        m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                       [this](const tagEntry& entry) { return !IsCurrent(entry); }),
                        m_Entries.end());
    return true;
}

std::vector<CListItem*> CDeferredNodes::COrderedItems::Take()
{
    std::vector<CListItem*> items;
    items.reserve(m_Turns.size());
    for (const tagEntry& entry : m_Entries)
        if (IsCurrent(entry)) items.push_back(entry.pItem);
    m_Entries.clear();
    m_Turns.clear();
    return items;
}

bool CDeferredNodes::COrderedItems::IsCurrent(const tagEntry& entry) const
{
    const auto found = m_Turns.find(entry.pItem);
    // An item removed and added again gets a new turn. Its old entry then no longer counts, and
    // Take returns the item once, at its newer place.
    return found != m_Turns.end() && found->second == entry.dwTurn;
}

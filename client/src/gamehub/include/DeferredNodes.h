#pragma once
// What a tree that shows a server list leaves for the end of a burst: the
// rooms whose nodes it is still to make, in the order it was asked, and the
// items whose texts and images it is to write again. A room server may add
// a room and take it away again before the tree is next drawn: such a room
// never gets a node, and a count that changes a hundred times in a burst is
// written once. (A node made and deleted again, and each text written, cost
// a tree control and its scroll bar several window messages.)
//
// Bounded by the items of the list: an item waits or is stale once, and the
// entries of items that left are dropped once they outnumber the others.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CListItem;

class CDeferredNodes {
public:
    // The item's node is to be made, after those asked for before it.
    void Defer(CListItem* item) { m_Deferred.Add(item); }
    bool IsDeferred(const CListItem* item) const { return m_Deferred.Contains(item); }
    // The item's node is to be written again.
    void MarkStale(CListItem* item) { m_Stale.Add(item); }
    // The item leaves the list: nothing of it is made or written. True when
    // its node was still to be made.
    bool Forget(const CListItem* item)
    {
        m_Stale.Remove(item);
        return m_Deferred.Remove(item);
    }
    bool IsEmpty() const { return m_Deferred.IsEmpty() && m_Stale.IsEmpty(); }
    std::size_t GetDeferredCount() const { return m_Deferred.GetCount(); }

    // What is due, no longer kept here, each in the order first asked: the
    // nodes to make, and the items to write again.
    std::vector<CListItem*> TakeDeferred() { return m_Deferred.Take(); }
    std::vector<CListItem*> TakeStale() { return m_Stale.Take(); }

private:
    // Distinct items in the order added; an item taken out costs its entry
    // nothing until the entries are compacted.
    class COrderedItems {
    public:
        void Add(CListItem* item);
        bool Contains(const CListItem* item) const { return m_Turns.count(item) != 0; }
        bool Remove(const CListItem* item);
        bool IsEmpty() const { return m_Turns.empty(); }
        std::size_t GetCount() const { return m_Turns.size(); }
        std::vector<CListItem*> Take();

    private:
        struct tagEntry {
            CListItem* pItem;
            std::uint32_t dwTurn;
        };
        // An entry counts while its item is here with its turn: an item
        // that left may come again, even at the same address.
        bool IsCurrent(const tagEntry& entry) const;

        std::vector<tagEntry> m_Entries;
        std::unordered_map<const CListItem*, std::uint32_t> m_Turns;
        std::uint32_t m_dwNextTurn = 0;
    };

    COrderedItems m_Deferred;
    COrderedItems m_Stale;
};

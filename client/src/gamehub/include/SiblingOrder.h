#pragma once
// Where the game tree inserts a kind among the hall's children or a room
// among its kind's: before the first sibling with an item whose sort id is
// not smaller (an equal one included), after every sibling without item
// before it; last when there is none. Walking the siblings for each node
// would cost a list of ten thousand rooms fifty million steps, so the tree
// keeps, per parent node, the front node of each sort id; its siblings stay
// in order because every node with an item is placed here.

#include "LobbyShell.h"

#include <map>
#include <unordered_map>

class CSiblingOrder {
public:
    // The sibling the new node goes before, or null for the end.
    HTREEITEM FindInsertBefore(HTREEITEM parent, WORD sortId) const;
    // The node was placed as FindInsertBefore said.
    void Inserted(HTREEITEM parent, WORD sortId, HTREEITEM node);
    // The node leaves; next is the sibling that followed it, null when it had
    // none or that sibling has another sort id or no item.
    void Removed(HTREEITEM parent, WORD sortId, HTREEITEM node, HTREEITEM nextSameSort);
    // The node's own children went with it.
    void ForgetParent(HTREEITEM parent) { m_Parents.erase(parent); }
    void Clear() { m_Parents.clear(); }

private:
    // Sort id -> the node in front among the siblings with that sort id.
    std::unordered_map<HTREEITEM, std::map<WORD, HTREEITEM>> m_Parents;
};

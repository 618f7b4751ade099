#pragma once
// A sequence of distinct keys (a room's users in arrival order, a list's
// rows) that answers a key's place and the key at a place, and takes a key
// in or out anywhere, in time that grows with the logarithm of its length:
// a room of fifty thousand users costs each packet about what a room of
// five hundred does, where an array would be searched or shifted whole.
//
// The keys lie in a tree balanced by random priorities (a treap), each node
// counting the keys below it; a walk in order visits each node once.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CKeySequence {
public:
    int GetCount() const { return m_nRoot < 0 ? 0 : m_Nodes[std::size_t(m_nRoot)].nSize; }
    bool Contains(const void* key) const { return m_NodeOf.count(key) != 0; }
    // The key's place, counted from 0, or -1 when it is not in the sequence.
    int PlaceOf(const void* key) const;
    // The key at that place, null beyond the end. The place after the one
    // asked last is found from it, so a walk by place costs what a walk in
    // order does.
    const void* KeyAt(int place) const;
    // Puts the key at that place (the end for a place past it), the keys
    // from there on moving one place down. False for a null key or one
    // already in the sequence.
    bool Insert(const void* key, int place);
    bool Append(const void* key) { return Insert(key, GetCount()); }
    // Takes the key out; its place, or -1 when it was not in the sequence.
    int Erase(const void* key);
    // The sequence becomes these keys, in this order (null and repeated
    // keys left out).
    void Assign(const std::vector<const void*>& keys);
    void Clear();

    // Every key in order.
    template <class F>
    void ForEach(F&& take) const
    {
        for (int node = First(m_nRoot); node >= 0; node = Next(node)) take(m_Nodes[std::size_t(node)].pKey);
    }

private:
    struct tagNode {
        const void* pKey;
        std::uint32_t dwPriority;
        int nLeft, nRight, nParent;
        int nSize;      // the keys of its subtree
        int nLeftSize;  // of its left subtree: a place is summed from a node's ancestors alone
    };

    int NewNode(const void* key);
    int SizeOf(int node) const { return node < 0 ? 0 : m_Nodes[std::size_t(node)].nSize; }
    void Update(int node);
    void SetParent(int node, int parent)
    {
        if (node >= 0) m_Nodes[std::size_t(node)].nParent = parent;
    }
    // The first `count` keys of the tree into `left`, the rest into `right`.
    void Split(int tree, int count, int& left, int& right);
    int Merge(int left, int right);
    int First(int tree) const;
    int Next(int node) const;
    void Changed() { m_nCursorPlace = m_nCursorNode = -1; }

    std::vector<tagNode> m_Nodes;
    std::vector<int> m_FreeNodes;
    std::unordered_map<const void*, int> m_NodeOf;
    int m_nRoot = -1;
    std::uint32_t m_dwSeed = 0x9E3779B9u;
    // The place KeyAt answered last and its node, until the tree changes.
    mutable int m_nCursorPlace = -1, m_nCursorNode = -1;
};

/*
 * Keeps keys in a treap addressed by position. Each node counts its subtree and its left subtree,
 * so PlaceOf sums left counts on the way up and KeyAt descends by them. Insert splits the tree at
 * the place and merges the new node between the halves, and Erase merges the node's children into
 * its spot and lowers its ancestors' counts. Nodes sit in a vector by index, freed slots are
 * reused, and m_NodeOf maps each key to its node.
 */
#include "KeySequence.h"

int CKeySequence::PlaceOf(const void* key) const
{
    const auto found = m_NodeOf.find(key);
    if (found == m_NodeOf.end()) return -1;
    int node = found->second;
    // The count starts with the keys before the node inside its own subtree, and each ancestor
    // reached from its right child adds its left subtree and itself. A node with nLeftSize 1 that
    // is the right child of a root with nLeftSize 2 is at place 1 + 3 = 4.
    int place = m_Nodes[std::size_t(node)].nLeftSize;
    for (int parent = m_Nodes[std::size_t(node)].nParent; parent >= 0;
         node = parent, parent = m_Nodes[std::size_t(parent)].nParent) {
        const tagNode& above = m_Nodes[std::size_t(parent)];
        if (above.nRight == node) place += above.nLeftSize + 1;
    }
    return place;
}

const void* CKeySequence::KeyAt(int place) const
{
    if (place < 0 || place >= GetCount()) return nullptr;
    int node = m_nRoot;
    if (m_nCursorNode >= 0 && place == m_nCursorPlace) {
        node = m_nCursorNode;
    } else if (m_nCursorNode >= 0 && place == m_nCursorPlace + 1) {
        node = Next(m_nCursorNode);
    } else {
        // The walk descends by left counts: at a root with nLeftSize 3, place 5 goes right with
        // rest 5 - 4 = 1.
        for (int rest = place;;) {
            const tagNode& at = m_Nodes[std::size_t(node)];
            const int left = at.nLeftSize;
            if (rest == left) break;
            if (rest < left) {
                node = at.nLeft;
            } else {
                rest -= left + 1;
                node = at.nRight;
            }
        }
    }
    m_nCursorPlace = place;
    m_nCursorNode = node;
    return m_Nodes[std::size_t(node)].pKey;
}

bool CKeySequence::Insert(const void* key, int place)
{
    if (key == nullptr || Contains(key)) return false;
    const int count = GetCount();
    if (place < 0 || place > count) place = count;
    const int node = NewNode(key);
    Changed();
    int left = -1, right = -1;
    // The first place keys go left and the rest go right, with the new node joined between them.
    // Merge sets the parents below, so only the root's parent is set here.
    Split(m_nRoot, place, left, right);
    m_nRoot = Merge(Merge(left, node), right);
    SetParent(m_nRoot, -1);
    return true;
}

int CKeySequence::Erase(const void* key)
{
    // The place is taken before removal, so it is the key's place as it was; -1 also means the key
    // is absent.
    const int place = PlaceOf(key);
    if (place < 0) return -1;
    const int node = m_NodeOf[key];
    Changed();
    tagNode& gone = m_Nodes[std::size_t(node)];
    const int parent = gone.nParent;
    const int joined = Merge(gone.nLeft, gone.nRight);
    SetParent(joined, parent);
    if (parent < 0) {
        m_nRoot = joined;
    } else {
        tagNode& above = m_Nodes[std::size_t(parent)];
        bool fromLeft = above.nLeft == node;
        (fromLeft ? above.nLeft : above.nRight) = joined;
        // Each ancestor loses one key from its subtree, and loses one from its left count only
        // where the path came up through its left child.
        for (int up = parent; up >= 0;) {
            tagNode& at = m_Nodes[std::size_t(up)];
            --at.nSize;
            if (fromLeft) --at.nLeftSize;
            if (at.nParent >= 0) fromLeft = m_Nodes[std::size_t(at.nParent)].nLeft == up;
            up = at.nParent;
        }
    }
    m_NodeOf.erase(key);
    m_FreeNodes.push_back(node);
    return place;
}

void CKeySequence::Assign(const std::vector<const void*>& keys)
{
    Clear();
    m_NodeOf.reserve(keys.size());
    // Built in one pass: the right edge of the tree so far, by priority,
    // takes each new key as its last.
    std::vector<int> edge;
    for (const void* key : keys) {
        if (key == nullptr || Contains(key)) continue;
        const int node = NewNode(key);
        int below = -1;
        // Priorities form a max-heap, as in Merge. Edge nodes of lower priority drop under the new
        // node as its left subtree, deepest first, and each is counted now that its subtree is
        // final.
        while (!edge.empty() && m_Nodes[std::size_t(edge.back())].dwPriority < m_Nodes[std::size_t(node)].dwPriority) {
            below = edge.back();
            edge.pop_back();
            Update(below);
        }
        m_Nodes[std::size_t(node)].nLeft = below;
        SetParent(below, node);
        if (!edge.empty()) {
            m_Nodes[std::size_t(edge.back())].nRight = node;
            SetParent(node, edge.back());
        }
        edge.push_back(node);
    }
    // The rest of the edge is counted from the bottom up, and the last one left, the stack's
    // first, is the root.
    while (!edge.empty()) {
        Update(edge.back());
        if (edge.size() == 1) m_nRoot = edge.back();
        edge.pop_back();
    }
}

void CKeySequence::Clear()
{
    m_Nodes.clear();
    m_FreeNodes.clear();
    m_NodeOf.clear();
    m_nRoot = -1;
    Changed();
}

int CKeySequence::NewNode(const void* key)
{
    // xorshift: the tree's shape owes nothing to the keys or their order.
    m_dwSeed ^= m_dwSeed << 13;
    m_dwSeed ^= m_dwSeed >> 17;
    m_dwSeed ^= m_dwSeed << 5;
    const tagNode fresh{key, m_dwSeed, -1, -1, -1, 1, 0};
    int node = 0;
    if (!m_FreeNodes.empty()) {
        node = m_FreeNodes.back();
        m_FreeNodes.pop_back();
        m_Nodes[std::size_t(node)] = fresh;
    } else {
        node = int(m_Nodes.size());
        m_Nodes.push_back(fresh);
    }
    try {
        m_NodeOf.emplace(key, node);
    } catch (...) {
        m_FreeNodes.push_back(node);
        throw;
    }
    return node;
}

void CKeySequence::Update(int node)
{
    tagNode& at = m_Nodes[std::size_t(node)];
    at.nLeftSize = SizeOf(at.nLeft);
    at.nSize = at.nLeftSize + 1 + SizeOf(at.nRight);
}

void CKeySequence::Split(int tree, int count, int& left, int& right)
{
    if (tree < 0) {
        left = right = -1;
        return;
    }
    tagNode& at = m_Nodes[std::size_t(tree)];
    // The cut falls in the left subtree when count is at most its keys; a count of 0 puts the
    // whole tree on the right.
    if (count <= at.nLeftSize) {
        int rest = -1;
        Split(at.nLeft, count, left, rest);
        at.nLeft = rest;
        SetParent(rest, tree);
        right = tree;
    } else {
        int rest = -1;
        Split(at.nRight, count - at.nLeftSize - 1, rest, right);
        at.nRight = rest;
        SetParent(rest, tree);
        left = tree;
    }
    Update(tree);
}

int CKeySequence::Merge(int left, int right)
{
    if (left < 0) return right;
    if (right < 0) return left;
    // Every key of left precedes every key of right. The one with the higher priority becomes the
    // root, and the right one does on a tie.
    if (m_Nodes[std::size_t(left)].dwPriority > m_Nodes[std::size_t(right)].dwPriority) {
        const int joined = Merge(m_Nodes[std::size_t(left)].nRight, right);
        m_Nodes[std::size_t(left)].nRight = joined;
        SetParent(joined, left);
        Update(left);
        return left;
    }
    const int joined = Merge(left, m_Nodes[std::size_t(right)].nLeft);
    m_Nodes[std::size_t(right)].nLeft = joined;
    SetParent(joined, right);
    Update(right);
    return right;
}

int CKeySequence::First(int tree) const
{
    if (tree < 0) return -1;
    while (m_Nodes[std::size_t(tree)].nLeft >= 0) tree = m_Nodes[std::size_t(tree)].nLeft;
    return tree;
}

int CKeySequence::Next(int node) const
{
    // The successor is the leftmost node of the right subtree, or else the first ancestor reached
    // from its left; -1 comes after the last key.
    if (m_Nodes[std::size_t(node)].nRight >= 0) return First(m_Nodes[std::size_t(node)].nRight);
    for (int parent = m_Nodes[std::size_t(node)].nParent; parent >= 0;
         node = parent, parent = m_Nodes[std::size_t(parent)].nParent) {
        if (m_Nodes[std::size_t(parent)].nLeft == node) return parent;
    }
    return -1;
}

#pragma once
// The game tree of a lobby running in another process, read as a user's
// tools would: its tree control is found among the main frame's children by
// its id, its nodes walked with TVM_GETNEXTITEM and each node's text, images,
// state and item read with TVM_GETITEM through a buffer allocated in the
// lobby's process (VirtualAllocEx, WriteProcessMemory, ReadProcessMemory).
// Both programs are 32-bit, so the record is laid out alike on both sides.

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

namespace lobby {

constexpr int kGameTreeId = 1032;

struct tagRemoteNode {
    HTREEITEM hItem = nullptr;
    std::string text;
    int image = -1;
    int selectedImage = -1;
    UINT state = 0;
    LPARAM param = 0;  // the list item behind the node, an address in the lobby
    std::vector<tagRemoteNode> children;

    bool IsExpanded() const { return (state & TVIS_EXPANDED) != 0; }
};

struct tagChildSearch {
    int id;
    HWND found;
};

inline BOOL CALLBACK MatchChildId(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<tagChildSearch*>(data);
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    if (GetDlgCtrlID(window) != search->id || lstrcmpA(name, WC_TREEVIEWA) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// The tree control with the game tree's id at any depth below the frame (in
// the plaza dialog), or null.
inline HWND FindGameTree(HWND frame)
{
    tagChildSearch search{kGameTreeId, nullptr};
    EnumChildWindows(frame, MatchChildId, LPARAM(&search));
    return search.found;
}

class CRemoteTree {
public:
    // The process handle needs PROCESS_VM_OPERATION, _READ and _WRITE.
    CRemoteTree(HANDLE process, HWND tree) : m_hProcess(process), m_hTree(tree)
    {
        m_pRemote = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, kBufferSize, MEM_COMMIT, PAGE_READWRITE));
    }
    ~CRemoteTree()
    {
        if (m_pRemote != nullptr) VirtualFreeEx(m_hProcess, m_pRemote, 0, MEM_RELEASE);
    }
    CRemoteTree(const CRemoteTree&) = delete;
    CRemoteTree& operator=(const CRemoteTree&) = delete;

    bool IsValid() const { return m_pRemote != nullptr && IsWindow(m_hTree); }
    HWND Window() const { return m_hTree; }

    int Count() const { return int(SendMessageA(m_hTree, TVM_GETCOUNT, 0, 0)); }
    HTREEITEM Next(HTREEITEM node, UINT relation) const
    {
        return HTREEITEM(SendMessageA(m_hTree, TVM_GETNEXTITEM, relation, LPARAM(node)));
    }

    // One node's text (at most 259 bytes), images, state and item; false when
    // the tree or the process did not answer.
    bool Read(HTREEITEM node, tagRemoteNode& out) const
    {
        if (m_pRemote == nullptr) return false;
        TVITEMA item{};
        item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
        item.hItem = node;
        item.stateMask = ~0u;
        item.pszText = reinterpret_cast<LPSTR>(m_pRemote + sizeof(TVITEMA));
        item.cchTextMax = kTextSize;
        BYTE zero[kTextSize] = {};
        if (!Write(m_pRemote, &item, sizeof(item)) || !Write(m_pRemote + sizeof(TVITEMA), zero, sizeof(zero)))
            return false;
        if (SendMessageA(m_hTree, TVM_GETITEMA, 0, LPARAM(m_pRemote)) == 0) return false;
        char text[kTextSize + 1] = {};
        if (!ReadMemory(m_pRemote, &item, sizeof(item)) || !ReadMemory(m_pRemote + sizeof(TVITEMA), text, kTextSize))
            return false;
        out.hItem = node;
        out.text = text;
        out.image = item.iImage;
        out.selectedImage = item.iSelectedImage;
        out.state = item.state;
        out.param = item.lParam;
        return true;
    }

    // A visible node's rectangle in the tree's client area (its label only
    // when textOnly); false for a node out of view.
    bool ItemRect(HTREEITEM node, bool textOnly, RECT& rect) const
    {
        if (m_pRemote == nullptr || !Write(m_pRemote, &node, sizeof(node))) return false;
        if (SendMessageA(m_hTree, TVM_GETITEMRECT, textOnly, LPARAM(m_pRemote)) == 0) return false;
        return ReadMemory(m_pRemote, &rect, sizeof(rect));
    }

    // The nodes below parent (the root for null), with their children.
    std::vector<tagRemoteNode> ReadAll(HTREEITEM parent = nullptr) const
    {
        std::vector<tagRemoteNode> nodes;
        for (HTREEITEM node = parent == nullptr ? Next(nullptr, TVGN_ROOT) : Next(parent, TVGN_CHILD); node != nullptr;
             node = Next(node, TVGN_NEXT)) {
            tagRemoteNode read;
            if (!Read(node, read)) break;
            read.children = ReadAll(node);
            nodes.push_back(std::move(read));
        }
        return nodes;
    }

    // Bytes of the lobby's memory (a node's item), false when unreadable.
    bool ReadMemory(const void* address, void* out, std::size_t size) const
    {
        SIZE_T done = 0;
        return ReadProcessMemory(m_hProcess, address, out, size, &done) && done == size;
    }

private:
    static constexpr int kTextSize = 260;
    static constexpr std::size_t kBufferSize = sizeof(TVITEMA) + kTextSize;

    bool Write(void* address, const void* data, std::size_t size) const
    {
        SIZE_T done = 0;
        return WriteProcessMemory(m_hProcess, address, data, size, &done) && done == size;
    }

    HANDLE m_hProcess;
    HWND m_hTree;
    BYTE* m_pRemote = nullptr;
};

// Every node of the forest, depth first.
inline int CountNodes(const std::vector<tagRemoteNode>& nodes)
{
    int count = 0;
    for (const tagRemoteNode& node : nodes) count += 1 + CountNodes(node.children);
    return count;
}

}  // namespace lobby

#pragma once
// An entry of the game/server list: a type, a kind (one game), a room server
// or one of the lobby's own entries. Each keeps a copy of its record, its
// parent, its children (in insertion order, not owned) and the tree node
// that shows it. The manager owns the items and keeps parents and children
// in step.

#include "ArrayTemplate.h"
#include "LobbyShell.h"

enum enItemGenre {
    ItemGenre_Type = 0,
    ItemGenre_Kind = 1,
    ItemGenre_Server = 2,
    ItemGenre_Inside = 3,
};

class CListType;
class CListKind;
class CListServer;

class CListItem {
public:
    // Appended to the parent's children when there is a parent.
    CListItem(CListItem* parent, enItemGenre genre);
    // Neither deletes the children nor leaves the parent's list.
    virtual ~CListItem();
    CListItem(const CListItem&) = delete;
    CListItem& operator=(const CListItem&) = delete;

    virtual bool IsOnlineShown() const { return true; }
    virtual const char* GetDisplayText() const { return nullptr; }
    virtual DWORD GetItemFlag() const { return m_nItemFlag; }

    void SetItemFlag(DWORD flag) { m_nItemFlag = flag; }
    HTREEITEM GetTreeItem() const { return m_hTreeItem; }
    void SetTreeItem(HTREEITEM node) { m_hTreeItem = node; }
    CListItem* GetParentItem() const { return m_pParentItem; }
    enItemGenre GetItemGenre() const { return m_nItemGenre; }

    int GetChildCount() const { return m_ChildItems.GetCount(); }
    // Null when the index is not below the count.
    CListItem* GetChildItem(int index) const;
    // Removes the first entry that is this item; nothing when absent.
    void RemoveChildItem(const CListItem* item);

    // The first type child with that id, or null.
    CListType* SearchTypeItem(WORD typeId) const;
    // The first kind child with both ids, or null.
    CListKind* SearchKindItem(WORD kindId, WORD typeId) const;
    // The first room child with both ids; with deep, then each child's
    // subtree in turn, depth first. Null when none.
    CListServer* SearchServerItem(WORD kindId, WORD serverId, bool deep) const;

protected:
    // The first child of that genre whose record matches.
    template <class Item, class Match>
    Item* FirstChild(enItemGenre genre, Match&& match) const;

    DWORD m_nItemFlag = 0;
    HTREEITEM m_hTreeItem = nullptr;
    CListItem* m_pParentItem;
    CArrayTemplate<CListItem*> m_ChildItems;
    enItemGenre m_nItemGenre;
};

#pragma once
// The items of a skinned combo box: text, second text and flags per item,
// optionally unique by text (without regard to case), with removed items kept
// for reuse. The window (CSkinCombox) draws and edits; this holds.

#include "ArrayTemplate.h"
#include "PlatformTypes.h"

#pragma pack(push, 1)
struct ListItem {
    WORD wFlags;
    char szText[32];
    char szSecond[33];
    BYTE cbSpare;
};
#pragma pack(pop)
static_assert(sizeof(ListItem) == 68);

// GBK text compared without regard to the case of its ASCII letters; the two
// bytes of a double-byte character are compared as they are.
bool GbkEqualNoCase(const char* a, const char* b);

class CComboItems {
public:
    CComboItems() = default;
    CComboItems(const CComboItems&) = delete;
    CComboItems& operator=(const CComboItems&) = delete;
    ~CComboItems();

    void SetUnique(bool unique) { m_bUnique = unique; }
    void SetInsertFirst(bool first) { m_bInsertFirst = first; }

    // 0, or -1 for an empty text. With unique items an item of the same text
    // is cleared, refilled and moved first.
    int AddItem(const char* text, const char* second, WORD flags);
    // True for an empty text or a text no item has.
    bool IsNewItem(const char* text) const;
    // The first item whose text equals text, ignoring case, or -1.
    int FindItem(const char* text) const;
    // Removes an item; it is kept for the next AddItem.
    bool RemoveItem(int index);
    void RemoveAll();

    int GetCount() const { return m_Items.GetCount(); }
    const ListItem* GetItem(int index) const;

private:
    ListItem* TakeFreeItem();

    CArrayTemplate<ListItem*> m_Items;
    CArrayTemplate<ListItem*> m_FreeItems;
    bool m_bUnique = false;
    bool m_bInsertFirst = false;
};

/*
 * Keeps combo items as pointers, in display order, plus a free list. Removing an item parks it for
 * reuse, and only the destructor deletes. AddItem reuses a matching item when items are unique;
 * otherwise it takes one from the free list or the heap. It then clears and refills the item, so
 * no field keeps old text.
 */
#include "ComboItems.h"

#include "LogonRecords.h"

#include <cstring>

bool GbkEqualNoCase(const char* a, const char* b)
{
    for (;;) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        // A byte from 0x81 up that has a following byte starts a double-byte character, and both
        // bytes must match exactly, so case folding never touches a trail byte. A lead byte at the
        // very end of a string is compared as a single byte.
        if (x >= 0x81 && a[1] != '\0') {
            if (x != y || a[1] != b[1]) return false;
            a += 2;
            b += 2;
            continue;
        }
        // Only ASCII letters fold to lower case: "Abc" and "aBC" are equal.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
        if (x == '\0') return true;
        ++a;
        ++b;
    }
}

CComboItems::~CComboItems()
{
    RemoveAll();
    // RemoveAll has just parked every live item, so this deletes each allocated item exactly once.
    for (int i = 0; i < m_FreeItems.GetCount(); ++i) delete m_FreeItems[i];
}

int CComboItems::FindItem(const char* text) const
{
    for (int i = 0; i < m_Items.GetCount(); ++i)
        if (GbkEqualNoCase(m_Items[i]->szText, text)) return i;
    return -1;
}

bool CComboItems::IsNewItem(const char* text) const
{
    return text == nullptr || text[0] == '\0' || FindItem(text) < 0;
}

ListItem* CComboItems::TakeFreeItem()
{
    int count = m_FreeItems.GetCount();
    if (count == 0) return new ListItem;
    // The most recently removed item is reused first.
    ListItem* item = m_FreeItems[count - 1];
    m_FreeItems.RemoveAt(count - 1);
    return item;
}

int CComboItems::AddItem(const char* text, const char* second, WORD flags)
{
    if (text == nullptr || text[0] == '\0') return -1;
    int existing = m_bUnique ? FindItem(text) : -1;
    ListItem* item;
    // A found duplicate moves to the front even when new items are added at the end, and the call
    // still returns 0.
    if (existing >= 0) {
        item = m_Items[existing];
        m_Items.RemoveAt(existing);
        m_Items.InsertAt(0, item);
    } else {
        item = TakeFreeItem();
        if (m_bInsertFirst) m_Items.InsertAt(0, item);
        else m_Items.Add(item);
    }
    *item = ListItem{};
    item->wFlags = flags;
    CopyField(item->szSecond, sizeof(item->szSecond), second);
    CopyField(item->szText, sizeof(item->szText), text);
    return 0;
}

bool CComboItems::RemoveItem(int index)
{
    if (index < 0 || index >= m_Items.GetCount()) return false;
    m_FreeItems.Add(m_Items[index]);
    m_Items.RemoveAt(index);
    return true;
}

void CComboItems::RemoveAll()
{
    while (m_Items.GetCount() > 0) RemoveItem(m_Items.GetCount() - 1);
}

const ListItem* CComboItems::GetItem(int index) const
{
    return index >= 0 && index < m_Items.GetCount() ? m_Items[index] : nullptr;
}

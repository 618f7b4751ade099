/*
 * Binds each list row to a chat element pointer kept in its item data, and fills the other columns
 * from that element. Rows are sorted through CChatElementOrder by comparing those pointers.
 */
#include "ChatElementListCtrl.h"

int CChatElementListCtrl::InsertElementRow(int row, tagChatElement* element, int image)
{
    if (element == nullptr) return -1;
    row = InsertItem(row, element->strName.c_str(), image);
    if (row < 0) return -1;
    // The row keeps only the pointer, so the element must outlive its row.
    SetItemData(row, reinterpret_cast<LPARAM>(element));
    UpdateElementRow(row);
    return row;
}

void CChatElementListCtrl::UpdateElementRow(int row)
{
    tagChatElement* element = ElementAt(row);
    if (element == nullptr) return;
    // The column count decides which texts are shown; a two-column prefix list skips the text to
    // self.
    if (m_nColumns > 1) SetItemText(row, 1, element->strToOther.c_str());
    if (m_nColumns > 2) SetItemText(row, 2, element->strToSelf.c_str());
}

tagChatElement* CChatElementListCtrl::ElementAt(int row) const
{
    // GetSelectedItem's -1 for no selection comes back here as null.
    return row >= 0 ? reinterpret_cast<tagChatElement*>(GetItemData(row)) : nullptr;
}

tagChatElement* CChatElementListCtrl::SelectedElement() const
{
    return ElementAt(GetSelectedItem());
}

int CALLBACK CChatElementListCtrl::CompareRows(LPARAM first, LPARAM second, LPARAM list)
{
    auto* self = reinterpret_cast<CChatElementListCtrl*>(list);
    return self->m_Order.Compare(reinterpret_cast<const tagChatElement*>(first),
                                 reinterpret_cast<const tagChatElement*>(second), self->m_nSortColumn);
}

void CChatElementListCtrl::SortByColumn(int column)
{
    m_nSortColumn = column;
    SortItems(CompareRows, reinterpret_cast<LPARAM>(this));
    // The flag is flipped after sorting, so the first click sorts ascending and the next click
    // descending.
    m_Order.Flip(column);
}

bool CChatElementListCtrl::OnColumnClick(int column)
{
    SortByColumn(column);
    return true;
}

#pragma once
// The report list of the chat command and chat prefix managers: one row per
// chat element, which the row carries as its item data, with the name in
// column 0, the text to others in column 1 and, for commands, the text to
// self in column 2. A click on a column's header sorts by it (ChatElementOrder.h).

#include "ChatElementOrder.h"
#include "SkinListCtrl.h"

class CChatElementListCtrl : public CSkinListCtrl {
public:
    CChatElementListCtrl(int columns, bool ownFirst) : m_Order(columns, ownFirst), m_nColumns(columns) {}

    // The new row's index, or -1.
    int InsertElementRow(int row, tagChatElement* element, int image = -1);
    void UpdateElementRow(int row);
    tagChatElement* ElementAt(int row) const;
    // The selected row's element, or null.
    tagChatElement* SelectedElement() const;
    void SortByColumn(int column);

protected:
    bool OnColumnClick(int column) override;

private:
    static int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM list);

    CChatElementOrder m_Order;
    int m_nColumns;
    int m_nSortColumn = 0;
};

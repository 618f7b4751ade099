#pragma once
// Text columns and items for the list views of the tests and scenes.

#include <windows.h>
#include <commctrl.h>

#include <cstring>

inline LVCOLUMNA TextColumn(const char* title, int width)
{
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = width;
    column.pszText = const_cast<char*>(title);
    return column;
}

inline LVITEMA TextItem(int row, int column, const char* text)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    return item;
}

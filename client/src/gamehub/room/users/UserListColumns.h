#pragma once
// The user list's columns: the icon columns (four in a normal list, two in a
// match list) and then the room server's columns, at most 31 of them, each
// with its data id, width and title. One data id per column shown.

#include "UserListCells.h"

#include <string>
#include <vector>

struct tagListColumn {
    WORD wDataId;
    int nWidth;
    std::string strTitle;  // empty for the icon columns
    bool bIconColumn;
};

class CUserListColumns {
public:
    // False for count 0 (the columns stay as they were); else the icon
    // columns and the first min(count, 31) server columns, the rest ignored.
    bool SetColumns(const tagColumnItem* records, WORD count, bool matchList);
    void Clear() { m_Columns.clear(); }

    int GetColumnCount() const { return int(m_Columns.size()); }
    const tagListColumn& GetColumn(int column) const { return m_Columns[size_t(column)]; }
    // 0 for a column beyond the last.
    WORD GetDataId(int column) const;
    int GetIconColumnCount() const;

    // The column block of the room information: a u16 count, then count
    // records of 20 bytes, and nothing more. False for any other size.
    static bool ReadColumnBlock(const void* data, std::size_t size, std::vector<tagColumnItem>& records);

private:
    std::vector<tagListColumn> m_Columns;
};

/*
 * Counts whole cells into the strip; SetCellSize changes nothing until the next Layout, and every
 * query answers nothing while there are no columns or rows.
 */
#include "SignGrid.h"

#include <algorithm>

void CSignGrid::SetCellSize(int cx, int cy)
{
    m_nCellWidth = cx;
    m_nCellHeight = cy;
}

void CSignGrid::Layout(int cx, int cy)
{
    bool sized = m_nCellWidth > 0 && m_nCellHeight > 0 && cx > 0 && cy > 0;
    // A 191 x 80 strip with 20 x 20 cells has 9 columns and 4 rows; the leftover 11 pixels get no
    // cell.
    m_nColumns = sized ? cx / m_nCellWidth : 0;
    m_nRows = sized ? cy / m_nCellHeight : 0;
}

int CSignGrid::ShownCount(int itemCount) const
{
    return HasCells() ? std::min(m_nRows * m_nColumns, std::max(itemCount, 0)) : 0;
}

bool CSignGrid::CellRect(int cell, MenuRect& rect) const
{
    if (!HasCells() || cell < 0) return false;
    LONG left = LONG(cell % m_nColumns) * m_nCellWidth, top = LONG(cell / m_nColumns) * m_nCellHeight;
    rect = {left, top, left + m_nCellWidth, top + m_nCellHeight};
    return true;
}

int CSignGrid::HitTest(int x, int y, int itemCount, int firstShown) const
{
    if (!HasCells() || x < 0 || y < 0) return -1;
    int column = x / m_nCellWidth, row = y / m_nCellHeight;
    // Without this, a point right of the last column would wrap onto the next row's first item.
    if (column >= m_nColumns) return -1;
    int index = firstShown + row * m_nColumns + column;
    return index < itemCount ? index : -1;
}

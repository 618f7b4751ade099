#pragma once
// The sign strip's grid: cells one picture plus 4 pixels in size, filled
// row by row from the top left. A strip narrower or lower than one cell has
// no columns or rows: nothing is drawn there and nothing can be hit.

#include "UserMenuScreen.h"

class CSignGrid {
public:
    void SetCellSize(int cx, int cy);
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    // Columns and rows that fit a strip of cx x cy.
    void Layout(int cx, int cy);
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }

    // How many of `itemCount` items have a cell: min(rows x columns, count).
    int ShownCount(int itemCount) const;
    // The rectangle of cell `cell` (counted from the first shown item);
    // false when the strip has no column.
    bool CellRect(int cell, MenuRect& rect) const;
    // The item under a point, or -1: outside the columns, past the items.
    int HitTest(int x, int y, int itemCount, int firstShown = 0) const;

private:
    bool HasCells() const { return m_nColumns > 0 && m_nRows > 0; }

    int m_nCellWidth = 0, m_nCellHeight = 0;
    int m_nColumns = 0, m_nRows = 0;
};

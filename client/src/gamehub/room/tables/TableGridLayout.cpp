/*
 * Computes the grid's geometry from a cell size, a table count and a client size. Resize derives
 * the columns, rows, equal gaps and total height, and keeps the stored scroll position within the
 * rows. CellRect, HitTable, HitChair and CellsTouched then map between tables and client points
 * through that position, so SetCells and SetChairs must come before Resize for anything to be laid
 * out. ScrollTarget and WheelTarget return positions that are not yet limited; the caller passes
 * them through LimitToRows or LimitToClient. FlashSteps does not use the layout.
 */
#include "TableGridLayout.h"

#include <algorithm>

// A zero or negative size or count becomes 0, which Resize treats as nothing to lay out.
void CTableGridLayout::SetCells(int cellWidth, int cellHeight, int tableCount)
{
    m_nCellWidth = cellWidth > 0 ? cellWidth : 0;
    m_nCellHeight = cellHeight > 0 ? cellHeight : 0;
    m_nTableCount = tableCount > 0 ? tableCount : 0;
}

void CTableGridLayout::SetChairs(const tagTableRect* hotRects, int chairCount)
{
    m_nChairCount = chairCount > 0 ? chairCount : 0;
    // All eight hot rectangles are always filled, so a non-null array must hold eight entries
    // whatever chairCount is; a null array clears them.
    for (int i = 0; i < 8; ++i) m_rcHot[i] = hotRects != nullptr ? hotRects[i] : tagTableRect{};
}

void CTableGridLayout::Resize(int clientWidth, int clientHeight)
{
    m_nClientWidth = clientWidth;
    m_nClientHeight = clientHeight;
    // Without tables or a cell size, every count and the scroll position go to 0, so CellRect and
    // the hits answer nothing.
    if (m_nTableCount == 0 || m_nCellWidth == 0 || m_nCellHeight == 0) {
        m_nColumns = m_nRows = m_nVisibleRows = m_nGap = m_nTotalHeight = 0;
        m_nScrollPos = 0;
        return;
    }
    // A client narrower than one cell still gets one column; a client shorter than a cell still
    // counts one visible row.
    int width = std::max(clientWidth, m_nCellWidth);
    m_nColumns = width / m_nCellWidth;
    m_nVisibleRows = std::max(clientHeight, m_nCellHeight) / m_nCellHeight;
    // Rounds up: 10 tables in 3 columns make 4 rows.
    m_nRows = (m_nTableCount + m_nColumns - 1) / m_nColumns;
    // The width left over is shared by columns + 1 gaps: a client 500 wide with cells 150 wide
    // gives 3 columns, and the remaining 50 split over 4 gaps gives 12 each, leaving 2 pixels
    // unused at the right.
    m_nGap = (width % m_nCellWidth) / (m_nColumns + 1);
    // A game file's cell height times the server's tables may not fit an int.
    m_nTotalHeight = int(std::min<long long>((long long)m_nRows * m_nCellHeight, 0x7FFFFFFF));
    // The previous position is kept and only shrinks if the new size leaves fewer rows to scroll.
    m_nScrollPos = LimitToRows(m_nScrollPos);
}

tagTableRect CTableGridLayout::CellRect(int table) const
{
    if (m_nColumns == 0) return {};
    int column = table % m_nColumns, row = table / m_nColumns;
    // Subtracting the scroll position gives rows scrolled above the client a negative top.
    int left = m_nGap + column * (m_nCellWidth + m_nGap), top = row * m_nCellHeight - m_nScrollPos;
    return {left, top, left + m_nCellWidth, top + m_nCellHeight};
}

int CTableGridLayout::HitTable(int x, int y) const
{
    if (m_bMatchRoom || m_nCellWidth == 0 || m_nCellHeight == 0 || m_nColumns == 0) return -1;
    // With a gap of 12 and cells 150 wide, the pitch is 162: x = 170 gives 158 % 162 = 158, which
    // is past the cell and so in a gap; x = 300 gives 288 % 162 = 126, which is inside column 1.
    int inner = x - m_nGap, pitch = m_nCellWidth + m_nGap;
    if (inner < 0 || inner % pitch >= m_nCellWidth) return -1;
    int column = inner / pitch;
    if (column >= m_nColumns || y + m_nScrollPos < 0) return -1;
    int table = (y + m_nScrollPos) / m_nCellHeight * m_nColumns + column;
    if (table >= m_nTableCount || (m_bHideOthers && table != 0)) return -1;
    return table;
}

int CTableGridLayout::HitChair(int x, int y) const
{
    if (HitTable(x, y) < 0) return -1;
    // The point in the cell's own coordinates, which are the coordinates the hot rectangles use.
    int cx = (x - m_nGap) % (m_nCellWidth + m_nGap), cy = (y + m_nScrollPos) % m_nCellHeight;
    int tested = m_nChairCount > 8 ? 1 : m_nChairCount;
    for (int chair = 0; chair < tested; ++chair)
        if (TableRectContains(m_rcHot[chair], cx, cy)) return chair;
    return -1;
}

void CTableGridLayout::CellsTouched(const tagTableRect& area, int& firstRow, int& lastRow, int& firstColumn,
                                    int& lastColumn) const
{
    firstRow = lastRow = firstColumn = lastColumn = -1;
    if (m_nColumns == 0 || m_nCellHeight == 0) return;
    int pitch = m_nCellWidth + m_nGap;
    // Right and bottom are exclusive, hence the - 1. Rows and columns are clamped to the grid, and
    // a rectangle that lies in a gap still counts the neighbouring cell.
    firstRow = std::max(0, (area.top + m_nScrollPos) / m_nCellHeight);
    lastRow = std::max(0, (area.bottom - 1 + m_nScrollPos) / m_nCellHeight);
    firstColumn = std::max(0, (area.left - m_nGap) / pitch);
    lastColumn = std::min(m_nColumns - 1, std::max(0, (area.right - 1 - m_nGap) / pitch));
    lastRow = std::min(lastRow, m_nRows - 1);
}

int CTableGridLayout::LimitToRows(int position) const
{
    // When every row fits, the limit is negative and max makes the position 0.
    int limit = m_nTotalHeight - m_nVisibleRows * m_nCellHeight;
    return std::max(0, std::min(position, limit));
}

int CTableGridLayout::LimitToClient(int position) const
{
    return std::max(0, std::min(position, m_nTotalHeight - m_nClientHeight));
}

int CTableGridLayout::EnsureVisiblePosition(int table) const
{
    tagTableRect cell = CellRect(table);
    int position = m_nScrollPos;
    // Only a cell that lies partly outside the client moves the position, and it moves so the
    // cell's bottom meets the client's bottom. For a table above the client the difference is
    // negative, so the position goes up.
    if (cell.bottom > m_nClientHeight || cell.top < 0) position += cell.bottom - m_nClientHeight;
    return LimitToRows(position);
}

int CTableGridLayout::ScrollTarget(enScrollAction action) const
{
    switch (action) {
    case SCROLL_LINE_UP: return m_nScrollPos - kLinePixels;
    case SCROLL_LINE_DOWN: return m_nScrollPos + kLinePixels;
    case SCROLL_PAGE_UP: return m_nScrollPos - m_nClientHeight;
    case SCROLL_PAGE_DOWN: return m_nScrollPos + m_nClientHeight;
    case SCROLL_TOP: return 0;
    case SCROLL_BOTTOM: return m_nTotalHeight - m_nVisibleRows * m_nCellHeight;
    }
    return m_nScrollPos;
}

int FlashSteps(const tagTableRect& target, tagFlashStep steps[19])
{
    int count = 0;
    // i runs down from 18, so the first step lies 72 pixels outside the target and is held 0 ms,
    // and the last step is the target itself held 36 ms. The function always returns 19.
    for (int i = 18; i >= 0; --i) {
        int outside = 4 * i;
        steps[count++] = {{target.left - outside, target.top - outside, target.right + outside, target.bottom + outside},
                          (18 - i) * 2};
    }
    return count;
}

#pragma once
// Where the tables of a room go: rows of cells of the table resource's size
// with equal gaps before, between and after them, scrolled vertically by a
// pixel position; which table and chair a point hits; and where the scroll
// position goes for a key, the wheel, a drag or a table to show.
//
// Two limits hold the position, as the grid has always had them: a layout or
// a table to show keeps it within the rows that fit whole (total height -
// visible rows x cell height), a scroll within the client area (total height
// - client height).

#include "ITableCanvas.h"

class CTableGridLayout {
public:
    static constexpr int kLinePixels = 10;

    // Cell size, number of tables, the chairs' hot rectangles (the first
    // min(chairs, 8) are tested; past eight chairs only the first).
    void SetCells(int cellWidth, int cellHeight, int tableCount);
    void SetChairs(const tagTableRect* hotRects, int chairCount);
    // A match room's tables answer no point; a room that hides identities
    // answers for table 0 only.
    void SetHitRules(bool matchRoom, bool hideOthers) { m_bMatchRoom = matchRoom, m_bHideOthers = hideOthers; }
    // Lays out for a client size and limits the scroll position.
    void Resize(int clientWidth, int clientHeight);

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetGap() const { return m_nGap; }
    int GetTotalHeight() const { return m_nTotalHeight; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetClientHeight() const { return m_nClientHeight; }
    void SetScrollPos(int position) { m_nScrollPos = position; }

    // The cell of a table in client coordinates.
    tagTableRect CellRect(int table) const;
    // The table under a client point, -1 for none (between cells, beyond the
    // columns or the tables, before the cell size is known).
    int HitTable(int x, int y) const;
    // The chair of the hit table under the point, -1 for none.
    int HitChair(int x, int y) const;
    // The tables a client rectangle touches, as rows and columns.
    void CellsTouched(const tagTableRect& area, int& firstRow, int& lastRow, int& firstColumn, int& lastColumn) const;

    // 0 .. total height - visible rows x cell height.
    int LimitToRows(int position) const;
    // 0 .. total height - client height.
    int LimitToClient(int position) const;
    // The position that shows the table (its bottom at the client's bottom
    // when it lies below or above), limited to the rows.
    int EnsureVisiblePosition(int table) const;

    enum enScrollAction { SCROLL_LINE_UP, SCROLL_LINE_DOWN, SCROLL_PAGE_UP, SCROLL_PAGE_DOWN, SCROLL_TOP, SCROLL_BOTTOM };
    // The position an action asks for, not yet limited.
    int ScrollTarget(enScrollAction action) const;
    // The wheel moves by half its delta (a notch of 120 moves 60 pixels).
    int WheelTarget(int delta) const { return m_nScrollPos - delta / 2; }

private:
    bool m_bMatchRoom = false, m_bHideOthers = false;
    int m_nCellWidth = 0, m_nCellHeight = 0, m_nTableCount = 0;
    tagTableRect m_rcHot[8] = {};
    int m_nChairCount = 0;
    int m_nColumns = 0, m_nRows = 0, m_nVisibleRows = 0, m_nGap = 0, m_nTotalHeight = 0;
    int m_nScrollPos = 0, m_nClientWidth = 0, m_nClientHeight = 0;
};

// The flash around a rectangle: 19 rectangles from 72 pixels outside it in
// to the rectangle itself, each held (18 - i) x 2 ms.
struct tagFlashStep {
    tagTableRect rect;
    int nHoldMilliseconds;
};
int FlashSteps(const tagTableRect& target, tagFlashStep steps[19]);

#pragma once
// The sign list's state without its window: the rows' selection and hover,
// a press and its release, and the vertical scroll position. Two limits hold
// the position, as in the table grid: a size change or a row to show keeps
// it within the rows that fit whole (total - visible rows x row height), a
// scroll within the client area (total - client height).

#include <cstddef>

class CSymbolListModel {
public:
    static constexpr int kDefaultRowHeight = 22;
    static constexpr int kLinePixels = 10;
    static constexpr int kNotify30Click = 30, kNotify31DoubleClick = 31;

    void SetRowCount(int rows);
    int GetRowCount() const { return m_nRows; }
    // Returns the previous height; a height below 1 is taken as 1.
    int SetItemHeight(int height);
    int GetItemHeight() const { return m_nRowHeight; }
    int SetCurSel(int row);
    int GetCurSel() const { return m_nSelected; }
    int GetHotRow() const { return m_nHot; }

    // A size change: the visible rows, the total height, the position kept
    // within the rows.
    void Resize(int clientHeight);
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetTotalHeight() const { return m_nRows * m_nRowHeight; }
    int GetScrollPos() const { return m_nScrollPos; }
    // The bar shows when more rows than fit.
    bool IsScrollBarShown() const { return m_nRows > m_nVisibleRows; }

    // The row under a client y, -1 below the last row.
    int HitRow(int y) const;
    // The row's top in client coordinates.
    int RowTop(int row) const { return row * m_nRowHeight - m_nScrollPos; }
    // Scrolls the row into view; false for a row outside the list.
    bool EnsureVisible(int row);

    enum enScrollAction { SCROLL_LINE_UP, SCROLL_LINE_DOWN, SCROLL_PAGE_UP, SCROLL_PAGE_DOWN, SCROLL_TOP, SCROLL_BOTTOM };
    // Each moves and limits the position to the client area; the new one.
    int Scroll(enScrollAction action);
    // A dragged thumb's position, limited as a scroll is; the new one.
    int ScrollTo(int position);
    // The wheel moves by a fifth of its delta: 24 pixels a notch of 120.
    int Wheel(int delta);

    // The mouse. Each answers whether the hot row changed (both rows then
    // repaint); a release answers the notification it sends, 0 for none. A
    // double click always sends kNotify31DoubleClick.
    bool MouseMove(int y);
    bool MouseLeave();
    void Press(int y);
    int Release(int y);
    bool IsButtonHeld() const { return m_bHeld; }

private:
    int LimitToRows(int position) const;
    int LimitToClient(int position) const;

    int m_nRows = 0;
    int m_nRowHeight = kDefaultRowHeight;
    int m_nSelected = -1, m_nHot = -1, m_nPressed = -1;
    bool m_bHeld = false;
    int m_nClientHeight = 0, m_nVisibleRows = 0, m_nScrollPos = 0;
};

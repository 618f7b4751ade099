/*
 * Keeps the sign list's state without any window: row count and height, selection, hover and
 * press, and the scroll position in pixels. Every setter that changes the size or the rows
 * re-clamps the position through Resize. Scroll, thumb and wheel moves clamp to the client height
 * instead.
 */
#include "SymbolListModel.h"

namespace {

int Limit(int position, int largest)
{
    // When the largest position is negative (fewer rows than fit), every position becomes 0.
    if (position > largest) position = largest;
    return position < 0 ? 0 : position;
}

}  // namespace

void CSymbolListModel::SetRowCount(int rows)
{
    m_nRows = rows < 0 ? 0 : rows;
    // A selection or hover past the new end is dropped before re-clamping.
    if (m_nSelected >= m_nRows) m_nSelected = -1;
    if (m_nHot >= m_nRows) m_nHot = -1;
    Resize(m_nClientHeight);
}

int CSymbolListModel::SetItemHeight(int height)
{
    const int previous = m_nRowHeight;
    m_nRowHeight = height < 1 ? 1 : height;
    Resize(m_nClientHeight);
    return previous;
}

int CSymbolListModel::SetCurSel(int row)
{
    const int previous = m_nSelected;
    m_nSelected = row;
    return previous;
}

void CSymbolListModel::Resize(int clientHeight)
{
    m_nClientHeight = clientHeight < 0 ? 0 : clientHeight;
    // Whole rows only: 230 / 22 gives 10.
    m_nVisibleRows = m_nClientHeight / m_nRowHeight;
    m_nScrollPos = LimitToRows(m_nScrollPos);
}

int CSymbolListModel::HitRow(int y) const
{
    if (y < 0) return -1;
    // With scroll 30 and a row height of 22, y 10 hits row 40 / 22 = 1.
    const int row = (m_nScrollPos + y) / m_nRowHeight;
    return row < m_nRows ? row : -1;
}

bool CSymbolListModel::EnsureVisible(int row)
{
    if (row < 0 || row >= m_nRows) return false;
    const int top = RowTop(row), bottom = top + m_nRowHeight;
    // Row 12 with scroll 0 and a 220-pixel client: top 264, bottom 286, so the position becomes
    // 66, where the row ends exactly at the bottom.
    if (bottom > m_nClientHeight || top < 0) m_nScrollPos = LimitToRows(m_nScrollPos + bottom - m_nClientHeight);
    return true;
}

int CSymbolListModel::Scroll(enScrollAction action)
{
    int target = m_nScrollPos;
    switch (action) {
    case SCROLL_LINE_UP: target -= kLinePixels; break;
    case SCROLL_LINE_DOWN: target += kLinePixels; break;
    case SCROLL_PAGE_UP: target -= m_nClientHeight; break;
    case SCROLL_PAGE_DOWN: target += m_nClientHeight; break;
    case SCROLL_TOP: target = 0; break;
    // Total height is past any limit, so clamping lands on the last position.
    case SCROLL_BOTTOM: target = GetTotalHeight(); break;
    }
    m_nScrollPos = LimitToClient(target);
    return m_nScrollPos;
}

int CSymbolListModel::ScrollTo(int position)
{
    m_nScrollPos = LimitToClient(position);
    return m_nScrollPos;
}

int CSymbolListModel::Wheel(int delta)
{
    // A positive (upward) delta lowers the position.
    m_nScrollPos = LimitToClient(m_nScrollPos - delta / 5);
    return m_nScrollPos;
}

bool CSymbolListModel::MouseMove(int y)
{
    // While the button is held, the hot row stays on the pressed row.
    if (m_bHeld) return false;
    const int row = HitRow(y);
    if (row == m_nHot) return false;
    m_nHot = row;
    return true;
}

bool CSymbolListModel::MouseLeave()
{
    if (m_nHot < 0) return false;
    m_nHot = -1;
    return true;
}

void CSymbolListModel::Press(int y)
{
    m_nPressed = HitRow(y);
    m_nHot = m_nPressed;
    m_bHeld = true;
}

int CSymbolListModel::Release(int y)
{
    const bool held = m_bHeld;
    m_bHeld = false;
    const int row = HitRow(y);
    // A release without a press, below the rows, or on another row selects nothing and sends no
    // notification.
    if (!held || row < 0 || row != m_nPressed) return 0;
    m_nSelected = row;
    return kNotify30Click;
}

int CSymbolListModel::LimitToRows(int position) const
{
    // 15 rows of 22 in a 230-pixel client: 330 - 220 = 110.
    return Limit(position, GetTotalHeight() - m_nVisibleRows * m_nRowHeight);
}

int CSymbolListModel::LimitToClient(int position) const
{
    // Same list: 330 - 230 = 100, so a scroll can stop short of the size-change limit.
    return Limit(position, GetTotalHeight() - m_nClientHeight);
}

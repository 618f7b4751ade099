/*
 * Computes the colour picker's geometry and keyboard navigation from the table, the edge margin
 * and which text cells exist, with no window or drawing. Layout fills the window, text-cell and
 * box rectangles that CellAt tests; until Layout runs they are empty. GetIndex, GetRow and
 * GetColumn convert between cell numbers and grid positions. AfterArrow and ChangeSelection build
 * on them to choose the next hot cell and the colours a change reports.
 */
#include "ColourGrid.h"

#include <algorithm>
#include <initializer_list>

CColourGrid::CColourGrid(const ColourTableEntry* table, int count, int margin, bool hasDefaultText,
                         bool hasCustomText)
    : m_table(table), m_count(std::clamp(count, 0, kMaxColours)), m_margin(margin), m_hasDefault(hasDefaultText),
      m_hasCustom(hasCustomText)
{
    // With a null table no count survives, so no lookup reads through the pointer.
    if (m_table == nullptr) m_count = 0;
    // Rows round up: 40 colours give 5 rows, and 41 would give 6.
    m_rows = (m_count + kColumns - 1) / kColumns;
    // A wide system edge would leave no colour inside the box's frame.
    if (m_boxSize - 2 * m_margin - 2 < 5) m_boxSize = 2 * m_margin + 7;
}

void CColourGrid::Layout(int windowLeft, int windowTop, int textWidth, int textHeight)
{
    int textCx = 0, textCy = 0;
    if (m_hasDefault || m_hasCustom) {
        // Text cell size: the widest text plus a margin each side, and the tallest text plus four
        // margins and two pixels; textHeight 13 with margin 2 gives textCy 23.
        textCx = textWidth + 2 * m_margin;
        textCy = textHeight + 2 * m_margin + 2 * m_margin + 2;
    }
    // The window starts as the box grid plus a margin all round: 8 columns of 18 with margin 2
    // make it 148 wide, and 5 rows make it 94 high.
    m_window = {windowLeft, windowTop, windowLeft + kColumns * m_boxSize + 2 * m_margin,
                windowTop + m_rows * m_boxSize + 2 * m_margin};
    m_default = {};
    m_custom = {};
    if (m_hasDefault) {
        // A text wider than the window widens it; the text cell then spans the whole width inside
        // the margins.
        if (textCx > m_window.Width()) m_window.right = m_window.left + textCx;
        textCx = m_window.Width() - 2 * m_margin;
        // The default cell sits at the top; with textCy 23 and margin 2 it is 25 high, and the
        // window grows by 29.
        m_default = {m_margin, m_margin, m_margin + textCx, textCy + 2 * m_margin};
        m_window.bottom += m_default.Height() + 2 * m_margin;
    }
    if (m_hasCustom) {
        if (textCx > m_window.Width()) m_window.right = m_window.left + textCx;
        textCx = m_window.Width() - 2 * m_margin;
        // The custom cell starts at the window's current height, below the boxes and any default
        // cell.
        int top = m_window.Height();
        m_custom = {m_margin, top, m_margin + textCx, top + m_margin + textCy};
        m_window.bottom += m_custom.Height() + m_margin;
    }
    int gridCx = kColumns * m_boxSize;
    // When the text cells are wider, the boxes are centred in that width; they start at the
    // default cell's bottom, which is 0 without a default cell.
    int left = (std::max(gridCx, textCx) - gridCx) / 2;
    m_boxes = {left, m_default.bottom, left + gridCx, m_default.bottom + m_rows * m_boxSize};
}

void CColourGrid::FitOnScreen(int screenWidth, int screenHeight, int parentHeight)
{
    auto shift = [this](int dx, int dy) {
        m_window.left += dx, m_window.right += dx;
        m_window.top += dy, m_window.bottom += dy;
    };
    // A window past the right edge moves left, then one with a negative left edge moves right, so
    // on a screen narrower than the window the left edge wins.
    if (m_window.right > screenWidth) shift(screenWidth - m_window.right, 0);
    if (m_window.left < 0) shift(-m_window.left, 0);
    // Example: top 700, height 150 and parent height 24 move the top to 526.
    if (m_window.bottom > screenHeight) shift(0, -(parentHeight + m_window.Height()));
}

bool CColourGrid::GetCellRect(int cell, tagGridRect& rect) const
{
    // The text cells' negative numbers return their stored rectangles, and only while their text
    // exists.
    if (cell == kDefaultCell && m_hasDefault) {
        rect = m_default;
        return true;
    }
    if (cell == kCustomCell && m_hasCustom) {
        rect = m_custom;
        return true;
    }
    if (cell < 0 || cell >= m_count) return false;
    // Cell 10 with box 18 and margin 2 is column 2 and row 1: left 38 and top 20, plus the default
    // cell's height and a margin when that cell exists.
    int left = (cell % kColumns) * m_boxSize + m_margin;
    int top = (cell / kColumns) * m_boxSize + m_margin;
    if (m_hasDefault) top += m_default.Height() + m_margin;
    rect = {left, top, left + m_boxSize, top + m_boxSize};
    return true;
}

int CColourGrid::GetIndex(int row, int column) const
{
    // A text cell is reached when either coordinate names it; the custom cell is checked before
    // the default one.
    if ((row == kCustomCell || column == kCustomCell) && m_hasCustom) return kCustomCell;
    if ((row == kDefaultCell || column == kDefaultCell) && m_hasDefault) return kDefaultCell;
    if (row < 0 || column < 0 || row >= m_rows || column >= kColumns) return kNoCell;
    int index = row * kColumns + column;
    // Positions in the last row past the count are no cell: with 38 colours, row 4 column 7 would
    // be 39.
    return index < m_count ? index : kNoCell;
}

int CColourGrid::GetRow(int cell) const
{
    // Text cells stand for themselves as row and column, so a negative row means a text cell or no
    // cell.
    if ((cell == kCustomCell && m_hasCustom) || (cell == kDefaultCell && m_hasDefault)) return cell;
    if (cell < 0 || cell >= m_count) return kNoCell;
    return cell / kColumns;
}

int CColourGrid::GetColumn(int cell) const
{
    if ((cell == kCustomCell && m_hasCustom) || (cell == kDefaultCell && m_hasDefault)) return cell;
    if (cell < 0 || cell >= m_count) return kNoCell;
    return cell % kColumns;
}

int CColourGrid::FindCellFromColour(DWORD colour) const
{
    // The default colour maps to the default cell before the table is searched; the first equal
    // entry wins, and an unlisted colour gives the custom cell if it exists, else no cell.
    if (colour == kDefaultColour && m_hasDefault) return kDefaultCell;
    for (int i = 0; i < m_count; ++i)
        if (m_table[i].crColour == colour) return i;
    return m_hasCustom ? kCustomCell : kNoCell;
}

int CColourGrid::CellAt(int x, int y) const
{
    // The point is moved by the margin before the rectangles from Layout are tested, text cells
    // before the box area.
    x -= m_margin;
    y -= m_margin;
    if (m_custom.Contains(x, y)) return kCustomCell;
    if (m_default.Contains(x, y)) return kDefaultCell;
    if (!m_boxes.Contains(x, y)) return kNoCell;
    // Rows below a default cell count from its bottom: default height 25 and box 18 turn y 60 into
    // 35, row 1.
    if (m_hasDefault) y -= m_default.Height();
    return GetIndex(y / m_boxSize, x / m_boxSize);
}

// The first of the candidates that exists: a text cell with its text, a box.
int CColourGrid::FirstOf(int a, int b, int c) const
{
    // Candidates are tried in order, so FirstOf(kDefaultCell, 0, 0) falls to box 0 without default
    // text; when none exists the result is kNoCell.
    for (int cell : {a, b, c}) {
        if (cell == kDefaultCell ? m_hasDefault : cell == kCustomCell ? m_hasCustom : cell >= 0 && cell < m_count)
            return cell;
    }
    return kNoCell;
}

int CColourGrid::AfterArrow(Arrow key, int hot) const
{
    // GetRow returns the negative cell number for text cells and kNoCell, so isBox holds only for
    // a box.
    int row = GetRow(hot), column = GetColumn(hot);
    bool isBox = row >= 0;
    switch (key) {
    case Arrow::Down:
        // Down from the default cell reaches box 0; from the custom cell or no cell it reaches the
        // default cell or box 0; from the bottom row it goes to custom, then default, then box 0,
        // so moving down wraps round.
        if (row == kDefaultCell) return FirstOf(0, 0, 0);
        if (!isBox) return FirstOf(kDefaultCell, 0, 0);
        if (int below = GetIndex(row + 1, column); below >= 0) return below;
        return FirstOf(kCustomCell, kDefaultCell, 0);
    case Arrow::Up:
        if (row == kCustomCell) return FirstOf(LastBox(), LastBox(), LastBox());
        if (!isBox) return FirstOf(kCustomCell, LastBox(), LastBox());
        // Every row above the last is full, so the box above always exists; from the top row Up
        // goes to default, then custom, then the last box.
        if (row > 0) return GetIndex(row - 1, column);
        return FirstOf(kDefaultCell, kCustomCell, LastBox());
    case Arrow::Right:
        if (row == kDefaultCell) return FirstOf(0, 0, 0);
        if (!isBox) return FirstOf(kDefaultCell, 0, 0);
        // Right and Left step through the boxes in reading order and wrap at the ends through the
        // text cells, as Down and Up do.
        if (hot + 1 < m_count) return hot + 1;
        return FirstOf(kCustomCell, kDefaultCell, 0);
    case Arrow::Left:
        if (row == kCustomCell) return FirstOf(LastBox(), LastBox(), LastBox());
        if (!isBox) return FirstOf(kCustomCell, LastBox(), LastBox());
        if (hot > 0) return hot - 1;
        return FirstOf(kDefaultCell, kCustomCell, LastBox());
    }
    return hot;
}

tagColourChange CColourGrid::ChangeSelection(int cell, DWORD current, DWORD initial) const
{
    // Past the last box lies the more-colours cell.
    if (cell >= m_count) cell = kCustomCell;
    // The custom cell keeps the current colour and reports the initial one, the default cell sets
    // and reports kDefaultColour, and a box sets and reports its own colour; leaving every cell
    // clears the current colour to kNoColour and reports the initial one.
    if (cell == kCustomCell) return {cell, current, initial};
    if (cell == kDefaultCell) return {cell, kDefaultColour, kDefaultColour};
    if (cell >= 0) return {cell, m_table[cell].crColour, m_table[cell].crColour};
    return {kNoCell, kNoColour, initial};
}

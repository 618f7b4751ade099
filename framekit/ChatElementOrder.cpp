/*
 * Compares chat elements for the lists' column sorts, keeping one direction flag per column. It
 * also finds an element's index in its container by pointer.
 */
#include "ChatElementOrder.h"

#include <algorithm>

namespace {

const std::string& ColumnText(const tagChatElement& element, int column)
{
    return column == 0 ? element.strName : column == 1 ? element.strToOther : element.strToSelf;
}

}  // namespace

// The column count is clamped to 0 through 3, so the flag array is never indexed past its end.
CChatElementOrder::CChatElementOrder(int columns, bool ownFirst)
    : m_columns(std::clamp(columns, 0, kMaxColumns)), m_ownFirst(ownFirst)
{
}

int CChatElementOrder::Compare(const tagChatElement* a, const tagChatElement* b, int column) const
{
    if (a == nullptr || b == nullptr || column < 0 || column >= m_columns) return 0;
    // A dwDefault of 0 marks the player's own element.
    bool aOwn = a->dwDefault == 0, bOwn = b->dwDefault == 0;
    // Own-first is decided before the direction is applied, so own elements stay on top whether
    // the sort is ascending or descending.
    if (m_ownFirst && aOwn != bOwn) return aOwn ? -1 : 1;
    // std::string compares its bytes unsigned, so GBK sorts after ASCII.
    int order = ColumnText(*a, column).compare(ColumnText(*b, column));
    // The result is reduced to -1, 0 or 1 before the direction flag negates it.
    order = order < 0 ? -1 : order > 0 ? 1 : 0;
    return m_descending[column] ? -order : order;
}

void CChatElementOrder::Flip(int column)
{
    if (column >= 0 && column < m_columns) m_descending[column] = !m_descending[column];
}

bool CChatElementOrder::IsDescending(int column) const
{
    return column >= 0 && column < m_columns && m_descending[column];
}

int ElementPosition(IChatElementContainer& container, const tagChatElement* element)
{
    if (element == nullptr) return -1;
    // Elements are matched by address, not by name.
    for (int i = 0; i < container.GetElementCount(); ++i)
        if (container.GetElementAt(i) == element) return i;
    return -1;
}

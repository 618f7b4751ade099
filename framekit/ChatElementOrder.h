#pragma once
// The order of the chat command and chat prefix lists: a click on a column's
// header sorts the rows by that column's text, byte by byte, in the
// direction the column's flag gives, and then flips the flag, so that a
// second click reverses the order. Column 0 is the name, 1 the text to
// others, 2 the text to self. A command list keeps the player's own
// commands above the default ones in either direction; a prefix list does
// not separate them.

#include "FramekitInterface.h"

class CChatElementOrder {
public:
    static constexpr int kMaxColumns = 3;

    CChatElementOrder(int columns, bool ownFirst);

    // Negative, zero or positive as `a` comes before, with or after `b` in
    // the column's current direction; 0 for a column the list does not have.
    int Compare(const tagChatElement* a, const tagChatElement* b, int column) const;
    // After a sort by the column: the next sort by it goes the other way.
    void Flip(int column);
    bool IsDescending(int column) const;

private:
    int m_columns;
    bool m_ownFirst;
    bool m_descending[kMaxColumns] = {false, false, false};
};

// The position of the element in its container, -1 when it is not there: a
// row keeps its element, whatever the list's order.
int ElementPosition(IChatElementContainer& container, const tagChatElement* element);

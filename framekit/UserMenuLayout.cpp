/*
 * Geometry for the menu, with no window calls: a text hash for sub-level ids and a level's size
 * from its entries. It also places a level or the panel inside the work area, and stacks and
 * hit-tests entry rows in a level's client area.
 */
#include "UserMenuLayout.h"

#include "UserMenuItem.h"

#include <algorithm>

DWORD HashKey(const char* text)
{
    DWORD hash = 0;
    if (text == nullptr) return hash;
    for (const char* at = text; *at != '\0'; ++at)
        hash = hash * 33 + DWORD(static_cast<signed char>(*at));
    return hash;
}

MenuSize MeasureLevel(const std::vector<CUserMenuItem*>& children, const std::function<int(const char*)>& textWidth)
{
    int widest = 50, height = 6;
    for (const CUserMenuItem* child : children) {
        widest = std::max(widest, textWidth(child->m_ItemData.strText.c_str()));
        height += child->IsSeparator() ? USERMENU_SEPARATOR_HEIGHT : USERMENU_ENTRY_HEIGHT;
    }
    // Width is the widest text (at least 50) plus 35; height is 6 plus each row's fixed height.
    return {widest + 35, height};
}

namespace {

// A level flipped past the work area's top or left edge (a work area smaller
// than the level) keeps its title and first entries on the screen.
MenuPoint KeepTopLeftOn(MenuPoint at, const MenuRect& workArea)
{
    if (at.x < workArea.left) at.x = workArea.left;
    if (at.y < workArea.top) at.y = workArea.top;
    return at;
}

}  // namespace

MenuPoint PlaceLevel(int x, int y, MenuSize size, const MenuRect& workArea, int rootWidth)
{
    MenuPoint at{x, y};
    // With x 900, width 150, work area right 1000 and a 200-wide root, the level moves to 900 −
    // 200 − 150 = 550.
    if (x + size.cx > workArea.right) at.x = x - rootWidth - size.cx;
    if (y + size.cy > workArea.bottom) at.y = y - size.cy;
    return KeepTopLeftOn(at, workArea);
}

MenuPoint PlaceRoot(int x, int y, const MenuRect& workArea)
{
    MenuPoint at{x, y};
    if (x + USERMENU_PANEL_WIDTH > workArea.right) at.x = x - USERMENU_PANEL_WIDTH;
    if (y + USERMENU_PANEL_HEIGHT > workArea.bottom) at.y = y - USERMENU_PANEL_HEIGHT;
    return KeepTopLeftOn(at, workArea);
}

MenuRect EntryArea(bool panel, int cx, int cy)
{
    // Panel entries start at x 200; a plain 150 × 100 level gets 3 to 147 across and 3 to 97 down.
    return {panel ? 200 : 3, 3, cx - 3, cy - 3};
}

void LayoutEntries(const std::vector<CUserMenuItem*>& children, const MenuRect& area)
{
    LONG top = area.top;
    // Rows are stacked from the top with no check against the area's bottom.
    for (CUserMenuItem* child : children) {
        LONG height = child->IsSeparator() ? USERMENU_SEPARATOR_HEIGHT : USERMENU_ENTRY_HEIGHT;
        child->m_ItemData.rcItem = {area.left, top, area.right, top + height};
        top += height;
    }
}

int HitTestEntries(const std::vector<CUserMenuItem*>& children, int x, int y)
{
    for (size_t i = 0; i < children.size(); ++i) {
        const MenuRect& rect = children[i]->m_ItemData.rcItem;
        if (children[i]->IsSeparator()) continue;
        // Separators are never hit, and the right and bottom edges lie outside; -1 when no row
        // holds the point.
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) return int(i);
    }
    return -1;
}

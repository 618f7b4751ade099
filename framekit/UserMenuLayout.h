#pragma once
// The user menu's arithmetic: entry ids of sub-levels, the size of a level,
// where a level and the panel open, where entries stand and which one a
// point hits. The text widths and the work area are handed in.

#include "UserMenuScreen.h"

#include <functional>
#include <vector>

class CUserMenuItem;

constexpr int USERMENU_PANEL_WIDTH = 460;
constexpr int USERMENU_PANEL_HEIGHT = 400;
constexpr int USERMENU_ENTRY_HEIGHT = 23;
constexpr int USERMENU_SEPARATOR_HEIGHT = 2;

struct MenuSize {
    int cx, cy;
};

// The framework's string hash: h = h * 33 + c over the bytes taken as signed
// 8-bit values, modulo 2^32.
DWORD HashKey(const char* text);

// 35 more than the widest text (at least 50); 6 plus 2 per separator and 23
// per other entry.
MenuSize MeasureLevel(const std::vector<CUserMenuItem*>& children, const std::function<int(const char*)>& textWidth);

// A sub-level opens at (x, y); past the work area's right edge it flips left
// by the root level's width and its own, past the bottom it opens upwards;
// never past the work area's left or top edge.
MenuPoint PlaceLevel(int x, int y, MenuSize size, const MenuRect& workArea, int rootWidth);
// The panel (460 x 400) opens at (x, y), or left of / above the point where
// it would pass the work area's right / bottom edge; never past its left or
// top edge.
MenuPoint PlaceRoot(int x, int y, const MenuRect& workArea);

// The part of a level's client area (cx x cy) where its entries stand: right
// of the pictures on the panel.
MenuRect EntryArea(bool panel, int cx, int cy);
// Stacks the entries from the area's top, each the area's width.
void LayoutEntries(const std::vector<CUserMenuItem*>& children, const MenuRect& area);
// The first entry, not a separator, whose rectangle holds the point; -1.
int HitTestEntries(const std::vector<CUserMenuItem*>& children, int x, int y);

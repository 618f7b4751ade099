#pragma once
// One category's display setting in a room's user list: whether players of
// the category are ranked specially and in which colours their rows are
// drawn. The per-account profile keeps six of them (friends, guests, league,
// flag, unfinished match, detested); the user display dialog edits them in
// place and the user list reads them.

#include "PlatformTypes.h"

struct tagListDisplay {
    DWORD dwShowFlag;    // non-zero: the category's ranking is on (profile key "Enable")
    DWORD dwEnableFlag;  // zero: the dialog offers the category's check box disabled
    DWORD crBackColor;   // COLORREF (profile key "BackColor")
    DWORD crTextColor;   // COLORREF (profile key "TextColor")
};
static_assert(sizeof(tagListDisplay) == 16);

#pragma once
// Where a dragged thumb of a window's bar is now, read from the bar that
// the window shows: the skinned one when it has been attached, else the
// system's. A thumb message carries only 16 bits of it, too few for a tall
// list.

#include <windows.h>

int ScrollTrackPos(HWND window, int bar);

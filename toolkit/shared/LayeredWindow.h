#pragma once
// Paints a layered window with per-pixel alpha: `draw` draws into a 32-bit
// image of cx x cy (transparent at first), which is handed to the window at
// its screen position. Windows only.
#include <windows.h>

#include <functional>

void UpdateLayeredPicture(HWND window, int cx, int cy, const std::function<void(HDC image)>& draw);

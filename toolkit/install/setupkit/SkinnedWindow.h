#pragma once
// What the installer's two skinned windows (the wizard and its message
// dialog) share: texts from the string table, the window shape cut at the
// magenta corners of the background, the font of their texts, and painting
// through an off-screen bitmap.

#include "SkinImage.h"

#include <windows.h>

#include <functional>
#include <string>

// At most maxBytes - 1 bytes of a string resource ("" when missing).
std::string LoadResourceText(HMODULE module, UINT id, int maxBytes = 256);

// The window's shape: its client rectangle without the pixels of the four
// cornerSize x cornerSize corners that are magenta in the background.
void CutMagentaCorners(HWND window, const GUI::CSkinImage& background, int cornerSize);

// "宋体" at this pixel height and weight, GB2312.
HFONT CreateSongFont(int height, int weight);

// Paints the window's client area: `draw` draws into an off-screen DC of the
// client's size, which is then copied to the screen in one piece.
void PaintBuffered(HWND window, const std::function<void(HDC dc, const RECT& client, const RECT& area)>& draw);

// Asks the system to drag the window, as if its caption had been pressed.
void DragWindow(HWND window, LPARAM point);

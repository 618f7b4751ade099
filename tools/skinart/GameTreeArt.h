#pragma once
// The plaza's pictures: the game tree's image list, expand and enter buttons
// (res/GameTree), the user panel's border and buttons (res/UserInfo) and the
// default player pictures of the picture's loading page (res/show); and the
// demo games' logos, 18 × 18 on the key colour, linked into their programs.

#include "Canvas.h"

#include <filesystem>

bool DrawGameTreeArt(TextPainter& text, const std::filesystem::path& res);
// A picture for a magenta-keyed bitmap: pixels under half covered become the
// key, the others are laid over white.
Canvas Keyed(const Canvas& art);
// skinart --demo-logos <folder>: demo_logo_<n>.bmp for the demo games.
bool DrawDemoLogos(const std::filesystem::path& folder);

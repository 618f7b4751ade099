#pragma once
// The pictures of the lobby's main frame and its small windows: the frame's
// border, logo, shadings, window and portal buttons (res/MainWnd/Border,
// logo.png, Shading, button), the tab faces and close box (res/Common/tab),
// the status window's box and spinner (res/MainWnd/Status), the about box's
// logo (res/About), the skin colour window's tabs, swatches, slider tracks
// and thumb (res/color), the city popup (res/MainWnd/city) and the plaza's
// web tool bar (res/MainWnd/web).

#include "Canvas.h"

#include <filesystem>

// False when a file could not be written.
bool DrawShellWindowsArt(TextPainter& text, const std::filesystem::path& res);

#pragma once
// The pictures of the lobby's small windows and of the frame's tabs: the
// status window's box and spinner (res/MainWnd/Status), the about box's logo
// (res/About), the tab faces and close box (res/Common/tab), the maximise
// button as a check box (res/MainWnd/button/MaxBtn.bmp), the skin colour
// window's slider tracks and thumb (res/color), and the plaza's web tool
// bar (res/MainWnd/web).

#include "Canvas.h"

#include <filesystem>

// False when a file could not be written.
bool DrawShellWindowsArt(TextPainter& text, const std::filesystem::path& res);

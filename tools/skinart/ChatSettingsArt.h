#pragma once
// The chat settings dialogs' pictures under "<res>/room": the small icons of
// the command, prefix and option dialogs (Icon/*.ico), the command list's
// two images (ChatCommand.bmp, default and own command, 15 x 16 each on
// magenta) and the font dialog's toggle buttons (bold, italics, underline,
// color .bmp, each four cells: normal, hover, pressed, disabled).

#include "Canvas.h"

#include <filesystem>

// False when a file could not be written.
bool DrawChatSettingsArt(TextPainter& text, const std::filesystem::path& res);

#pragma once
// The commands that draw one program's pictures into a folder:
//   skinart <flag> <font file> <folder>
// -1 when the arguments are not this command's; otherwise the exit code
// (the font unreadable, a picture not written: 1; bad usage: 2).

#include "Canvas.h"

#include <filesystem>
#include <functional>

int RunFolderArtCommand(int argc, char** argv, const char* flag, const char* what,
                        const std::function<bool(TextPainter& text, const std::filesystem::path& folder)>& draw);

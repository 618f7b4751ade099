#pragma once
// The chat command manager's "save as" text: per command its name, its text
// to others and its text to self, each on a line of its own and each cut to
// 511 bytes on a character boundary, and an empty line after each command.
// Lines end in CR LF; nothing else is written, so no commands give an empty
// file.

#include "FramekitInterface.h"

#include <string>
#include <vector>

std::string FormatCommandFile(const std::vector<const tagChatElement*>& commands);
// Writes the text beside the file and renames it into place: false, and no
// file and nothing of the old one lost, when that cannot be done.
bool WriteCommandFile(const char* path, const std::vector<const tagChatElement*>& commands);

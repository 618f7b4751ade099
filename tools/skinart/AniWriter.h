#pragma once
// Writes animated cursors: a RIFF "ACON" file whose header ("anih") names
// the frames and their pace, and whose frame list holds one cursor file
// (EncodeCur) per frame.

#include "IcoWriter.h"

#include <string>
#include <vector>

// Each frame shown for `jiffies` sixtieths of a second; the hot spot of every
// frame at (hotX, hotY).
std::vector<uint8_t> EncodeAni(const std::vector<IconImage>& frames, int hotX, int hotY, int jiffies);
bool WriteAni(const std::string& path, const std::vector<IconImage>& frames, int hotX, int hotY, int jiffies);

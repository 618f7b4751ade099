#pragma once
// A match room's pictures, in the lobby's palette: res/official/<folder>/
// for the events 1031, 1036, 1071 to 1079 and 1101 (design, ground, effect,
// symbol, prompt, the match number's 16 x 23 digits or, for 1078, the
// fourteen 70 x 32 city frames, the four buttons as four-cell strips and,
// for 1079, GetMoney.png); the card exchange's emblem room/change/emblem.png
// and the radio mark Common/Button/radio.bmp (unselected row above the
// selected one, magenta around them).

#include "Canvas.h"

#include <filesystem>

bool DrawMatchArt(TextPainter& text, const std::filesystem::path& res);

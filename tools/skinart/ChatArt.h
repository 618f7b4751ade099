#pragma once
// The chat's pictures: sixty faces as res/Face/0.gif to 59.gif, the picker's
// sheet res/Face/face.png (10 x 6 cells of 27 pixels from (7, 7), with
// alpha) and the system line's picture res/Msg/system.bmp.

#include "Canvas.h"

#include <string>

// One face, 24 pixels square, on a transparent ground.
Canvas ChatFace(int index);
// A GIF of the canvas: a 6x6x6 colour cube, pixels under half covered transparent.
bool WriteGif(const std::string& path, const Canvas& canvas);
// A 24-bit BMP of the canvas over white.
bool WriteBmp(const std::string& path, const Canvas& canvas);
bool DrawChatArt(const std::string& resFolder);

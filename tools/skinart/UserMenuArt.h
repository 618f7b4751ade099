#pragma once
// The user menu panel's pictures, res/ShowMenu: the three button strips
// (Request.bmp, Gift.bmp, Buy.bmp: four cells of 52 x 22, magenta corners)
// and the frame around the picture page (Show_Top.bmp 197 x 24, magenta
// corners; Show_Left.bmp 11 x 219; Show_Right.bmp 13 x 219; Show_Bottom.bmp
// 197 x 28; Show_Flag.bmp 197 x 126 under the sign strip and the member
// level, magenta corners, its pixel (10, 10) the strip's background). And a
// few sample pictures that the tests and screenshot scenes build the room's
// image lists from: res/sign/1.png to 6.png (16 x 16 with alpha) and
// res/room/Icon/MemberLevel.png (six levels of 17 x 18, opaque). And the
// loading page's picture, res/show/loading.gif.

#include "Canvas.h"

#include <string>

bool DrawUserMenuArt(TextPainter& text, const std::string& resFolder);

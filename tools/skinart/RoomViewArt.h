#pragma once
// A room view's own pictures, in the lobby's palette: the caption bars'
// piece room/Group_button.bmp, the room tool bar (room/Toolbar/, strips of
// four cells and its background), the chat tool bar (room/Chat/face.png,
// color.png, clear.png in three cells and bg.bmp), the chat bar's buttons
// (four-cell strips on magenta) and room/Related_1.bmp, the notice line's
// picture Msg/notice.png, and sign/item.ini naming the signs drawn as
// sign/1.png to 6.png.

#include "Canvas.h"

#include <string>

bool DrawRoomViewArt(TextPainter& text, const std::string& resFolder);

#pragma once
// What the match panel and dialogs share: their fonts (a face at a pixel
// height, weight 500, GB2312 character set; the caller deletes it). They send
// a built request on the room's connection as the room's other dialogs do
// (RoomDialogParts.h).

#include <windows.h>

HFONT CreateMatchFont(int pixelHeight, const char* face = "微软雅黑");

#pragma once
// What the match panel and dialogs share: their fonts (a face at a pixel
// height, weight 500, GB2312 character set; the caller deletes it) and the
// sending of a built request on the room's connection.

#include "RoomCommandRequests.h"

#include <windows.h>

struct IClientSocket;

HFONT CreateMatchFont(int pixelHeight, const char* face = "微软雅黑");
// False without a connection or when the connection refuses it.
bool SendRoomRequest(IClientSocket* socket, const tagRoomRequest& request);

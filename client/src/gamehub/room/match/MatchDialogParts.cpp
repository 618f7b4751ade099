#include "MatchDialogParts.h"

#include "SocketInterface.h"

#include <cstdio>

HFONT CreateMatchFont(int pixelHeight, const char* face)
{
    LOGFONTA font{};
    font.lfHeight = -pixelHeight;
    font.lfWeight = 500;
    font.lfCharSet = GB2312_CHARSET;
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", face);
    return CreateFontIndirectA(&font);
}

bool SendRoomRequest(IClientSocket* socket, const tagRoomRequest& request)
{
    return socket != nullptr &&
           socket->SendData(request.wMainCmdID, request.wSubCmdID, request.Payload.data(), WORD(request.Payload.size()));
}

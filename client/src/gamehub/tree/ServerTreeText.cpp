/*
 * Works out what the game tree draws without a window: room tags and colours, room and kind texts,
 * kind and room images, the rows a paint covers and a room's enter button.
 */
#include "ServerTreeText.h"

#include "BoundedText.h"

#include <string>

tagRoomTypeTag GetRoomTypeTag(DWORD roomType)
{
    switch (roomType) {
    case 1: return {"[积分]", 0x006600};
    case 2: return {"[豆子]", 0x0000FF};
    case 20: return {"[话费]", 0xC8C800};
    default: break;
    }
    // The exact types are matched first, so type 20, which has bit 4 set, keeps its own tag and
    // does not get the match tag.
    if ((roomType & 4) != 0) return {"[比赛]", 0xFF0000};
    return {nullptr, kTreeTextColor};
}

std::size_t FormatRoomText(const tagGameServerItem& server, bool showOnline, char* text, std::size_t size)
{
    std::string name(FieldText(server.szServerName));
    if (showOnline && server.wServerID != 0)
        return FormatGbk(text, size, "%s (%lu)", name.c_str(), (unsigned long)server.dwOnLineCount);
    return FormatGbk(text, size, "%s", name.c_str());
}

std::size_t FormatKindDisplayText(const tagGameKindItem& kind, char* text, std::size_t size)
{
    // The count is unsigned: a large one is not shown as negative.
    return FormatGbk(text, size, "(%lu)", (unsigned long)kind.dwOnLineCount);
}

int FixedKindImage(const tagGameKindItem& kind)
{
    if ((kind.wKindFlags & KIND_FLAG_WEB_GAME) == 0) return -1;
    return kind.wKindID == KIND_ID_MOBILE ? TREE_IMAGE_ROOM : TREE_IMAGE_WEB_GAME;
}

int RoomImage(const tagGameServerItem& server)
{
    return server.wServerID == SERVER_ID_TEXT_ONLY ? TREE_IMAGE_EMPTY : TREE_IMAGE_ROOM;
}

tagRowRange PaintRowRange(int clipTop, int clipBottom, int itemHeight)
{
    // A zero or negative height gives an empty range, last before first, so no row is painted and
    // nothing is divided by zero.
    if (itemHeight <= 0) return {0, -1};
    // For example, a clip from 30 to 70 with height 23 gives rows 1 to 3.
    return {clipTop / itemHeight, clipBottom / itemHeight};
}

tagTreeRect EnterButtonRect(const tagTreeRect& row, int width, int height)
{
    int right = row.right - kEnterButtonMargin;
    // For example, a row from 0 to 23 and a button 15 high give top 4.
    int top = row.top + (row.bottom - row.top - height) / 2;
    return {right - width, top, right, top + height};
}

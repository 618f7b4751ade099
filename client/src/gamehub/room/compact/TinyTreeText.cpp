/*
 * Formats, within the caller's buffer and its size, the texts of the compact tree's kind and room
 * nodes, and picks their images. Each record's name is first read out of its fixed field into a
 * std::string. There are two pairs of functions. The insert-time pair handles SERVER_ID_TEXT_ONLY
 * entries itself and hands every other room to the update-time pair. The update-time pair applies
 * the same rule to all rooms, so a text-only entry that is rewritten later shows its count like
 * any room.
 */
#include "TinyTreeText.h"

#include "BoundedText.h"

#include <cstdint>
#include <string>

std::size_t FormatTinyKindText(const tagGameKindItem& kind, char* text, std::size_t size)
{
    std::string name(FieldText(kind.szKindName));
    // A web-game kind shows its bare name. Any other kind shows its name with its online count,
    // which is printed through a signed 32-bit value as a long.
    if ((kind.wKindFlags & KIND_FLAG_WEB_GAME) != 0) return FormatGbk(text, size, "%s", name.c_str());
    return FormatGbk(text, size, "%s游戏服务器[ %ld ]", name.c_str(), long(std::int32_t(kind.dwOnLineCount)));
}

std::size_t FormatTinyRoomText(const tagGameServerItem& room, char* text, std::size_t size)
{
    // For example, a room named "A" with 12 players, whose id is neither the text-only id nor 0,
    // shows "A [ 12 ]".
    if (room.wServerID != SERVER_ID_TEXT_ONLY) return FormatTinyRoomUpdateText(room, text, size);
    return FormatGbk(text, size, "%s", std::string(FieldText(room.szServerName)).c_str());
}

int TinyRoomImage(const tagGameServerItem& room, WORD currentServerId)
{
    if (room.wServerID == SERVER_ID_TEXT_ONLY) return TINY_IMAGE_TEXT;
    return TinyRoomUpdateImage(room, currentServerId);
}

std::size_t FormatTinyRoomUpdateText(const tagGameServerItem& room, char* text, std::size_t size)
{
    std::string name(FieldText(room.szServerName));
    // A server id of 0 shows no count brackets.
    if (room.wServerID == 0) return FormatGbk(text, size, "%s", name.c_str());
    return FormatGbk(text, size, "%s [ %ld ]", name.c_str(), long(std::int32_t(room.dwOnLineCount)));
}

int TinyRoomUpdateImage(const tagGameServerItem& room, WORD currentServerId)
{
    // Only the room whose id equals the view's current server id gets the own-room image.
    return room.wServerID == currentServerId ? TINY_IMAGE_OWN_ROOM : TINY_IMAGE_ROOM;
}

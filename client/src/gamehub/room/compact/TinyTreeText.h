#pragma once
// What a room's compact tree shows for its games and rooms: texts (read
// within their record fields, at most 128 bytes) and images of
// GameTree\GameList2.bmp.

#include "LobbyShell.h"

#include <cstddef>

constexpr int TINY_IMAGE_GAME = 0;
constexpr int TINY_IMAGE_OWN_ROOM = 5;
constexpr int TINY_IMAGE_ROOM = 7;
constexpr int TINY_IMAGE_TEXT = 13;
constexpr std::size_t kTinyTextSize = 128;

// "%s" for a kind with flag bit 1, else "%s游戏服务器[ %ld ]" with its count.
std::size_t FormatTinyKindText(const tagGameKindItem& kind, char* text, std::size_t size);
// What a room's node is inserted with: a text-only entry its bare name and
// image 13; any other room its room text and image (below).
std::size_t FormatTinyRoomText(const tagGameServerItem& room, char* text, std::size_t size);
int TinyRoomImage(const tagGameServerItem& room, WORD currentServerId);
// What a room's node shows once its record is replaced or its count changes,
// a text-only entry's too: "%s [ %ld ]" for a room whose server id is not 0,
// else "%s"; image 5 for the room the view belongs to, else 7.
std::size_t FormatTinyRoomUpdateText(const tagGameServerItem& room, char* text, std::size_t size);
int TinyRoomUpdateImage(const tagGameServerItem& room, WORD currentServerId);

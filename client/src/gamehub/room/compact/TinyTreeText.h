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
// A text-only entry its name; "%s [ %ld ]" for a room whose server id is not
// 0, else "%s".
std::size_t FormatTinyRoomText(const tagGameServerItem& room, char* text, std::size_t size);
// 13 for a text-only entry, 5 for the room the view belongs to, else 7.
int TinyRoomImage(const tagGameServerItem& room, WORD currentServerId);

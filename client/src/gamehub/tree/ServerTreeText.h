#pragma once
// What the game tree draws and where, without a window: the rooms' type
// tags and texts, the kinds' online text, the image a kind or room takes,
// the rows a paint covers and a room's enter button.

#include "LobbyShell.h"

#include <cstddef>

#ifndef _WIN32
using COLORREF = DWORD;
#endif

// Image numbers of the tree's image list (res\GameTree\GameList.bmp).
constexpr int TREE_IMAGE_WEB_GAME = 2;
constexpr int TREE_IMAGE_NO_MODULE = 4;
constexpr int TREE_IMAGE_ROOM = 5;  // also the mobile-game kind
constexpr int TREE_IMAGE_EMPTY = 13;  // text-only entry, missing logo, placeholder child

constexpr int kTreeItemHeight = 23;
// A room's text starts this far right of its tag's place, tag or none.
constexpr int kRoomTextIndent = 36;
constexpr int kEnterButtonMargin = 10;
constexpr COLORREF kTreeTextColor = 0x1E1E1E;

struct tagRoomTypeTag {
    const char* pszTag;  // null: no tag, the tree's text colour
    COLORREF crColor;
};

// The tag drawn before a room's name for its room type (its item flag).
tagRoomTypeTag GetRoomTypeTag(DWORD roomType);

// "%s (%ld)" (name, online count) when counts are shown and the server id is
// not 0, else the name; read only within the name's field. Returns size - 1
// at most; the text is cut between two characters.
std::size_t FormatRoomText(const tagGameServerItem& server, bool showOnline, char* text, std::size_t size);
// "(%ld)" with the kind's online count.
std::size_t FormatKindDisplayText(const tagGameKindItem& kind, char* text, std::size_t size);

// The kind's image when it needs no module: 2 for a web game (5 for the
// mobile kind); -1 when its logo is to be loaded.
int FixedKindImage(const tagGameKindItem& kind);
// The room's image: 13 for a text-only entry, else 5.
int RoomImage(const tagGameServerItem& server);

// The rows of a paint: from clip top / item height to clip bottom / item
// height, both included.
struct tagRowRange {
    int nFirst, nLast;
};
tagRowRange PaintRowRange(int clipTop, int clipBottom, int itemHeight);

struct tagTreeRect {
    int left, top, right, bottom;
};
// A room row's enter button: right edge 10 pixels left of the row's, the
// button's size, centred vertically in the row.
tagTreeRect EnterButtonRect(const tagTreeRect& row, int width, int height);
inline bool RectContains(const tagTreeRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

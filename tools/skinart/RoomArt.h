#pragma once
// A game room's pictures: under res/Table the chair frames (Chair.png and
// ChairEx.png, four 40 x 40 frames: the chair above, right of, below and
// left of its table), the seated players (Player/<face>.png, 32 frames of
// 40 x 40: 0 to 3 waiting, 8 to 11 playing, by the chair's side, for faces
// 1 to 12), the cursors (Cursor/SitDown.ani, StandUp.ani, Kick.ani) and the
// user list's faces (face/1.png to 20.png, 18 x 18 with alpha); the user
// list's status icons (room/Icon/UserStatus.bmp, statuses 1 to 7 in cells of
// 18 x 18 on magenta); the compact tree's images (GameTree/GameList2.bmp,
// 16-pixel cells: 0 a game, 5 the room the user is in, 7 another room, 13 a
// text-only entry).
//
// And the demo games' table pictures, drawn into each game's folder beside
// its TableConfig.xml: TableNormal.png, TablePlaying.png, Hand.png and
// Lock.png.

#include "Canvas.h"

#include <filesystem>

bool DrawRoomArt(const std::filesystem::path& res);
// skinart --demo-tables <demo games folder>: every game folder named there.
bool DrawDemoTables(const std::filesystem::path& folder);

#pragma once
// The games and rooms the scenes of the game tree list: games with their
// logos (one without, one whose client is missing, a web game, the mobile
// game), a red name, counts, rooms of each tag, a text-only entry and an
// empty game that shows its count.

#include "LobbyShell.h"

#include <cstdio>
#include <vector>

inline tagGameKindItem SceneKind(WORD id, WORD sort, WORD flags, const char* name, const char* module, DWORD online)
{
    tagGameKindItem kind{};
    kind.wKindID = id;
    kind.wTypeID = 1;
    kind.wSortID = sort;
    kind.wKindFlags = flags;
    kind.dwOnLineCount = online;
    std::snprintf(kind.szKindName, sizeof(kind.szKindName), "%s", name);
    std::snprintf(kind.szModuleName, sizeof(kind.szModuleName), "%s", module);
    return kind;
}

inline tagGameServerItem SceneRoom(WORD kind, WORD server, WORD sort, WORD type, const char* name, DWORD online)
{
    tagGameServerItem room{};
    room.wListTypeID = 1;
    room.wListKindID = kind;
    room.wKindID = kind;
    room.wServerID = server;
    room.wSortID = sort;
    room.wRoomType = type;
    room.dwOnLineCount = online;
    room.dwClientVersion = 0x04030201;
    std::snprintf(room.szProcessName, sizeof(room.szProcessName), "DemoCards.exe");
    std::snprintf(room.szServerName, sizeof(room.szServerName), "%s", name);
    return room;
}

// Games 10 (opened, red), 11, 12 (one room), 13 (empty, opened), 14, 1001 and the mobile game, all of type 1.
inline std::vector<tagGameKindItem> SceneKinds()
{
    return {
        SceneKind(10, 1, KIND_FLAG_SHOW_ONLINE | KIND_FLAG_RED_NAME | KIND_FLAG_EXPAND, "斗地主", "DemoCards.exe", 0),
        SceneKind(11, 2, KIND_FLAG_SHOW_ONLINE, "中国象棋", "DemoChess.exe", 0),
        SceneKind(12, 3, 0, "星际争霸", "DemoStars.exe", 0),
        SceneKind(13, 4, KIND_FLAG_SHOW_ONLINE | KIND_FLAG_EXPAND, "四川麻将", "DemoMahjong.exe", 0),
        SceneKind(14, 5, 0, "德州扑克", "Missing.exe", 0),
        SceneKind(1001, 6, KIND_FLAG_WEB_GAME, "我的资料", "", 0),
        SceneKind(KIND_ID_MOBILE, 7, KIND_FLAG_WEB_GAME, "手机游戏", "", 86),
    };
}

inline std::vector<tagGameServerItem> SceneRooms()
{
    return {
        SceneRoom(10, 1, 1, 1, "积分新手房", 128), SceneRoom(10, 2, 2, 2, "欢乐豆子场", 356),
        SceneRoom(10, 3, 3, 4, "每日比赛", 64),    SceneRoom(10, 4, 4, 20, "话费赛", 21),
        SceneRoom(10, 5, 5, 3, "自由房间", 9),     SceneRoom(10, 0xFFFF, 6, 0, "—— 更多房间敬请期待 ——", 0),
        SceneRoom(12, 6, 1, 1, "星际一区", 40),
    };
}

#pragma once
// What every part of the lobby shares: the game/server list records as the
// login and room servers send them, the logged-on user's record, the shell's
// interface ids and (through WindowMessages.h) its window messages.
//
// The lobby's process-wide objects (g_GlobalUnits, g_GlobalAttemper,
// g_GlobalOption) are built before the program's entry and end after it; the
// start-up binds the options to their stores and the profile's folder.

#include "IDownloadSink.h"
#include "PlatformTypes.h"
#include "WindowMessages.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <commctrl.h>
#else
// A node of the tree that shows the list; only the tree control looks inside.
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
#endif

// A record's text as far as its field holds it: up to the first NUL, never
// past the field's end (a received field need not be terminated).
template <std::size_t N>
std::string_view FieldText(const char (&field)[N])
{
    const void* end = std::memchr(field, 0, N);
    return std::string_view(field, end != nullptr ? static_cast<const char*>(end) - field : N);
}

// ---------------------------------------------------------------------------
// The game/server list (main command 2 of the login connection, 12 of a room
// connection): little-endian, packed, texts GBK.

#pragma pack(push, 1)
struct tagGameTypeItem {
    WORD wReserved0;
    WORD wTypeID;
    BYTE cbReserved4[8];
    char szTypeName[32];
};

// Kind flags.
constexpr WORD KIND_FLAG_SHOW_ONLINE = 0x0001;  // online count beside the name, always an expand button
constexpr WORD KIND_FLAG_WEB_GAME = 0x0002;     // fixed image; the plaza treats it as a web game
constexpr WORD KIND_FLAG_RED_NAME = 0x0004;     // the kind's item flag becomes 1
constexpr WORD KIND_FLAG_EXPAND = 0x0008;       // expanded once the list has arrived
constexpr WORD KIND_ID_MOBILE = 1003;

struct tagGameKindItem {
    WORD wSortID;
    WORD wTypeID;
    WORD wKindID;
    WORD wKindFlags;
    DWORD dwOnLineCount;
    char szKindName[32];
    char szModuleName[32];  // the game's client module: its logo and its option section
};

constexpr WORD SERVER_ID_TEXT_ONLY = 0xFFFF;

struct tagGameServerItem {
    WORD wListTypeID;  // type id of the kind entry the room is listed under
    WORD wSortID;
    WORD wKindID;      // the room's game; with the server id the key of a room
    WORD wServerID;
    WORD wListKindID;  // kind id of the kind entry the room is listed under
    WORD wRoomType;    // 1 score, 2 bean, 4 match, 20 phone credit
    WORD wServerPort;
    WORD wReserved14;
    DWORD dwClientVersion;  // byte 0 part 1 ... byte 3 part 4
    DWORD dwOnLineCount;
    DWORD dwServerAddr;
    char szProcessName[32];  // the game client's program
    char szServerName[32];
};

// The lobby's own entries; item 0 of the list is the hall.
struct tagGameInsideItem {
    DWORD dwImageIndex;
    char szDisplayName[128];
};

// One room's count in a room server's online update.
struct tagServerOnlineItem {
    WORD wKindID;
    WORD wReserved2;
    WORD wServerID;
    DWORD dwOnLineCount;
};
#pragma pack(pop)
static_assert(sizeof(tagGameTypeItem) == 44);
static_assert(sizeof(tagGameKindItem) == 76);
static_assert(offsetof(tagGameKindItem, szModuleName) == 44);
static_assert(sizeof(tagGameServerItem) == 92);
static_assert(offsetof(tagGameServerItem, szServerName) == 60);
static_assert(sizeof(tagGameInsideItem) == 132);
static_assert(sizeof(tagServerOnlineItem) == 10);

// ---------------------------------------------------------------------------
// The logged-on user, kept by the global units; user id 0 means nobody is
// logged on. Naturally aligned: it lives in memory only.

constexpr BYTE CITY_DISPLAY_NOT_CHOSEN = 2;

struct tagLogonUserData {
    WORD wUserInfo0;
    BYTE cbGender;
    BYTE cbCityDisplay;  // 0 no, 1 yes, 2 not chosen yet
    BYTE cbMemberOrder;
    BYTE cbUserInfo3;
    DWORD dwUserID;
    DWORD dwCityIndex;
    DWORD dwUserInfo22;
    DWORD dwUserInfo14;
    DWORD dwMemberDays;
    DWORD dwClientIP;
    DWORD dwUserInfo30;
    DWORD dwCoins;
    DWORD dwCards;
    char szAccount[32];
    char szDisplayName[32];
    char szRoomName[33];
    char szUserText400[32];
    char szUserText401[32];
    char szPlace[128];
    char szToken[33];  // the MD5 of the account data's item 6: a run-time value, never stored
};
static_assert(sizeof(tagLogonUserData) == 368);
static_assert(offsetof(tagLogonUserData, dwUserID) == 8);
static_assert(offsetof(tagLogonUserData, szAccount) == 44);
static_assert(offsetof(tagLogonUserData, szToken) == 333);

// ---------------------------------------------------------------------------
// The shell's tab views (declared with the main frame).

constexpr GUID IID_IViewItem{0xB15641A1, 0xB3B0, 0x4D8C, {0xB4, 0xAF, 0xA7, 0x3A, 0x5F, 0x0C, 0xAC, 0x54}};
constexpr GUID IID_IRoomViewItem{0xA3AF02FF, 0x89F0, 0x4B30, {0x82, 0x06, 0xDA, 0x1D, 0x19, 0x11, 0x58, 0x29}};
// What an outside component that holds a room reaches it through (the
// room's records and its connection).
constexpr GUID IID_IRoomTribute{0x65F3D4E1, 0x14F4, 0x4B5E, {0xB9, 0xF3, 0xA4, 0x11, 0x40, 0x5B, 0x36, 0x72}};

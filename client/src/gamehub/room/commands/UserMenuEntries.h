#pragma once
// The user menu's entries as data: what the room appends to the menu
// component for a right click on a user, from who looks, at whom, in which
// room, with which manager rights and where the menu opens. The room walks
// the entries in order: depth 0 goes to the root, depth 1 into the sub-level
// headed by the last entry of depth 0 with USERMENU_POPUP (AppendPopup with
// its text).

#include "FramekitInterface.h"
#include "RoomUserRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the right click was: the user list, the table grid, elsewhere.
enum class enMenuPlace { UserList, TableGrid, Elsewhere };

struct tagUserMenuContext {
    const tagRoomUserRecord* pLocalUser = nullptr;
    const tagRoomUserRecord* pMenuUser = nullptr;
    WORD wServerType = 0;
    enMenuPlace Place = enMenuPlace::Elsewhere;
    // The menu user's table has an empty chair.
    bool bTableHasFreeChair = false;
    // The name of the menu user's sign; null for none.
    const char* pszSignName = nullptr;
    // The command history (the actions' sub-level).
    std::vector<std::string> History;
};

struct tagUserMenuEntry {
    DWORD dwFlags = 0;
    UINT uID = 0;       // 0 for separators and sub-level heads
    std::string strText;
    int nDepth = 0;
};

// Command ids of the menu and of the room.
constexpr UINT IDM_COPY_NAME = 1125, IDM_CHAT_TARGET = 1126, IDM_CLEAR_TARGET = 1127;
constexpr UINT IDM_LOCATE_IN_GRID = 1128, IDM_LOCATE_IN_LIST = 1129, IDM_INVITE = 1130, IDM_FIND_USER = 1131;
constexpr UINT IDM_FRIEND = 1132, IDM_DETEST = 1133, IDM_COPY_ID = 1134, IDM_LOOKON = 1135, IDM_WHISPER = 1136;
constexpr UINT IDM_JOIN = 1137, IDM_USER_RIGHT = 1174, IDM_SYSTEM_MESSAGE = 1175, IDM_ROOM_OPTION = 1176;
constexpr UINT IDM_WARNING = 1177, IDM_LOOKUP_IP = 1178, IDM_KICK = 1179, IDM_DISMISS = 1180;
constexpr UINT IDM_GLOBAL_MESSAGE = 1181;
constexpr UINT IDM_ACTION_FIRST = 33011;

std::vector<tagUserMenuEntry> BuildUserMenuEntries(const tagUserMenuContext& context);
// A right click on the user list opens the menu; in match rooms only for
// managers who may send system messages.
bool IsUserMenuOpenFromList(WORD serverType, DWORD managerRight);

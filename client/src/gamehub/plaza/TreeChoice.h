#pragma once
// What the plaza does with the game tree's clicks and menus, without the
// plaza: the choice of a left click, the right-click menu and its commands,
// and the room a double click or a quick join enters.

#include "LobbyShell.h"

#include <string>
#include <vector>

class CListItem;
class CListServer;

// Menu commands of the tree's right-click menu.
constexpr UINT IDM_TREE_DOWNLOAD = 32779;
constexpr UINT IDM_TREE_EXPAND = 32793;
constexpr UINT IDM_TREE_RULES = 32794;

enum class enTreeAction {
    None,
    // The portal browser shows strPage (an address on the portal), enabled
    // or not.
    Navigate,
    // strPage through the single-sign-on link, the browser enabled.
    NavigateSignedOn,
    // The mobile edition is there: start it.
    StartMobile,
    // It is not: download it.
    DownloadMobile,
};

struct tagTreeChoice {
    enTreeAction nAction = enTreeAction::None;
    std::string strPage;
    bool bEnableBrowser = false;
};

// A left click on an item (null for a node without one); mobileInstalled
// says whether the mobile edition's program is in its folder.
tagTreeChoice TreeLeftClickChoice(const CListItem* item, bool mobileInstalled);

struct tagTreeMenuItem {
    UINT nCommand;
    std::string strText;
};
// The right-click menu: for a kind with flag bit 0 "游戏规则" and "收缩列表"
// or "展开列表"; for a room "下载［%s］" with its game's name; else empty.
std::vector<tagTreeMenuItem> TreeMenuItems(const CListItem* item, bool expanded);
// The page of the rules command for a kind.
std::string GameRulePage(WORD kindId);

// The room a double click or quick join enters: the item itself when it is
// a room, else the first child's, descending, until a room is reached; null
// when there is none.
CListServer* FindFirstServerItem(CListItem* item);

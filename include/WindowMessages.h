#pragma once
// Every private window message of the client, in one place, with the window
// that receives it and what it means.
//
// Numbers that a module's callers or a protocol between modules rely on keep
// their fixed values (WM_USER + n). Numbers that are only ours lie in a range
// of their own per module, above WM_APP, so that no window can receive two
// meanings of one number. A module adds its messages here, never in its own
// headers.

#include "PlatformTypes.h"

#ifndef _WIN32
// Portable code names these numbers too; their values are the system's.
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;
#endif

// ---------------------------------------------------------------------------
// Fixed numbers.

// network: to a socket's hidden window, from the asynchronous select.
constexpr UINT WM_TCP_SOCKET_NOTIFY = WM_USER + 10;  // 0x40A; wParam socket, lParam event and error
constexpr UINT WM_UDP_SOCKET_NOTIFY = WM_USER + 11;  // 0x40B; wParam socket, lParam event and error

// logon: from a box's inner edit to the box that contains it.
constexpr UINT WM_EDIT_CHANGE = WM_USER + 102;     // the text changed
constexpr UINT WM_EDIT_SETFOCUS = WM_USER + 103;   // the edit got the focus
constexpr UINT WM_EDIT_ARROWKEY = WM_USER + 104;   // wParam VK_UP or VK_DOWN
constexpr UINT WM_EDIT_KILLFOCUS = WM_USER + 105;  // the edit lost the focus

// logon: from the combo box's pop-up list to the box that owns it.
constexpr UINT WM_LIST_CHOSEN = WM_USER + 100;  // wParam row or -1; lParam pointer, screen
constexpr UINT WM_LIST_DELETE = WM_USER + 101;  // wParam row whose delete button was clicked

// framekit: from the emoticon picker to its owner (a room view): a face was
// chosen; wParam and lParam the face index 0 to 59.
constexpr UINT WM_EXPRESSION_CHOSEN = WM_USER + 402;  // 1426

// framekit: from the user menu's panel to the menu's owner (a room view):
// a sign of the strip was clicked, wParam its index in the strip and lParam
// its tagSignInfo* (the strip sends the same to the panel first); one of
// the panel's three buttons was pressed, wParam 1, 2 or 3, lParam 0.
constexpr UINT WM_USERMENU_SIGN = WM_USER + 400;    // 1424
constexpr UINT WM_USERMENU_BUTTON = WM_USER + 401;  // 1425
// framekit: from a level of the user menu to the panel, its first level: an
// entry was chosen, wParam its id, lParam the entry (not to be read: the
// menu may have closed since).
constexpr UINT WM_USERMENU_CHOSEN = WM_USER + 100;  // 1124
// framekit: the user menu's panel to itself: it shows, load its pages.
constexpr UINT WM_SHOWMENU_LOAD = WM_USER + 10;     // 1034

// element: from a browser window's hosted page to the browser's parent (the
// login window's web dialogs).
constexpr UINT WM_PAGE_CLOSE = WM_USER + 100;  // the page asks to close
constexpr UINT WM_PAGE_LOGON = WM_USER + 101;  // wParam the browser's logon record
constexpr UINT WM_PAGE_EVENT = WM_USER + 102;  // 1126; the page asks for the operator's event page (the exit
                                               // window); wParam the browser's event record

// gamehub: to the main frame, from the room views, the skin colour window,
// the tray icon and the table rule dialog.
constexpr UINT WM_ROOM_VIEW_ACTIVE = WM_USER + 10;     // 1034; wParam the room view object: give it a tab
constexpr UINT WM_ROOM_VIEW_CLOSE = WM_USER + 11;      // 1035; wParam the room's IRoomViewItem: close it
constexpr UINT WM_UPDATE_KIND_ITEM = WM_USER + 100;    // 1124; wParam a kind id: redraw that kind's tree item
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 104;         // 1128; wParam the icon, lParam the mouse message
constexpr UINT WM_USER_RELATION = WM_USER + 150;       // 1174; wParam a user id, lParam the relation
constexpr UINT WM_BOSS_KEY_CHANGED = WM_USER + 300;    // 1324; register the boss key again
constexpr UINT WM_SHADING_CHANGED = WM_USER + 301;     // 1325; wParam a texture number, lParam 1 to repaint

// gamehub: to the skin colour window, from one of its sliders: the slider
// moved; wParam the slider (0 hue, 1 saturation, 2 lightness), lParam its
// position.
constexpr UINT WM_SKIN_SLIDER_MOVED = WM_USER + 100;  // 1124

// gamehub: to the plaza view, from the city popup.
constexpr UINT WM_CITY_DISPLAY_CHOSEN = WM_USER + 100;  // 1124; wParam 1 or 0: the user's place is shown

// setupkit and uninstall: from the worker thread (CResolving) to the
// installer's wizard or the uninstaller's progress window.
constexpr UINT WM_RESOLVE_OPEN = WM_USER + 500;      // 1524; the installer's payload is open
constexpr UINT WM_RESOLVE_PROGRESS = WM_USER + 501;  // 1525; wParam entries done, lParam entry count
constexpr UINT WM_RESOLVE_FINISH = WM_USER + 502;    // 1526; the worker's pass has ended

// skinui: posted to the thread that changed the skin's tint (SetSkinColorHSL,
// SetSkinColorRange), with no window; the lobby's application answers it by
// repainting its windows. wParam and lParam 0. The number (WM_APP + 0x64)
// lies in the network library's range below, which keeps it unused.
constexpr UINT WM_SKIN_COLOR_CHANGED = 32868;

// gamehub: to a room view, posted by the room itself once the user chose to
// reconnect (the answer to its lost-connection question).
constexpr UINT WM_ROOM_RECONNECT = WM_USER + 500;  // 1524

// gamehub: the start-up check's worker thread to its splash dialog.
constexpr UINT WM_SYNCHRO_FETCHED = WM_USER + 700;  // 1724; the version list is in the worker's buffer
constexpr UINT WM_SYNCHRO_FAILED = WM_USER + 701;   // 1725; no HTTP address answered
constexpr UINT WM_SYNCHRO_ATTEMPT = WM_USER + 702;  // 1726; lParam a tagSyncFailure the dialog takes over

// update: the download thread to the updater's window (the window finishes a
// pass by a call of its own, not by a WM_USER + 201 message).
constexpr UINT WM_LOOP_RESULT = WM_USER + 200;  // 1224; lParam the thread's tagLoopResult: one file tried

// ---------------------------------------------------------------------------
// Our own numbers: one range of 0x100 per module.

constexpr UINT WM_NETWORK_FIRST = WM_APP + 0x000;
constexpr UINT WM_LOGON_FIRST = WM_APP + 0x100;
constexpr UINT WM_FRAMEKIT_FIRST = WM_APP + 0x200;
constexpr UINT WM_ELEMENT_FIRST = WM_APP + 0x300;
constexpr UINT WM_FRAMEWORK_FIRST = WM_APP + 0x400;
constexpr UINT WM_SKINUI_FIRST = WM_APP + 0x500;
constexpr UINT WM_GAMEHUB_FIRST = WM_APP + 0x600;
constexpr UINT WM_TOOLS_FIRST = WM_APP + 0x700;

// logon: the login frame to itself.
constexpr UINT WM_LOGON_UNRESOLVED = WM_LOGON_FIRST + 0;  // the chosen line did not resolve
constexpr UINT WM_LOGON_NOTICES = WM_LOGON_FIRST + 1;     // show the dialogs queued by a socket event

// framekit: to the user menu's panel from one of its levels: close the
// whole menu (after the handler that decided it has returned). No parameters.
constexpr UINT WM_USERMENU_CLOSE = WM_FRAMEKIT_FIRST + 0;

// framework's tests: to a window that runs a modal dialog inside its handler.
constexpr UINT WM_FRAMEWORK_TEST_RUN_MODAL = WM_FRAMEWORK_FIRST + 0;

// gamehub: the main frame to itself: release a room view that left its slot,
// now that everything the room posted before has been handled; wParam the
// room's IRoomViewShell.
constexpr UINT WM_ROOM_VIEW_RELEASE = WM_GAMEHUB_FIRST + 0;

// gamehub: the start-up check's worker to its splash: the version list (or
// the UDP records) has been compared with the installed files. No parameters.
constexpr UINT WM_SYNCHRO_CHECKED = WM_GAMEHUB_FIRST + 1;

// update: the worker to the updater's window: the work on the downloaded
// files (checking them, installing them) has ended. No parameters.
constexpr UINT WM_UPDATE_WORK_DONE = WM_TOOLS_FIRST + 0;

// gamehub: a room view to itself, after the handler that asked has returned:
// show the next of its queued message boxes (and act on the answer while the
// room still exists); switch to the room a double click in its compact tree
// named (wParam kind id, lParam server id).
constexpr UINT WM_ROOM_SHOW_BOX = WM_GAMEHUB_FIRST + 2;
constexpr UINT WM_ROOM_TREE_SWITCH = WM_GAMEHUB_FIRST + 3;

// The stand-in game (tools/demogames) to its own window: the scenario's
// step after the room's data (stop answering, send malformed messages).
constexpr UINT WM_DEMO_GAME_SCENARIO = WM_TOOLS_FIRST + 1;

// gamehub: from the manager's message dialog to its room view: show the
// global message being written in the room's own chat views (nothing is
// sent); wParam 9, the global message's sub command.
constexpr UINT WM_ROOM_MESSAGE_PREVIEW = WM_USER + 403;  // 1427

// gamehub: the lobby's keeper of game processes to a room view: the game
// client the room asked for has been made, or has failed to be; wParam the
// start's ticket, whose outcome the room takes from the keeper.
constexpr UINT WM_ROOM_GAME_STARTED = WM_GAMEHUB_FIRST + 13;

// gamehub: a room view to itself: a chair was clicked in its grid or its
// game client asked for a seat (wParam table, lParam chair); taken up once
// the grid's or the channel's handler has returned, since the seat may ask
// for the table's password.
constexpr UINT WM_ROOM_CHAIR_CLICK = WM_GAMEHUB_FIRST + 12;

// gamehub: the match panel to its room view, and a room view to itself once
// its match game client closed after asking to enrol again: enrol (wParam
// 1002) or quit (1003) the match; lParam 1 when the match is for members only
// (the panel posts 0).
constexpr UINT WM_MATCH_ENROL = WM_USER + 700;  // 1724

// gamehub: a room view to itself, from its chat, once the notification that
// asked has returned: the first chat view's menu; the user menu of the user
// a link in that view names (the chat keeps the name).
constexpr UINT WM_ROOM_CHAT_MENU = WM_GAMEHUB_FIRST + 4;
constexpr UINT WM_ROOM_CHAT_LINK_MENU = WM_GAMEHUB_FIRST + 5;

#pragma once
// The seam between the main frame and its rooms, in both directions.
//
// What the frame calls on a room: IRoomViewShell (RoomViewShell.h) with its
// IRoomViewItem and IViewItem (IViewItem.h). The frame makes every room view
// through CreateRoomViewItem (RoomViewFactory.h), hidden, then calls
// InitRoomViewItem and ConnectServer; while the room is open GetRoomTitle,
// LayoutControls, SetLayoutOnce/GetLayoutOnce, UpdateUserRelation,
// ShowGameWindow, IsGameClientRunning, GetServerType and the two records; at
// its end CloseRoomView, and Release once the messages the room posted
// before have been handled (so a late request never reaches another room at
// the same address).
//
// What a room may call on the frame: IRoomFrame below, given to the room
// view when it is made and valid for the room's whole life (the frame closes
// every room before it goes). Besides it, a room asks the frame by posting to
// GetFrameWindow() (PostFrameMessage; CRoomFrameRequests in room/ writes
// them), never by sending: the frame may close the asking room while it
// handles a request. Numbers from WindowMessages.h:
//   WM_ROOM_VIEW_ACTIVE  1034  wParam the room view object   logon done: give it a tab, show it
//   WM_ROOM_VIEW_CLOSE   1035  wParam its IRoomViewItem*     close it (CloseRoomView, then Release)
//   WM_USER_RELATION     1174  wParam a user id, lParam the relation: every open room's UpdateUserRelation
//   WM_BOSS_KEY_CHANGED  1324  register the boss key again (the option changed)
// A request that names a room the frame no longer holds is ignored.
//
// Once a room has been closed (CloseRoomView), its release may come in any
// message loop that runs next, a message box's too. A room handler that runs
// a box or another loop takes what it needs before (this interface among
// it: the frame outlives every room) and, after the loop, touches the room
// only when the frame still holds it (IsRoomHeld, which a room asks through
// its CRoomHold).
//
// Room code includes the public headers of the lobby (this folder) and its
// own; never the frame's, the plaza's or the start-up's.

#include "LobbyShell.h"
#include "ShellGeometry.h"

#include <cstdint>

#ifndef _WIN32
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
#endif

// The status window's command to its owner (a room while it connects):
// cancel what the window shows progress for.
constexpr UINT IDM_TRANSIT_CANCEL = 32776;

class CListServer;
class IRoomLobby;
class IRoomServerList;
class IRoomViewShell;
struct IRoomViewItem;

class IRoomFrame {
public:
    // The frame's window: the parent of the rooms' windows, the one written
    // into a game client's shared block, the owner of boxes the frame owns.
    virtual HWND GetFrameWindow() = 0;
    // Posts one of the requests above to the frame; false when it was not
    // posted (the frame's window is gone).
    virtual bool PostFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // The open room (in a tab) of that list type and game; null when none.
    virtual IRoomViewShell* SearchRoomViewItem(WORD listTypeId, WORD kindId) = 0;
    // Shows an open room in its tab (or gives a room that just logged on
    // its tab); false for a room the frame does not hold.
    virtual bool ActiveRoomViewItem(IRoomViewShell* room) = 0;
    // Whether the frame still holds the room, in a tab or connecting (it
    // has not been closed). Only compares the address.
    virtual bool IsRoomHeld(const IRoomViewShell* room) = 0;
    // Enters a room of the global server list as the plaza's tree does: the
    // room view activated or connecting, null when refused. It may show
    // message boxes and close rooms, the calling one among them.
    virtual IRoomViewShell* EnterRoom(CListServer* server) = 0;
    // False when an open room other than skip is a bean or match room.
    virtual bool CheckOtherRoomTypes(IRoomViewItem* skip) = 0;

    // The shell's one status window: shown over owner with the text (its
    // cancel goes to owner as command IDM_TRANSIT_CANCEL), hidden when it is
    // owner's.
    virtual void ShowTransitStatus(HWND owner, const char* text) = 0;
    virtual void HideTransitStatus(HWND owner) = 0;
    virtual bool IsTransitStatusShown() = 0;

    // The global server list as a room changes it: the rooms' own server
    // items, the types they look up, the online counts they set.
    virtual IRoomServerList& GetServerList() = 0;
    // The global list is about to free a server item (a room server removed
    // it): every room bound to it, open or connecting, lets go of it first.
    virtual void ReleaseServerItem(const CListServer* server) = 0;
    // A balloon of the frame's tray icon (an invitation while the lobby is
    // hidden).
    virtual bool ShowTrayBalloon(const char* title, const char* text, UINT timeout) = 0;
    // The lobby's process-wide state as a room needs it (IRoomLobby.h).
    virtual IRoomLobby& GetLobby() = 0;

protected:
    ~IRoomFrame() = default;
};

#pragma once
// What the shell asks of a room view besides IRoomViewItem: the operations
// the main frame calls directly while it enters, shows, lays out and closes
// rooms. The rooms' CRoomViewItem derives from it; the tests' recording room
// view does too.
//
// Single inheritance from IRoomViewItem keeps that interface's slots first,
// so a room's IRoomViewItem pointer and its IRoomViewShell pointer are one
// address.

#include "IViewItem.h"

#include <cstddef>

class CListServer;

class IRoomViewShell : public IRoomViewItem {
public:
    static constexpr std::size_t kRoomTitleSize = 64;

    // Binds the room's components to the server it was entered from.
    virtual bool InitRoomViewItem(CListServer* server) = 0;
    // The global list frees this server item: a room bound to it goes on
    // from its copies of the records.
    virtual void ReleaseServerItem(const CListServer* server) = 0;
    virtual bool ConnectServer() = 0;
    // "<game>><room>" into at least kRoomTitleSize bytes; false without records.
    virtual bool GetRoomTitle(char* title, std::size_t size) = 0;
    virtual bool UpdateUserRelation(BYTE relation, DWORD userId) = 0;
    virtual void LayoutControls(int cx, int cy) = 0;
    // The game client's window shown or hidden with a show command.
    virtual bool ShowGameWindow(int showCommand) = 0;
    virtual bool IsGameClientRunning() = 0;
    virtual WORD GetServerType() = 0;
    // The first-layout mark: cleared, the room lays itself out as for the
    // first time on its next layout.
    virtual void SetLayoutOnce(bool done) = 0;
    virtual bool GetLayoutOnce() = 0;
};

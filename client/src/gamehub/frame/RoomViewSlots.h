#pragma once
// The main frame's open rooms: five slots filled from the first, the room
// still connecting, and which view is shown. The frame lays out, refreshes
// its tabs and hides the status window through its host interface; the
// rooms are reached through IRoomViewShell.
//
// Rooms post their requests (1034, 1035) and may be gone when one arrives:
// a pointer from a message is only compared with the rooms held here, never
// followed, and a room that is not held is left alone. A room that leaves is
// closed at once but released only when the release the host posts for it
// arrives, after everything the room posted before: until then its address
// cannot be given to a new room that a late request would then name.

#include "RoomViewShell.h"

#include <string>
#include <vector>

struct IRoomSlotsHost {
    // The plaza's view, shown when no room is.
    virtual IViewItem* GetPlazaViewItem() = 0;
    // The shown view changed: lay out the frame for its client size.
    virtual void RectifyFrame() = 0;
    virtual void UpdateTabButtons() = 0;
    // The status window goes: the frame's own (for the frame as owner), or
    // whoever owns it.
    virtual void HideConnectStatus(bool anyOwner) = 0;
    // The client size of a view's window.
    virtual SIZE GetViewSize(HWND window) = 0;
    // A room left: post the host itself the room's release, to be handed to
    // ReleaseRemovedRoom when it arrives.
    virtual void PostRoomRelease(IRoomViewShell* room) = 0;

protected:
    ~IRoomSlotsHost() = default;
};

class CRoomViewSlots {
public:
    static constexpr int kMaxRooms = 5;

    explicit CRoomViewSlots(IRoomSlotsHost& host) : m_Host(host) {}
    // Rooms still held or waiting are closed and released, without the host
    // (which is going too).
    ~CRoomViewSlots();
    CRoomViewSlots(const CRoomViewSlots&) = delete;
    CRoomViewSlots& operator=(const CRoomViewSlots&) = delete;

    // The room in a slot whose server record has both values; null when none
    // (a room without a server record matches nothing).
    IRoomViewShell* SearchRoomViewItem(WORD listTypeId, WORD kindId) const;
    // A held room (connecting or in a slot) gets the first empty slot, or
    // keeps its own, and is shown. False for anything else.
    bool ActiveRoomViewItem(const void* room);
    // A held room is closed and its release posted; the later rooms move
    // down one slot. False for anything else.
    bool RemoveRoomViewItem(const void* room);
    // Every room, the connecting one too.
    bool CloseAllRoomViewItems();
    // A closed room that no slot holds (one that failed while it was being
    // made): released after what it posted before, as a removed one.
    void ReleaseLater(IRoomViewShell* room);
    // The posted release of a room: true when the room was waiting for it.
    bool ReleaseRemovedRoom(const void* room);
    // Every room waiting for its release, now (the host's window goes, and
    // the posted releases with it).
    void ReleaseRemovedRooms();
    // The shown view becomes the plaza's.
    void ActivatePlazaView();

    // The room entered and connecting; it is in no slot until it is shown.
    void SetRoomViewItemCreate(IRoomViewShell* room) { m_pRoomViewItemCreate = room; }
    IRoomViewShell* GetRoomViewItemCreate() const { return m_pRoomViewItemCreate; }

    // The held room a message names, or null.
    IRoomViewShell* FindHeldRoom(const void* room) const;
    IRoomViewShell* GetRoom(int slot) const;
    int GetRoomCount() const;
    int FindSlot(const IRoomViewShell* room) const;
    IViewItem* GetActiveViewItem() const { return m_pActiveViewItem; }
    void SetActiveViewItem(IViewItem* view) { m_pActiveViewItem = view; }

    // The tab's text of a slot: the room's game name, empty without a room
    // or a kind record.
    std::string GetTabText(int slot) const;
    // Every room, the connecting one too, lets go of a server item.
    void ReleaseServerItem(const CListServer* server) const;
    // Every open room's UpdateUserRelation.
    void UpdateUserRelation(BYTE relation, DWORD userId) const;
    // False when another room in a slot is a bean or match room.
    bool CheckOtherRoomTypes(const IRoomViewItem* skip) const;

private:
    IRoomSlotsHost& m_Host;
    IViewItem* m_pActiveViewItem = nullptr;
    IRoomViewShell* m_pRoomViewItemCreate = nullptr;
    IRoomViewShell* m_pRoomViewItem[kMaxRooms] = {};
    // Closed, out of the slots, released when their posted release arrives.
    std::vector<IRoomViewShell*> m_RemovedRooms;
};

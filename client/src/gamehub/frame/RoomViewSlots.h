#pragma once
// The main frame's open rooms: five slots filled from the first, the room
// still connecting, and which view is shown. The frame lays out, refreshes
// its tabs and hides the status window through its host interface; the
// rooms are reached through IRoomViewShell.
//
// Rooms post their requests (1034, 1035) and may be gone when one arrives:
// a pointer from a message is only compared with the rooms held here, never
// followed, and a room that is not held is left alone.

#include "RoomViewShell.h"

#include <string>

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

protected:
    ~IRoomSlotsHost() = default;
};

class CRoomViewSlots {
public:
    static constexpr int kMaxRooms = 5;

    explicit CRoomViewSlots(IRoomSlotsHost& host) : m_Host(host) {}
    CRoomViewSlots(const CRoomViewSlots&) = delete;
    CRoomViewSlots& operator=(const CRoomViewSlots&) = delete;

    // The room in a slot whose server record has both values; null when none
    // (a room without a server record matches nothing).
    IRoomViewShell* SearchRoomViewItem(WORD listTypeId, WORD kindId) const;
    // A held room (connecting or in a slot) gets the first empty slot, or
    // keeps its own, and is shown. False for anything else.
    bool ActiveRoomViewItem(const void* room);
    // A held room is closed and released; the later rooms move down one
    // slot. False for anything else.
    bool RemoveRoomViewItem(const void* room);
    // Every room, the connecting one too.
    bool CloseAllRoomViewItems();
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
};

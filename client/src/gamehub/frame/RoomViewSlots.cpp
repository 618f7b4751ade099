/*
 * Keeps the frame's open rooms in five slots packed from slot 0, one connecting room outside the
 * slots, and the shown view. A connecting room gets a slot through ActiveRoomViewItem.
 * RemoveRoomViewItem closes a room, shifts the later slots down and queues the room in
 * m_RemovedRooms behind a posted release, and ReleaseRemovedRoom releases it when that message
 * comes back. Pointers from messages pass through FindHeldRoom, which only compares addresses.
 * Because the slots have no gaps, loops may stop at the first empty one.
 */
#include "RoomViewSlots.h"

#include "RoomProtocol.h"

#include <algorithm>
#include <utility>

namespace {

// A room's end does not stop the others'.
void ReleaseRoom(IRoomViewShell* room)
{
    try {
        room->Release();
    } catch (...) {
    }
}

}  // namespace

CRoomViewSlots::~CRoomViewSlots()
{
    // The destructor calls no host method: each room is closed and released directly, and its slot
    // is cleared before the release, so the array never names a released room.
    for (IRoomViewShell*& room : m_pRoomViewItem) {
        if (room == nullptr) continue;
        room->CloseRoomView();
        ReleaseRoom(std::exchange(room, nullptr));
    }
    // The connecting room is in no slot, so it is handled apart, taken out of its field before it
    // is released.
    if (IRoomViewShell* room = std::exchange(m_pRoomViewItemCreate, nullptr)) {
        room->CloseRoomView();
        ReleaseRoom(room);
    }
    ReleaseRemovedRooms();
}

IRoomViewShell* CRoomViewSlots::SearchRoomViewItem(WORD listTypeId, WORD kindId) const
{
    for (IRoomViewShell* room : m_pRoomViewItem) {
        // Slots fill from 0 with no gaps, because removal shifts them down, so the first empty
        // slot ends the search.
        if (room == nullptr) break;
        const tagGameServerItem* record = room->GetServerRecord();
        if (record != nullptr && record->wListTypeID == listTypeId && record->wKindID == kindId) return room;
    }
    return nullptr;
}

namespace {

// A message names a room by its IRoomViewItem (1035) or by the room view
// object itself (1034), whose address is the whole object's. Only the held
// room is looked into; the pointer may name a room that is gone.
bool Names(IRoomViewShell* held, const void* room)
{
    return held != nullptr && (static_cast<const void*>(held) == room || dynamic_cast<const void*>(held) == room);
}

}  // namespace

IRoomViewShell* CRoomViewSlots::FindHeldRoom(const void* room) const
{
    if (room == nullptr) return nullptr;
    if (Names(m_pRoomViewItemCreate, room)) return m_pRoomViewItemCreate;
    for (IRoomViewShell* held : m_pRoomViewItem)
        if (Names(held, room)) return held;
    return nullptr;
}

int CRoomViewSlots::FindSlot(const IRoomViewShell* room) const
{
    for (int i = 0; i < kMaxRooms; ++i)
        if (room != nullptr && m_pRoomViewItem[i] == room) return i;
    return -1;
}

IRoomViewShell* CRoomViewSlots::GetRoom(int slot) const
{
    return slot >= 0 && slot < kMaxRooms ? m_pRoomViewItem[slot] : nullptr;
}

int CRoomViewSlots::GetRoomCount() const
{
    int count = 0;
    while (count < kMaxRooms && m_pRoomViewItem[count] != nullptr) ++count;
    return count;
}

bool CRoomViewSlots::ActiveRoomViewItem(const void* pointer)
{
    IRoomViewShell* room = FindHeldRoom(pointer);
    if (room == nullptr) return false;
    int slot = 0;
    // Walks from slot 0 and stops at the room's own slot or at the first empty one, which it
    // fills. Each room passed on the way gets SetLayoutOnce(false). With [A,B,null,null,null] and
    // C connecting, A and B are passed and C lands in slot 2.
    for (; slot < kMaxRooms; ++slot) {
        if (m_pRoomViewItem[slot] == nullptr) {
            m_pRoomViewItem[slot] = room;
            break;
        }
        if (m_pRoomViewItem[slot] == room) break;
        m_pRoomViewItem[slot]->SetLayoutOnce(false);
    }
    // Five rooms and this one connecting: nowhere to show it (the entry
    // refuses a sixth room, so this does not happen in order).
    if (slot == kMaxRooms) return false;
    if (room == m_pRoomViewItemCreate) m_pRoomViewItemCreate = nullptr;
    // Only when no room is left connecting is the frame's own status window hidden. Activating a
    // slotted room while another connects leaves the status showing.
    if (m_pRoomViewItemCreate == nullptr) m_Host.HideConnectStatus(false);
    // The frame's layout and tabs change only when the shown view changes; the room's controls are
    // laid out every time.
    if (m_pActiveViewItem != room) {
        m_pActiveViewItem = room;
        m_Host.RectifyFrame();
        m_Host.UpdateTabButtons();
    }
    SIZE size = m_Host.GetViewSize(room->GetWindowHandle());
    room->LayoutControls(size.cx, size.cy);
    return true;
}

void CRoomViewSlots::ActivatePlazaView()
{
    m_pActiveViewItem = m_Host.GetPlazaViewItem();
    m_Host.RectifyFrame();
    m_Host.UpdateTabButtons();
}

bool CRoomViewSlots::RemoveRoomViewItem(const void* pointer)
{
    IRoomViewShell* room = FindHeldRoom(pointer);
    if (room == nullptr) return false;
    // slot is -1 for the connecting room, which then shifts nothing. Example: [A,B,C] with B shown
    // gives slot 1, so A is shown and C moves down, leaving [A,C,null,null,null].
    int slot = FindSlot(room);
    if (m_pActiveViewItem == room) {
        if (slot > 0) ActiveRoomViewItem(m_pRoomViewItem[slot - 1]);
        else ActivatePlazaView();
    }
    if (slot >= 0) {
        for (int i = slot; i + 1 < kMaxRooms; ++i) m_pRoomViewItem[i] = m_pRoomViewItem[i + 1];
        m_pRoomViewItem[kMaxRooms - 1] = nullptr;
    }
    m_Host.UpdateTabButtons();
    // Forgotten before it goes, so nothing here can reach it again.
    if (room == m_pRoomViewItemCreate) m_pRoomViewItemCreate = nullptr;
    room->CloseRoomView();
    // The room stays in m_RemovedRooms until ReleaseRemovedRoom, or ReleaseRemovedRooms, releases
    // it.
    ReleaseLater(room);
    return true;
}

void CRoomViewSlots::ReleaseLater(IRoomViewShell* room)
{
    if (room == nullptr) return;
    m_RemovedRooms.push_back(room);
    m_Host.PostRoomRelease(room);
}

bool CRoomViewSlots::ReleaseRemovedRoom(const void* pointer)
{
    // Only an address queued here is released. A second release for the same room, or a pointer
    // that was never queued, finds nothing and gives false.
    auto found = std::find(m_RemovedRooms.begin(), m_RemovedRooms.end(), pointer);
    if (found == m_RemovedRooms.end()) return false;
    IRoomViewShell* room = *found;
    m_RemovedRooms.erase(found);
    ReleaseRoom(room);
    return true;
}

void CRoomViewSlots::ReleaseRemovedRooms()
{
    // Taken first: a room's release may lead back here.
    std::vector<IRoomViewShell*> rooms;
    rooms.swap(m_RemovedRooms);
    for (IRoomViewShell* room : rooms) ReleaseRoom(room);
}

bool CRoomViewSlots::CloseAllRoomViewItems()
{
    // Each removal shifts the rest down, so slot 0 is removed again and again; kMaxRooms bounds
    // the loop at five removals.
    for (int i = 0; i < kMaxRooms && m_pRoomViewItem[0] != nullptr; ++i) RemoveRoomViewItem(m_pRoomViewItem[0]);
    if (m_pRoomViewItemCreate != nullptr) {
        // true hides the status window whoever owns it, because the connecting room that showed it
        // is going.
        m_Host.HideConnectStatus(true);
        RemoveRoomViewItem(m_pRoomViewItemCreate);
    }
    m_pRoomViewItemCreate = nullptr;
    m_Host.UpdateTabButtons();
    return true;
}

std::string CRoomViewSlots::GetTabText(int slot) const
{
    IRoomViewShell* room = GetRoom(slot);
    const tagGameKindItem* kind = room != nullptr ? room->GetKindRecord() : nullptr;
    return kind != nullptr ? std::string(FieldText(kind->szKindName)) : std::string();
}

void CRoomViewSlots::ReleaseServerItem(const CListServer* server) const
{
    if (m_pRoomViewItemCreate != nullptr) m_pRoomViewItemCreate->ReleaseServerItem(server);
    for (IRoomViewShell* room : m_pRoomViewItem)
        if (room != nullptr) room->ReleaseServerItem(server);
}

void CRoomViewSlots::UpdateUserRelation(BYTE relation, DWORD userId) const
{
    for (IRoomViewShell* room : m_pRoomViewItem)
        if (room != nullptr) room->UpdateUserRelation(relation, userId);
}

bool CRoomViewSlots::CheckOtherRoomTypes(const IRoomViewItem* skip) const
{
    for (IRoomViewShell* room : m_pRoomViewItem) {
        if (room == nullptr || room == skip) continue;
        // Only slotted rooms are checked, not the connecting one; with no other room the answer is
        // true.
        if ((room->GetServerType() & (kServerTypeBeanRoom | kServerTypeMatchRoom)) != 0) return false;
    }
    return true;
}

/*
 * Keeps a room's kinds and rooms as owned items in arrays, which fix list order, with hash indexes
 * for look-up and a per-kind sum of the rooms' online counts. Inserting a record that is already
 * present overwrites the stored one; otherwise a new item is made, indexed, counted and handed to
 * the sink. Every change to a room's count goes through Recount while the room still has its
 * parent and the old count is still readable. Removal runs sink, sum, parent, index, array and
 * then delete, in that order.
 */
#include "TinyListServer.h"

#include "ListKind.h"
#include "ListServer.h"

#include <algorithm>
#include <cstring>
#include <new>

CTinyListServer::~CTinyListServer()
{
    // The destructor deletes without notifying the sink, because DeleteAll(false) skips it.
    DeleteAll(false);
}

bool CTinyListServer::InsertKindItems(const tagGameKindItem* records, int count)
{
    // With null records, the call succeeds only if there was nothing to insert.
    if (records == nullptr) return count <= 0;
    for (int i = 0; i < count; ++i) {
        const tagGameKindItem& record = records[i];
        if (CListKind* kind = SearchKindItem(record.wKindID)) {
            tagGameKindItem* stored = kind->GetItemRecord();
            std::memset(stored, 0, sizeof(*stored));
            std::memcpy(stored, &record, sizeof(record));
            Redraw(kind);
            continue;
        }
        // Past the cap, new kinds are skipped, but updates to kinds already present still apply.
        if (m_KindItems.GetCount() >= kMaxTinyKinds) continue;
        CListKind* kind = new (std::nothrow) CListKind(nullptr, record);
        // A failure returns at once; the kinds already inserted from this batch stay.
        if (kind == nullptr) return false;
        try {
            m_KindItems.Add(kind);
        } catch (...) {
            delete kind;
            return false;
        }
        m_KindIndex.emplace(record.wKindID, kind);
        if (m_pIServerListSink != nullptr) m_pIServerListSink->InsertListItem(kind, false);
    }
    return true;
}

bool CTinyListServer::InsertServerItems(const tagGameServerItem* records, int count)
{
    if (records == nullptr) return count <= 0;
    for (int i = 0; i < count; ++i) {
        const tagGameServerItem& record = records[i];
        CListKind* kind = SearchKindItem(record.wListKindID);
        // A room whose list kind is not in the list is dropped.
        if (kind == nullptr) continue;
        // Only a room with the same ids under this same kind counts as present; under another kind
        // it becomes a separate item.
        if (CListServer* room = FindUnderKind(kind, record.wKindID, record.wServerID)) {
            tagGameServerItem* stored = room->GetItemRecord();
            // The sum is adjusted before the copy, because the copy overwrites the old count.
            Recount(room, stored->dwOnLineCount, record.dwOnLineCount);
            std::memset(stored, 0, sizeof(*stored));
            std::memcpy(stored, &record, sizeof(record));
            RedrawRoom(room);
            continue;
        }
        if (m_ServerItems.GetCount() >= kMaxTinyRooms) continue;
        CListServer* room = nullptr;
        try {
            room = new CListServer(kind, record);
            m_ServerItems.Add(room);
        } catch (...) {
            // If Add throws, the room is taken off its kind before it is deleted.
            if (room != nullptr) {
                kind->RemoveChildItem(room);
                delete room;
            }
            return false;
        }
        // Rooms are appended, so each bucket keeps list order and its front is the earliest room.
        m_ServerIndex[PairKey(record.wKindID, record.wServerID)].push_back(room);
        // A new room adds its whole count: a kind summing 10 that gets a room of 5 now sums 15.
        Recount(room, 0, record.dwOnLineCount);
        if (m_pIServerListSink != nullptr) m_pIServerListSink->InsertListItem(room, false);
    }
    return true;
}

bool CTinyListServer::DeleteServerItem(WORD kindId, WORD serverId)
{
    CListServer* room = SearchServerItem(kindId, serverId);
    if (room == nullptr) return true;
    if (m_pIServerListSink != nullptr) {
        // A room whose node the tree has not made yet needs no redraw.
        ITreeWindow* tree = room->GetTreeItem() != nullptr ? m_pIServerListSink->GetTreeWindow() : nullptr;
        if (tree != nullptr) tree->SetRedraw(false);
        m_pIServerListSink->DeleteListItem(room);
        if (tree != nullptr) tree->SetRedraw(true);
    }
    // The count is subtracted before unlinking, since Recount finds the kind through the room's
    // parent.
    Recount(room, room->GetItemRecord()->dwOnLineCount, 0);
    if (CListItem* parent = room->GetParentItem()) parent->RemoveChildItem(room);
    auto& same = m_ServerIndex[PairKey(kindId, serverId)];
    same.erase(std::remove(same.begin(), same.end(), room), same.end());
    // An emptied bucket is erased, so a later look-up finds no entry.
    if (same.empty()) m_ServerIndex.erase(PairKey(kindId, serverId));
    // From the end: the rooms a room server adds and removes again are last.
    for (int i = m_ServerItems.GetCount() - 1; i >= 0; --i) {
        if (m_ServerItems[i] != room) continue;
        m_ServerItems.RemoveAt(i);
        // Only the first match from the end is removed.
        break;
    }
    try {
        delete room;
    } catch (...) {
    }
    return true;
}

CListKind* CTinyListServer::SearchKindItem(WORD kindId) const
{
    auto found = m_KindIndex.find(kindId);
    return found != m_KindIndex.end() ? found->second : nullptr;
}

CListServer* CTinyListServer::SearchServerItem(WORD kindId, WORD serverId) const
{
    auto found = m_ServerIndex.find(PairKey(kindId, serverId));
    return found != m_ServerIndex.end() && !found->second.empty() ? found->second.front() : nullptr;
}

CListServer* CTinyListServer::FindUnderKind(const CListKind* kind, WORD kindId, WORD serverId) const
{
    auto found = m_ServerIndex.find(PairKey(kindId, serverId));
    if (found == m_ServerIndex.end()) return nullptr;
    for (CListServer* room : found->second)
        if (room->GetKindItem() == kind) return room;
    return nullptr;
}

CListKind* CTinyListServer::GetKindItemAt(int index) const
{
    // Out of range gives null; CompactExpandKinds walks until this null.
    return index >= 0 && index < m_KindItems.GetCount() ? m_KindItems[index] : nullptr;
}

CListServer* CTinyListServer::GetServerItemAt(int index) const
{
    return index >= 0 && index < m_ServerItems.GetCount() ? m_ServerItems[index] : nullptr;
}

bool CTinyListServer::UpdateKindOnline(WORD kindId)
{
    CListKind* kind = SearchKindItem(kindId);
    if (kind == nullptr) return false;
    auto sum = m_KindSums.find(kind);
    // A kind with no counted rooms gets 0.
    kind->GetItemRecord()->dwOnLineCount = sum != m_KindSums.end() ? sum->second : 0;
    Redraw(kind);
    return true;
}

bool CTinyListServer::SetServerOnline(WORD kindId, WORD serverId, DWORD count)
{
    CListServer* room = SearchServerItem(kindId, serverId);
    // Unlike UpdateKindOnline, an unknown room still returns true.
    if (room == nullptr) return true;
    Recount(room, room->GetItemRecord()->dwOnLineCount, count);
    room->GetItemRecord()->dwOnLineCount = count;
    RedrawRoom(room);
    return true;
}

bool CTinyListServer::UpdateServerOnlines(const tagServerOnlineItem* items, int count)
{
    if (items == nullptr) return count <= 0;
    // Each item goes through SetServerOnline, so unknown rooms are skipped and each known room's
    // kind is recomputed.
    for (int i = 0; i < count; ++i) SetServerOnline(items[i].wKindID, items[i].wServerID, items[i].dwOnLineCount);
    return true;
}

bool CTinyListServer::ExpandListItem(CListItem* item)
{
    // Without a sink there is nothing to expand, and the call reports success.
    if (m_pIServerListSink == nullptr) return true;
    return m_pIServerListSink->ExpandListItem(item, true);
}

void CTinyListServer::ClearAllItems()
{
    ITreeWindow* tree = m_pIServerListSink != nullptr ? m_pIServerListSink->GetTreeWindow() : nullptr;
    if (tree != nullptr) tree->SetRedraw(false);
    DeleteAll(true);
    if (tree != nullptr) tree->SetRedraw(true);
}

void CTinyListServer::Redraw(CListItem* item)
{
    if (m_pIServerListSink != nullptr) m_pIServerListSink->UpdateListItem(item);
}

void CTinyListServer::Recount(CListServer* room, DWORD before, DWORD after)
{
    const auto* kind = static_cast<const CListKind*>(room->GetParentItem());
    if (kind == nullptr) return;
    // A kind seen for the first time starts at 0. Example: a sum of 18 with a room going from 5 to
    // 8 becomes 18 - 5 + 8 = 21; DWORD wrap in between cancels out.
    DWORD& sum = m_KindSums[kind];
    sum = sum - before + after;
}

void CTinyListServer::RedrawRoom(CListServer* room)
{
    auto* kind = static_cast<CListKind*>(room->GetParentItem());
    // Only a parent of the kind genre has its count refreshed.
    if (kind != nullptr && kind->GetItemGenre() == ItemGenre_Kind) {
        auto sum = m_KindSums.find(kind);
        kind->GetItemRecord()->dwOnLineCount = sum != m_KindSums.end() ? sum->second : 0;
    }
    Redraw(room);
}

void CTinyListServer::DeleteAll(bool notify)
{
    // Every item is still whole while the sink deletes the nodes.
    if (notify && m_pIServerListSink != nullptr) {
        // Rooms go before kinds while every item is still whole.
        for (int i = 0; i < m_ServerItems.GetCount(); ++i) m_pIServerListSink->DeleteListItem(m_ServerItems[i]);
        for (int i = 0; i < m_KindItems.GetCount(); ++i) m_pIServerListSink->DeleteListItem(m_KindItems[i]);
    }
    auto deleteEach = [](auto& items) {
        for (int i = 0; i < items.GetCount(); ++i) {
            try {
                delete items[i];
            } catch (...) {
            }
            // The slot is nulled before RemoveAll, so no deleted pointer stays in the array.
            items[i] = nullptr;
        }
        items.RemoveAll();
    };
    deleteEach(m_ServerItems);
    deleteEach(m_KindItems);
    m_KindIndex.clear();
    m_ServerIndex.clear();
    // Indexes and sums are cleared after the items, leaving the list empty and consistent.
    m_KindSums.clear();
}

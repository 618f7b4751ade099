/*
 * Builds and owns the game list: a hall item at the root, type items under it, kinds under types
 * and rooms under kinds, each also kept in a flat array. Kinds and rooms are indexed by a pair of
 * ids, and indexing a room adds its online count to its kind. The sink, when set, is told of new,
 * changed and removed items and supplies the tree window. Rooms that a caller holds are not freed
 * on removal; they are retired until their last hold is let go.
 */
#include "ServerListManager.h"

#include "BoundedText.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListServer.h"
#include "ListType.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr const char* kEmptyKindText = "此游戏暂时未开放";
constexpr int kEmptyKindImage = 13;

// Runs change with the tree's redraw off, and switches it on again however
// the change ends.
template <class Change>
void WithRedrawOff(ITreeWindow* tree, Change&& change)
{
    // Without a tree the change simply runs.
    if (tree == nullptr) {
        change();
        return;
    }
    tree->SetRedraw(false);
    try {
        change();
    } catch (...) {
        tree->SetRedraw(true);
        throw;
    }
    tree->SetRedraw(true);
}

}  // namespace

CServerListManager::CServerListManager() = default;

CServerListManager::~CServerListManager()
{
    // The sink is not told during destruction. Rooms still held are moved to m_RetiredItems here
    // and freed just below.
    ClearAllItems(false);
    // No hold outlives the list.
    for (int i = 0; i < m_RetiredItems.GetCount(); ++i) delete m_RetiredItems[i];
    m_RetiredItems.RemoveAll();
}

bool CServerListManager::SetListSink(IServerListSink* sink)
{
    m_pIServerListSink = sink;
    // Each call adds one more hall item with a zeroed record and announces it to the new sink.
    tagGameInsideItem hall{};
    return InsertInsideItems(&hall, 1);
}

template <class Item, class Build, class Index, class Unindex>
bool CServerListManager::InsertEach(int count, CArrayTemplate<Item*>& items, bool notify, Build&& build, Index&& index,
                                    Unindex&& unindex)
{
    // Builds count items one at a time. build may return nullptr to skip a record. index adds the
    // item to the lookup tables before it is stored, and unindex undoes that if storing throws.
    // The local is cleared once the array owns the item, so the handler frees only an item not yet
    // stored. A sink that throws after storing leaves that item in place, and the later records
    // are not added.
    Item* item = nullptr;
    try {
        for (int i = 0; i < count; ++i) {
            item = build(i);
            if (item == nullptr) continue;
            index(item);
            try {
                items.Add(item);
            } catch (...) {
                unindex(item);
                throw;
            }
            Item* stored = item;
            item = nullptr;
            if (notify && m_pIServerListSink != nullptr) m_pIServerListSink->InsertListItem(stored, false);
        }
    } catch (...) {
        // Only the item being built goes; the ones stored stay.
        if (item != nullptr) {
            // The constructor has already made the item a child of its parent, so it is unlinked
            // before it is deleted.
            if (CListItem* parent = item->GetParentItem()) parent->RemoveChildItem(item);
            delete item;
        }
        return false;
    }
    return true;
}

bool CServerListManager::InsertTypeItems(const tagGameTypeItem* records, int count)
{
    CListInside* hall = GetInsideItemAt(0);
    if (hall == nullptr) return false;
    auto build = [&](int i) -> CListType* {
        // A type id that already exists is skipped, and so is a repeat of the same id within one
        // call.
        if (hall->SearchTypeItem(records[i].wTypeID) != nullptr) return nullptr;
        return new CListType(hall, records[i]);
    };
    // Types get no node.
    return InsertEach(count, m_TypeItems, false, build, [](CListType*) {}, [](CListType*) {});
}

bool CServerListManager::InsertKindItems(const tagGameKindItem* records, int count)
{
    auto build = [&](int i) -> CListKind* {
        const tagGameKindItem& record = records[i];
        CListType* type = SearchTypeItem(record.wTypeID);
        // A kind needs its type to be inserted first. A record with an unknown type, or one that
        // duplicates a kind, is skipped.
        if (type == nullptr || type->SearchKindItem(record.wKindID, record.wTypeID) != nullptr) return nullptr;
        return new CListKind(type, record);
    };
    auto key = [](CListKind* kind) { return PairKey(kind->GetItemRecord()->wKindID, kind->GetItemRecord()->wTypeID); };
    // try_emplace keeps the first kind for a key.
    auto index = [&](CListKind* kind) { m_KindIndex.try_emplace(key(kind), kind); };
    auto unindex = [&](CListKind* kind) {
        auto found = m_KindIndex.find(key(kind));
        // The entry is erased only if it points at this kind, so an earlier kind with the same key
        // keeps its entry.
        if (found != m_KindIndex.end() && found->second == kind) m_KindIndex.erase(found);
    };
    return InsertEach(count, m_KindItems, true, build, index, unindex);
}

bool CServerListManager::InsertServerItems(const tagGameServerItem* records, int count)
{
    return InsertServers(records, count, false);
}

bool CServerListManager::InsertServers(const tagGameServerItem* records, int count, bool merged)
{
    // The list arrives kind by kind: the kind found for one record serves
    // the next ones while they name the same one. It is named by the list
    // ids the room is listed under, not by the room's own kind id.
    DWORD listedUnder = 0;
    CListKind* kind = nullptr;
    auto build = [&](int i) -> CListServer* {
        const tagGameServerItem& record = records[i];
        DWORD key = PairKey(record.wListKindID, record.wListTypeID);
        // i == 0 forces a lookup for the first record, because the starting value 0 of listedUnder
        // could equal a real key.
        if (i == 0 || key != listedUnder) kind = SearchKindItem(record.wListKindID, record.wListTypeID);
        listedUnder = key;
        // A room is skipped when its kind is not listed, or when that kind already has a room with
        // these ids. The same ids under another kind are allowed, which is why the index can hold
        // several rooms for one key.
        if (kind == nullptr || FindServerUnder(kind, record.wKindID, record.wServerID) != nullptr) return nullptr;
        auto* room = new CListServer(kind, record);
        // Merged rooms stay counted in m_nMergedRooms until FreeServer.
        room->m_bMerged = merged;
        return room;
    };
    auto index = [&](CListServer* room) {
        IndexServer(room);
        if (merged) ++m_nMergedRooms;
    };
    auto unindex = [&](CListServer* room) {
        UnindexServer(room);
        if (merged) --m_nMergedRooms;
    };
    return InsertEach(count, m_ServerItems, true, build, index, unindex);
}

bool CServerListManager::MergeServerItems(const tagGameServerItem* records, int count)
{
    // Inserts one record at a time, so one failure does not stop the rest. Known ids and records
    // beyond kMaxMergedRooms are passed over. Each record refused for the limit, or failing to
    // insert, makes the result false.
    bool all = true;
    for (int i = 0; i < count; ++i) {
        const tagGameServerItem& record = records[i];
        if (SearchServerItem(record.wKindID, record.wServerID) != nullptr) continue;
        if (m_nMergedRooms >= kMaxMergedRooms) {
            all = false;
            continue;
        }
        all = InsertServers(&record, 1, true) && all;
    }
    return all;
}

bool CServerListManager::InsertInsideItems(const tagGameInsideItem* records, int count)
{
    // Halls have no parent and no index, and each record gives a new item with no duplicate check.
    auto build = [&](int i) { return new CListInside(records[i]); };
    return InsertEach(count, m_InsideItems, true, build, [](CListInside*) {}, [](CListInside*) {});
}

CListType* CServerListManager::SearchTypeItem(WORD typeId) const
{
    for (int i = 0; i < m_TypeItems.GetCount(); ++i)
        if (m_TypeItems[i]->GetItemRecord()->wTypeID == typeId) return m_TypeItems[i];
    return nullptr;
}

CListKind* CServerListManager::SearchKindItem(WORD kindId, WORD typeId) const
{
    // Lookup is through m_KindIndex, which holds the first kind inserted for each pair of ids.
    auto found = m_KindIndex.find(PairKey(kindId, typeId));
    return found != m_KindIndex.end() ? found->second : nullptr;
}

CListServer* CServerListManager::SearchServerItem(WORD kindId, WORD serverId) const
{
    auto found = m_ServerIndex.find(PairKey(kindId, serverId));
    // Only the first room indexed under the key is found here; the others in More are reached
    // through FindServerUnder.
    return found != m_ServerIndex.end() ? found->second.pFirst : nullptr;
}

// What the deep search of the kind's children finds: rooms are the only
// children of a kind and have none of their own.
CListServer* CServerListManager::FindServerUnder(const CListKind* kind, WORD kindId, WORD serverId) const
{
    auto found = m_ServerIndex.find(PairKey(kindId, serverId));
    if (found == m_ServerIndex.end()) return nullptr;
    // pFirst is checked before More, and More is searched in insertion order.
    if (found->second.pFirst->GetKindItem() == kind) return found->second.pFirst;
    for (CListServer* server : found->second.More)
        if (server->GetKindItem() == kind) return server;
    return nullptr;
}

void CServerListManager::IndexServer(CListServer* item)
{
    const tagGameServerItem* record = item->GetItemRecord();
    // operator[] creates an empty entry the first time a key is seen.
    tagRoomsOfKey& rooms = m_ServerIndex[PairKey(record->wKindID, record->wServerID)];
    if (rooms.pFirst == nullptr)
        rooms.pFirst = item;
    else
        rooms.More.push_back(item);
    // The kind's sum goes from 0 to the room's count, as if the room had just come online.
    if (CListKind* kind = item->GetKindItem()) kind->ChangeRoomOnline(0, record->dwOnLineCount);
}

void CServerListManager::UnindexServer(CListServer* item)
{
    const tagGameServerItem* record = item->GetItemRecord();
    auto found = m_ServerIndex.find(PairKey(record->wKindID, record->wServerID));
    if (found == m_ServerIndex.end()) return;
    // The room's count leaves the kind's sum before the room leaves the index.
    if (CListKind* kind = item->GetKindItem()) kind->ChangeRoomOnline(record->dwOnLineCount, 0);
    tagRoomsOfKey& rooms = found->second;
    if (rooms.pFirst == item) {
        if (rooms.More.empty()) {
            m_ServerIndex.erase(found);
            return;
        }
        // The oldest of the other rooms moves up, so SearchServerItem then finds it.
        rooms.pFirst = rooms.More.front();
        rooms.More.erase(rooms.More.begin());
        return;
    }
    rooms.More.erase(std::remove(rooms.More.begin(), rooms.More.end(), item), rooms.More.end());
}

CListType* CServerListManager::GetTypeItemAt(int index) const
{
    return index >= 0 && index < m_TypeItems.GetCount() ? m_TypeItems[index] : nullptr;
}

CListKind* CServerListManager::GetKindItemAt(int index) const
{
    return index >= 0 && index < m_KindItems.GetCount() ? m_KindItems[index] : nullptr;
}

CListServer* CServerListManager::GetServerItemAt(int index) const
{
    return index >= 0 && index < m_ServerItems.GetCount() ? m_ServerItems[index] : nullptr;
}

CListInside* CServerListManager::GetInsideItemAt(int index) const
{
    return index >= 0 && index < m_InsideItems.GetCount() ? m_InsideItems[index] : nullptr;
}

bool CServerListManager::DeleteServerItem(WORD kindId, WORD serverId)
{
    CListServer* server = SearchServerItem(kindId, serverId);
    // An unknown room counts as deleted.
    if (server == nullptr) return true;
    try {
        HTREEITEM node = server->GetTreeItem();
        ITreeWindow* tree = m_pIServerListSink != nullptr ? m_pIServerListSink->GetTreeWindow() : nullptr;
        // A room with a node is deleted from the tree directly. If it has no node yet, the sink is
        // told so that it does not make one. Errors from the sink or tree are swallowed so the
        // model is still updated.
        if (node != nullptr && tree != nullptr)
            WithRedrawOff(tree, [&] { tree->DeleteNode(node); });
        else if (node == nullptr && m_pIServerListSink != nullptr)
            // A node it was still to make is not made.
            m_pIServerListSink->DeleteListItem(server);
    } catch (...) {
    }
    // The node link is cleared, the room is unlinked from its parent and then unindexed.
    // Unindexing takes its count off the kind while the kind link is still set.
    server->SetTreeItem(nullptr);
    if (server->GetParentItem() != nullptr) server->GetParentItem()->RemoveChildItem(server);
    UnindexServer(server);
    // From the end: the rooms a room server adds and removes again are last.
    for (int i = m_ServerItems.GetCount() - 1; i >= 0; --i) {
        if (m_ServerItems[i] == server) {
            m_ServerItems.RemoveAt(i);
            break;
        }
    }
    RetireServer(server);
    return true;
}

void CServerListManager::RetireServer(CListServer* item)
{
    // A room with no holds is freed now. A held room is marked and kept in m_RetiredItems until
    // LetGoServerItem.
    if (item->m_nHolds == 0) {
        FreeServer(item);
        return;
    }
    item->m_bRetired = true;
    try {
        m_RetiredItems.Add(item);
    } catch (...) {
        // Not freed: its holder reads it after this. Without a place in the
        // list it is never freed, which costs one item.
    }
}

void CServerListManager::FreeServer(CListServer* item)
{
    // The merged count drops only when a room is freed, so held merged rooms still count toward
    // kMaxMergedRooms.
    if (item->m_bMerged) --m_nMergedRooms;
    delete item;
}

void CServerListManager::HoldServerItem(CListServer* item)
{
    if (item != nullptr) ++item->m_nHolds;
}

void CServerListManager::LetGoServerItem(CListServer* item)
{
    // Null and unheld items are ignored. The call returns while other holds remain, or when the
    // room is still listed. For example, holds 2 go to 1 and it returns; holds 1 go to 0 on a
    // retired room, which is then freed. A listed room whose last hold goes is freed later by
    // RetireServer.
    if (item == nullptr || item->m_nHolds <= 0 || --item->m_nHolds > 0 || !item->m_bRetired) return;
    for (int i = m_RetiredItems.GetCount() - 1; i >= 0; --i) {
        if (m_RetiredItems[i] == item) {
            m_RetiredItems.RemoveAt(i);
            FreeServer(item);
            return;
        }
    }
}

bool CServerListManager::SetServerOnline(WORD kindId, WORD serverId, DWORD count)
{
    CListServer* server = SearchServerItem(kindId, serverId);
    // An unknown room is ignored and still reports success.
    if (server == nullptr) return true;
    // A reference into the record, so the kind is given the old and new counts (say 10 and 25)
    // before the new one is stored.
    DWORD& online = server->GetItemRecord()->dwOnLineCount;
    if (CListKind* kind = server->GetKindItem()) kind->ChangeRoomOnline(online, count);
    online = count;
    if (m_pIServerListSink != nullptr) m_pIServerListSink->UpdateListItem(server);
    return true;
}

bool CServerListManager::UpdateServerOnlines(const tagServerOnlineItem* items, int count)
{
    // Each entry is applied in turn; the results are not checked.
    for (int i = 0; i < count; ++i) SetServerOnline(items[i].wKindID, items[i].wServerID, items[i].dwOnLineCount);
    return true;
}

bool CServerListManager::UpdateKindOnline(WORD kindId, WORD typeId)
{
    CListKind* kind = SearchKindItem(kindId, typeId);
    if (kind == nullptr) return false;
    // The kind's own record count takes the room sum only when this is called, so it lags room
    // changes until then.
    kind->GetItemRecord()->dwOnLineCount = kind->GetRoomOnlineSum();
    if (m_pIServerListSink != nullptr) m_pIServerListSink->UpdateListItem(kind);
    return true;
}

bool CServerListManager::UpdateOnlineTotal()
{
    DWORD total = 0;
    // The total is built from the kinds' record counts, so UpdateKindOnline needs to run first for
    // current numbers. The DWORD sum wraps on overflow.
    for (int i = 0; i < m_KindItems.GetCount(); ++i) total += m_KindItems[i]->GetItemRecord()->dwOnLineCount;
    CListInside* hall = GetInsideItemAt(0);
    if (hall == nullptr) return true;
    // The count is printed as the 32-bit long it is on Windows.
    FormatGbk(hall->GetItemRecord()->szDisplayName, sizeof(hall->GetItemRecord()->szDisplayName), "在线玩家：%ld",
              long(LONG(total)));
    if (m_pIServerListSink != nullptr) m_pIServerListSink->UpdateListItem(hall);
    return true;
}

bool CServerListManager::UpdateKindItem(WORD kindId)
{
    // Without a sink there is nothing to update.
    if (m_pIServerListSink == nullptr) return true;
    for (int i = 0; i < m_KindItems.GetCount(); ++i)
        if (m_KindItems[i]->GetItemRecord()->wKindID == kindId) m_pIServerListSink->UpdateListItem(m_KindItems[i]);
    return true;
}

bool CServerListManager::ExpandListItem(CListItem* item, bool expand)
{
    return m_pIServerListSink != nullptr ? m_pIServerListSink->ExpandListItem(item, expand) : true;
}

bool CServerListManager::EnsureKindChild(HTREEITEM node)
{
    ITreeWindow* tree = m_pIServerListSink != nullptr ? m_pIServerListSink->GetTreeWindow() : nullptr;
    if (tree == nullptr) return false;
    // A node without children gets one placeholder child with kEmptyKindText and kEmptyKindImage.
    // A node that already has a child is left alone.
    if (!tree->HasChildNode(node))
        WithRedrawOff(tree, [&] { tree->InsertChildNode(node, kEmptyKindText, kEmptyKindImage, kEmptyKindImage); });
    return true;
}

template <class Item>
void CServerListManager::DeleteItems(CArrayTemplate<Item*>& items, bool notify)
{
    for (int i = 0; i < items.GetCount(); ++i) {
        Item* item = items[i];
        if (item == nullptr) continue;
        try {
            if (notify && m_pIServerListSink != nullptr) {
                // Halls are reset in the sink, while every other genre is deleted there.
                if (item->GetItemGenre() == ItemGenre_Inside)
                    m_pIServerListSink->ResetListItem(item);
                else
                    m_pIServerListSink->DeleteListItem(item);
            }
        } catch (...) {
        }
        // The slot is nulled before the item goes. Rooms pass through RetireServer, so rooms still
        // held survive.
        items[i] = nullptr;
        if constexpr (std::is_same_v<Item, CListServer>)
            RetireServer(item);
        else
            delete item;
    }
}

void CServerListManager::ClearAllItems(bool notify)
{
    // Types, kinds, rooms and halls are deleted in that order; the arrays are emptied only after
    // every loop.
    DeleteItems(m_TypeItems, notify);
    DeleteItems(m_KindItems, notify);
    DeleteItems(m_ServerItems, notify);
    DeleteItems(m_InsideItems, notify);
    // The held rooms outlive their kinds and nodes.
    for (int i = 0; i < m_RetiredItems.GetCount(); ++i) m_RetiredItems[i]->LeaveList();
    // The arrays and both indexes are cleared only after the items are gone, because they still
    // point at freed items.
    m_TypeItems.RemoveAll();
    m_KindItems.RemoveAll();
    m_ServerItems.RemoveAll();
    m_InsideItems.RemoveAll();
    m_KindIndex.clear();
    m_ServerIndex.clear();
}

void CServerListManager::ResetList()
{
    // Without a sink nothing is cleared.
    if (m_pIServerListSink == nullptr) return;
    // GetTreeWindow may give null, in which case WithRedrawOff simply runs the clear.
    WithRedrawOff(m_pIServerListSink->GetTreeWindow(), [&] { ClearAllItems(true); });
}

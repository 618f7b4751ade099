/*
 * Holds one room's users in arrival order in m_UserItems, with three indexes beside it: user id to
 * items (earliest first), item to the id it is indexed under, and table to users. AddUserItem
 * takes an item from the shared pool (or allocates one), fills it and enters it in all of these
 * before telling the sink; DeleteUserItem removes it from each, returns it to the pool, tells the
 * sink and only then clears it. Each held item has this manager as its record watcher, so a record
 * that moves to another id or table reaches OnUserRecordMoved. The id index is rebuilt from the
 * records whenever a look-up finds it out of date.
 */
#include "ClientUserManager.h"

#include "LobbyShell.h"
#include "UserItem.h"

#include <algorithm>
#include <new>
#include <vector>

CClientUserManager::~CClientUserManager()
{
    // The destructor returns items without telling the sink and without clearing them.
    m_UserItems.ForEach([this](const void* key) { ReturnToPool(ItemOf(key)); });
    m_UserItems.Clear();
}

bool CClientUserManager::SetUserManagerSink(IUnknownEx* sink)
{
    m_pIUserManagerSink = nullptr;
    // The sink is dropped first, so a failed query leaves none rather than the old one.
    if (sink != nullptr)
        m_pIUserManagerSink = static_cast<IUserManagerSink*>(sink->QueryInterface(IUserManagerSink::kId, INTERFACE_VERSION));
    return m_pIUserManagerSink != nullptr;
}

IUserItem* CClientUserManager::AddUserItem(const tagRoomUserRecord* record)
{
    // Refused when there is no record or no place for this id.
    if (record == nullptr || !HasPlaceFor(record->dwUserID)) return nullptr;
    CUserItem* item = nullptr;
    // The pool is used from its end: the last item added is taken first.
    int last = m_Pool.GetCount() - 1;
    if (last >= 0) {
        item = m_Pool[last];
        m_Pool.RemoveAt(last);
    } else {
        item = new (std::nothrow) CUserItem;
        if (item == nullptr) return nullptr;
    }
    item->SetActive(true);
    item->SetUserRecord(record);
    // If any step of the registration throws, every step is undone; UnindexUser returns quietly
    // for an id it does not find.
    try {
        m_UserItems.Append(item);
        IndexUser(item);
        m_TableUsers.Arrive(item, item->GetTableID());
    } catch (...) {
        m_UserItems.Erase(item);
        UnindexUser(item, item->GetUserID());
        m_HeldItems.erase(item);
        m_TableUsers.Leave(item);
        ReturnToPool(item);
        return nullptr;
    }
    // The sink hears of the user only once every index holds him.
    if (m_pIUserManagerSink != nullptr) m_pIUserManagerSink->OnUserItemAdded(item);
    return item;
}

bool CClientUserManager::DeleteUserItem(IUserItem* user)
{
    CUserItem* item = HeldItem(user);
    if (item == nullptr) return false;
    m_UserItems.Erase(item);
    // Removed under the id the item was indexed under, which may differ from the record's id if it
    // changed unannounced.
    UnindexUser(item, m_HeldItems[item]);
    m_HeldItems.erase(item);
    m_TableUsers.Leave(item);
    ReturnToPool(item);
    // The room still reads the departing user (its leave notice names him).
    if (m_pIUserManagerSink != nullptr) m_pIUserManagerSink->OnUserItemDeleted(item);
    item->Clear();
    return true;
}

void CClientUserManager::DeleteAllUserItems()
{
    // Taken first, so that what the sink does cannot move the walk; a user
    // the sink let go meanwhile is already back in the pool.
    std::vector<CUserItem*> items;
    items.reserve(std::size_t(GetUserCount()));
    m_UserItems.ForEach([this, &items](const void* key) { items.push_back(ItemOf(key)); });
    for (CUserItem* item : items) {
        if (!m_UserItems.Contains(item)) continue;
        ReturnToPool(item);
        if (m_pIUserManagerSink != nullptr) m_pIUserManagerSink->OnUserItemDeleted(item);
        item->Clear();
    }
    // The indexes are cleared once after the walk rather than user by user.
    m_UserItems.Clear();
    m_UserIndex.clear();
    m_HeldItems.clear();
    m_TableUsers.Clear();
}

bool CClientUserManager::UpdateUserScore(IUserItem* user, const tagUserScore* score)
{
    if (user == nullptr || score == nullptr) return false;
    // Score changes leave the indexes alone; the user need not be one of ours.
    user->SetUserScore(score);
    if (m_pIUserManagerSink != nullptr) m_pIUserManagerSink->OnUserItemChanged(user);
    return true;
}

bool CClientUserManager::NotifyUserChanged(IUserItem* user)
{
    if (user == nullptr) return false;
    // The caller may have given the record another id or table in place.
    if (CUserItem* item = HeldItem(user)) OnUserRecordMoved(*item);
    if (m_pIUserManagerSink != nullptr) m_pIUserManagerSink->OnUserItemChanged(user);
    return true;
}

bool CClientUserManager::UpdateUserStatus(IUserItem* user, const tagUserStatus* status)
{
    if (user == nullptr || status == nullptr) return false;
    user->SetUserStatus(status);
    if (m_pIUserManagerSink != nullptr) m_pIUserManagerSink->OnUserItemChanged(user);
    return true;
}

IUserItem* CClientUserManager::GetUserItemAt(WORD index)
{
    return ItemOf(m_UserItems.KeyAt(index));
}

IUserItem* CClientUserManager::FindUserItemByID(DWORD userId)
{
    // Two tries: a stale answer rebuilds the index and looks again. If user A, id 5, was changed
    // in place to id 7, the entry for 5 holds A, A's id no longer matches, the rebuild drops 5 and
    // the second try returns null.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto found = m_UserIndex.find(userId);
        if (found == m_UserIndex.end() || found->second.empty()) return nullptr;
        CUserItem* first = found->second.front();
        if (first->GetUserID() == userId && found->second.size() == 1) return first;
        // Several users share the id, or a record took another id: the
        // index is read again from the records.
        bool current = std::all_of(found->second.begin(), found->second.end(),
                                   [userId](CUserItem* item) { return item->GetUserID() == userId; });
        // Every entry still has this id, so the earliest arrival is the answer.
        if (current) return first;
        RebuildIndex();
    }
    return nullptr;
}

void CClientUserManager::OnUserRecordMoved(CUserItem& item)
{
    // A new id is rare: the ids are read again, which keeps the earlier
    // arrival first among users who share an id.
    if (const auto held = m_HeldItems.find(&item); held != m_HeldItems.end() && held->second != item.GetUserID())
        RebuildIndex();
    // The table index is moved on every announced change, whether or not the id changed.
    m_TableUsers.Move(&item, item.GetTableID());
}

std::size_t CClientUserManager::GetLongestIdBucket() const
{
    std::size_t longest = 0;
    // Walks every bucket, so the cost grows with the bucket count, not the user count.
    for (std::size_t bucket = 0; bucket < m_UserIndex.bucket_count(); ++bucket)
        longest = std::max(longest, m_UserIndex.bucket_size(bucket));
    return longest;
}

CUserItem* CClientUserManager::HeldItem(IUserItem* user) const
{
    if (user == nullptr) return nullptr;
    // Only CUserItem pointers are ever entered in m_HeldItems, which is what makes the cast valid.
    return m_HeldItems.count(user) != 0 ? static_cast<CUserItem*>(user) : nullptr;
}

void CClientUserManager::IndexUser(CUserItem* item)
{
    DWORD userId = item->GetUserID();
    // The id recorded here is what later changes are compared against.
    m_HeldItems[item] = userId;
    m_UserIndex[userId].push_back(item);
    item->SetRecordWatcher(this);
}

void CClientUserManager::UnindexUser(CUserItem* item, DWORD userId)
{
    auto found = m_UserIndex.find(userId);
    if (found == m_UserIndex.end()) return;
    auto& items = found->second;
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    // An emptied entry is erased so a look-up treats the id as absent.
    if (items.empty()) m_UserIndex.erase(found);
}

void CClientUserManager::RebuildIndex()
{
    // Rebuilt in arrival order, so each id's list stays earliest first.
    m_UserIndex.clear();
    m_HeldItems.clear();
    m_UserItems.ForEach([this](const void* key) { IndexUser(ItemOf(key)); });
}

bool CClientUserManager::HasPlaceFor(DWORD userId)
{
    const int count = GetUserCount();
    if (count >= kMaxRoomUsers) return false;
    // With one place left, only the kept id may take it, unless that user is already here and
    // needs no place held for him.
    if (count < kMaxRoomUsers - 1 || m_dwKeptUserID == 0 || userId == m_dwKeptUserID) return true;
    return FindUserItemByID(m_dwKeptUserID) != nullptr;
}

void CClientUserManager::ReturnToPool(CUserItem* item)
{
    // A pooled item no longer reports record changes to this room.
    item->SetRecordWatcher(nullptr);
    try {
        m_Pool.Add(item);
    } catch (...) {
        // A pool that cannot grow loses the item: freeing it could leave a
        // room holding a freed user.
    }
}

IUserItem* FindUserByName(IClientUserManager& users, std::string_view name)
{
    // The name is compared byte for byte, so case and spacing must match.
    return FindRoomUser(users, [name](IUserItem* user) { return FieldText(user->GetUserRecord()->szName) == name; });
}

#pragma once
// The users of one room in arrival order, and the sink (the room's, served
// by CRoomUsers) that hears of every arrival, change and departure. Items
// come from and go back to a pool of free items shared by all rooms.
//
// Finding a user by id, a held item by identity, a user's place and the
// user at a place go through indexes, so that a room of thousands fills and
// empties at the cost per user of a room of ten; the answers are those of a
// scan of the users in arrival order. So do a table's users. The indexes
// follow a record that takes another id or table through the item's
// SetUserRecord and SetUserStatus, or in place when the change is announced
// (NotifyUserChanged).
//
// A room holds at most kMaxRoomUsers users, every one of them within reach
// of the interface's 16-bit index; later arrivals are refused. One user (the
// logged-on one) keeps his place in a full room.

#include "IUserManager.h"
#include "KeySequence.h"
#include "SeededHash.h"
#include "TableUserIndex.h"
#include "UserItem.h"
#include "UserItemPool.h"

#include <string_view>
#include <unordered_map>
#include <vector>

class CClientUserManager : public CComponentObject<IClientUserManager>, private IUserRecordWatcher {
public:
    // The pool is the lobby's, shared by every room (IRoomLobby).
    explicit CClientUserManager(CUserItemPool& pool) : m_Pool(pool) {}
    // The remaining users go back to the pool, in order, untouched and
    // unannounced.
    ~CClientUserManager() override;

    bool SetUserManagerSink(IUnknownEx* sink) override;
    IUserItem* AddUserItem(const tagRoomUserRecord* record) override;
    bool DeleteUserItem(IUserItem* user) override;
    void DeleteAllUserItems() override;
    bool UpdateUserScore(IUserItem* user, const tagUserScore* score) override;
    bool NotifyUserChanged(IUserItem* user) override;
    bool UpdateUserStatus(IUserItem* user, const tagUserStatus* status) override;
    int GetUserCount() override { return m_UserItems.GetCount(); }
    IUserItem* GetUserItemAt(WORD index) override;
    IUserItem* FindUserItemByID(DWORD userId) override;

    // The users whose records name that table, players and watchers, in
    // arrival order.
    std::vector<IUserItem*> GetTableUsers(WORD table) const { return m_TableUsers.UsersAt(table); }

    // A user of this id is taken even when the others fill all but the last
    // place (0: no one).
    void KeepPlaceFor(DWORD userId) { m_dwKeptUserID = userId; }
    // The most ids that share a bucket of the id index: what a look-up by
    // id may walk.
    std::size_t GetLongestIdBucket() const;

private:
    void OnUserRecordMoved(CUserItem& item) override;
    // The held item behind an interface pointer, or null when it is not ours.
    CUserItem* HeldItem(IUserItem* user) const;
    void IndexUser(CUserItem* item);
    void UnindexUser(CUserItem* item, DWORD userId);
    void RebuildIndex();
    // Back to the pool, no longer watched (an item the pool cannot take is
    // left allocated).
    void ReturnToPool(CUserItem* item);

    // Whether a user of this id may come in now.
    bool HasPlaceFor(DWORD userId);
    CUserItem* ItemOf(const void* key) const { return static_cast<CUserItem*>(const_cast<void*>(key)); }

    CUserItemPool& m_Pool;
    // The held items in arrival order.
    CKeySequence m_UserItems;
    DWORD m_dwKeptUserID = 0;
    IUserManagerSink* m_pIUserManagerSink = nullptr;

    // user id -> the held items with that id, earliest arrival first. The
    // ids are the server's to choose: hashed with a key of the room's own.
    std::unordered_map<DWORD, std::vector<CUserItem*>, CSeededHash> m_UserIndex;
    // Each held item with the id it is indexed under (the items' addresses
    // are the lobby's, not the server's).
    std::unordered_map<const IUserItem*, DWORD> m_HeldItems;
    CTableUserIndex m_TableUsers;
};

// The first user in arrival order whose name field is that name
// (case-sensitive), or null.
IUserItem* FindUserByName(IClientUserManager& users, std::string_view name);

#pragma once
// The users of one room in arrival order, and the sink (the room's, served
// by CRoomUsers) that hears of every arrival, change and departure. Items
// come from and go back to a pool of free items shared by all rooms.
//
// Finding a user by id and a held item by identity go through indexes, so
// that a room of thousands fills at the cost per user of a room of ten; the
// answers are those of a scan of the users in arrival order. The index
// follows a record that takes another id through the item's SetUserRecord,
// or in place when the change is announced (NotifyUserChanged).

#include "IUserManager.h"
#include "UserItem.h"
#include "UserItemPool.h"

#include <unordered_map>
#include <vector>

class CClientUserManager : public CComponentObject<IClientUserManager>, private IUserIdWatcher {
public:
    explicit CClientUserManager(CUserItemPool& pool = g_UserItemPool) : m_Pool(pool) {}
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

private:
    void OnUserIdChanged(CUserItem& item) override;
    // The held item behind an interface pointer, or null when it is not ours.
    CUserItem* HeldItem(IUserItem* user) const;
    void IndexUser(CUserItem* item);
    void UnindexUser(CUserItem* item, DWORD userId);
    void RebuildIndex();
    // Back to the pool, no longer watched (an item the pool cannot take is
    // left allocated).
    void ReturnToPool(CUserItem* item);

    CUserItemPool& m_Pool;
    CArrayTemplate<CUserItem*> m_UserItems;
    IUserManagerSink* m_pIUserManagerSink = nullptr;

    // user id -> the held items with that id, earliest arrival first.
    std::unordered_map<DWORD, std::vector<CUserItem*>> m_UserIndex;
    // Each held item with the id it is indexed under.
    std::unordered_map<const IUserItem*, DWORD> m_HeldItems;
};

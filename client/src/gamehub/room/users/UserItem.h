#pragma once
// One user of a room: an active flag and his record. Cleared items (in the
// pool, between two rooms' users) are inactive, zeroed, at no table.

#include "IUserManager.h"

class CUserItem;

// Hears when a held item's record takes another user id, so that the
// holder's index of users by id follows the record.
class IUserIdWatcher {
public:
    virtual void OnUserIdChanged(CUserItem& item) = 0;

protected:
    ~IUserIdWatcher() = default;
};

class CUserItem : public CComponentObject<IUserItem> {
public:
    CUserItem() { Clear(); }

    bool IsActive() override { return m_cbActive != 0; }
    DWORD GetUserID() override { return m_UserRecord.dwUserID; }
    WORD GetTableID() override { return m_UserRecord.wTableID; }
    const char* GetUserName() override { return m_UserRecord.szName; }
    std::int32_t GetPlayCount() override;
    tagRoomUserRecord* GetUserRecord() override { return &m_UserRecord; }
    void SetUserRecord(const tagRoomUserRecord* record) override;
    void SetUserScore(const tagUserScore* score) override;
    void SetUserStatus(const tagUserStatus* status) override;

    void SetActive(bool active) { m_cbActive = active ? 1 : 0; }
    void Clear();
    // The holder told of a new id by SetUserRecord; null while none holds it.
    void SetIdWatcher(IUserIdWatcher* watcher) { m_pIdWatcher = watcher; }

private:
    BYTE m_cbActive;
    tagRoomUserRecord m_UserRecord;
    IUserIdWatcher* m_pIdWatcher = nullptr;
};

// A record's play count, as the list and the tables read it. The counts come
// from the server: their sum wraps instead of overflowing.
std::int32_t PlayCountOf(const tagRoomUserRecord& record);

#pragma once
// One user of a room: an active flag and his record. Cleared items (in the
// pool, between two rooms' users) are inactive, zeroed, at no table.

#include "IUserManager.h"

class CUserItem;

// Hears when a held item's record takes another user id or table, so that
// the holder's indexes of users by id and by table follow the record.
class IUserRecordWatcher {
public:
    virtual void OnUserRecordMoved(CUserItem& item) = 0;

protected:
    ~IUserRecordWatcher() = default;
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
    // The holder told of a new id or table by SetUserRecord and
    // SetUserStatus; null while none holds it.
    void SetRecordWatcher(IUserRecordWatcher* watcher) { m_pRecordWatcher = watcher; }

private:
    BYTE m_cbActive;
    tagRoomUserRecord m_UserRecord;
    IUserRecordWatcher* m_pRecordWatcher = nullptr;
};

// A record's play count, as the list and the tables read it. The counts come
// from the server: their sum wraps instead of overflowing.
std::int32_t PlayCountOf(const tagRoomUserRecord& record);

#pragma once
// A room server, under the kind it is listed under. A room view keeps the
// item it was entered from and reads its kind through it.
//
// The lobby's list (ServerListManager.h) also notes here whether a room
// merged the item, how many holds keep it and whether it has left the list.

#include "ListItem.h"

class CServerListManager;

class CListServer : public CListItem {
public:
    // The kind is both the parent and the kind item.
    CListServer(CListKind* kind, const tagGameServerItem& record);

    CListKind* GetKindItem() const { return m_pKindItem; }
    tagGameServerItem* GetItemRecord() { return &m_GameServerItem; }
    const tagGameServerItem* GetItemRecord() const { return &m_GameServerItem; }
    static constexpr int GetRecordSize() { return sizeof(tagGameServerItem); }
    // A room's server added it to the list (it was not the login server's).
    bool IsMerged() const { return m_bMerged; }

private:
    friend class CServerListManager;

    // The list was cleared while the item was held: its kind and its node
    // went, and it reads as a room without either.
    void LeaveList();

    CListKind* m_pKindItem;
    tagGameServerItem m_GameServerItem;
    bool m_bMerged = false;
    bool m_bRetired = false;
    int m_nHolds = 0;
};

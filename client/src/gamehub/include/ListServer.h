#pragma once
// A room server, under the kind it is listed under. A room view keeps the
// item it was entered from and reads its kind through it.

#include "ListItem.h"

class CListServer : public CListItem {
public:
    // The kind is both the parent and the kind item.
    CListServer(CListKind* kind, const tagGameServerItem& record);

    CListKind* GetKindItem() const { return m_pKindItem; }
    tagGameServerItem* GetItemRecord() { return &m_GameServerItem; }
    const tagGameServerItem* GetItemRecord() const { return &m_GameServerItem; }
    static constexpr int GetRecordSize() { return sizeof(tagGameServerItem); }

private:
    CListKind* m_pKindItem;
    tagGameServerItem m_GameServerItem;
};

#pragma once
// A game type: a parent of kinds in the model only (types get no node), and
// a name the room uses in invitations.

#include "ListItem.h"

class CListType : public CListItem {
public:
    CListType(CListItem* parent, const tagGameTypeItem& record);

    tagGameTypeItem* GetItemRecord() { return &m_GameTypeItem; }
    const tagGameTypeItem* GetItemRecord() const { return &m_GameTypeItem; }

private:
    tagGameTypeItem m_GameTypeItem;
};

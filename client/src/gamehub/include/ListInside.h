#pragma once
// One of the lobby's own entries; the first is the hall, the root node of
// the tree and the parent of every type.

#include "ListItem.h"

class CListInside : public CListItem {
public:
    explicit CListInside(const tagGameInsideItem& record);

    tagGameInsideItem* GetItemRecord() { return &m_GameInsideItem; }
    const tagGameInsideItem* GetItemRecord() const { return &m_GameInsideItem; }

private:
    tagGameInsideItem m_GameInsideItem;
};

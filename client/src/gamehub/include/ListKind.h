#pragma once
// A kind: one game, under its type in the model and under the hall node in
// the tree, with the online-count text that the view writes and draws.

#include "ListItem.h"

class CListKind : public CListItem {
public:
    CListKind(CListItem* parent, const tagGameKindItem& record);

    // Shown for kinds with flag bit 0 and for the mobile-game kind.
    bool IsOnlineShown() const override;
    const char* GetDisplayText() const override { return m_szDisplayText; }

    tagGameKindItem* GetItemRecord() { return &m_GameKindItem; }
    const tagGameKindItem* GetItemRecord() const { return &m_GameKindItem; }
    static constexpr int GetRecordSize() { return sizeof(tagGameKindItem); }
    char* GetDisplayBuffer() { return m_szDisplayText; }

private:
    tagGameKindItem m_GameKindItem;
    char m_szDisplayText[32] = {};
};

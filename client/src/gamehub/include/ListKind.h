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

    // The sum of its rooms' online counts, wrapping as DWORDs do. The lobby's
    // list keeps it as rooms come, change and go, so that a count update
    // costs the same in a game of ten rooms and of ten thousand; the room's
    // compact list keeps its own.
    DWORD GetRoomOnlineSum() const { return m_dwRoomOnlineSum; }
    void ChangeRoomOnline(DWORD before, DWORD after) { m_dwRoomOnlineSum += after - before; }

private:
    tagGameKindItem m_GameKindItem;
    char m_szDisplayText[32] = {};
    DWORD m_dwRoomOnlineSum = 0;
};

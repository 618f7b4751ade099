#pragma once
// A room's tables for the seat tests: real table views, each chair filled
// with a user item of the test's own, the flags set by hand.

#include "FakeTableFrame.h"
#include "RoomTestUsers.h"
#include "TableView.h"
#include "UserItem.h"

#include <memory>
#include <vector>

class CSeatTables : public CFakeTableFrame {
public:
    CSeatTables(WORD tables, WORD chairs) : m_wChairs(chairs), m_Views(tables)
    {
        for (WORD table = 0; table < tables; ++table) m_Views[table].SetupTable(table, chairs, this);
    }

    // A player on (table, chair); the record is his as the test gives it.
    tagRoomUserRecord& Seat(WORD table, WORD chair, const tagRoomUserRecord& user)
    {
        auto item = std::make_unique<CUserItem>();
        item->SetActive(true);
        item->SetUserRecord(&user);
        item->GetUserRecord()->wTableID = table;
        item->GetUserRecord()->wChairID = chair;
        m_Views[table].SetChairUser(chair, item.get(), false);
        m_Users.push_back(std::move(item));
        return *m_Users.back()->GetUserRecord();
    }
    // Fills every chair of the table with ordinary players.
    void Fill(WORD table, DWORD firstId)
    {
        for (WORD chair = 0; chair < m_wChairs; ++chair) Seat(table, chair, TestUser(firstId + chair));
    }

    ITableView* GetTableView(WORD table) override { return table < m_Views.size() ? &m_Views[table] : nullptr; }
    WORD GetTableCount() override { return WORD(m_Views.size()); }
    WORD GetChairCount() override { return m_wChairs; }
    IUserItem* GetChairUser(WORD table, WORD chair) override
    {
        return table < m_Views.size() ? m_Views[table].GetChairUser(chair) : nullptr;
    }
    WORD GetFreeChairCount(WORD table, WORD* lastFree) override
    {
        return table < m_Views.size() ? m_Views[table].GetFreeChairCount(lastFree) : 0;
    }
    void SetTablePlaying(WORD table, bool playing) override { m_Views[table].SetTablePlaying(playing); }
    void SetTableLocked(WORD table, bool locked) override { m_Views[table].SetTableLocked(locked); }
    bool IsTablePlaying(WORD table) override { return table < m_Views.size() && m_Views[table].IsTablePlaying(); }
    bool IsTableLocked(WORD table) override { return table < m_Views.size() && m_Views[table].IsTableLocked(); }

private:
    WORD m_wChairs;
    std::vector<CTableView> m_Views;
    std::vector<std::unique_ptr<CUserItem>> m_Users;
};

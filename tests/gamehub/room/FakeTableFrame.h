/*
 * Stands in for the owner of the table views. It creates nothing and answers every table question
 * with false, zero or null. It records each UpdateTableView call, hands out the display options it
 * holds, and returns whatever level component a test puts in m_pLevel.
 */
#pragma once
// The owner of table views in a test: notes each update it is asked for and
// hands out the display options and level component it was given.

#include "ITableFrame.h"

#include <string>
#include <vector>

class CFakeTableFrame : public CComponentObject<ITableFrameView> {
public:
    // Reports failure without reading its arguments, so nothing given here reaches m_Option or
    // m_pLevel.
    bool CreateTableFrame(CWnd*, UINT, const tagGameServerItem*, tagTableDisplayOption*, IRankTierManager*) override
    {
        return false;
    }
    bool InitTableFrame(WORD, WORD, DWORD, DWORD, DWORD, IUnknownEx*) override { return false; }
    void DestroyTableFrame() override {}
    // Records the table number, with " forced" appended when forced: UpdateTableView(3, true)
    // records "3 forced", and UpdateTableView(3, false) records "3".
    void UpdateTableView(WORD table, bool force) override
    {
        m_Updates.push_back(std::to_string(table) + (force ? " forced" : ""));
    }
    ITableView* GetTableView(WORD) override { return nullptr; }
    void SetShowUsers(bool) override {}
    bool EnsureVisibleTable(WORD) override { return false; }
    bool FlashTable(WORD) override { return false; }
    bool FlashChair(WORD, WORD) override { return false; }
    WORD GetTableCount() override { return 0; }
    WORD GetChairCount() override { return 0; }
    SIZE GetViewSize() override { return SIZE{}; }
    bool SetChairUser(WORD, WORD, IUserItem*, bool) override { return false; }
    void SetTablePlaying(WORD, bool) override {}
    void SetTableLocked(WORD, bool) override {}
    void SetWatchCount(WORD, WORD) override {}
    IUserItem* GetChairUser(WORD, WORD) override { return nullptr; }
    WORD GetFreeChairCount(WORD, WORD*) override { return 0; }
    bool IsTablePlaying(WORD) override { return false; }
    bool IsTableLocked(WORD) override { return false; }
    const tagTableState* GetTableState(WORD) override { return nullptr; }
    // Hands out the address of m_Option, so a test can set fields before a call and read what the
    // caller changed after it.
    tagTableDisplayOption* GetDisplayOption() override { return &m_Option; }
    // Returned exactly as a test set it, null otherwise; the frame never releases it.
    IRankTierManager* GetRankTierManager() override { return m_pLevel; }

    tagTableDisplayOption m_Option;
    IRankTierManager* m_pLevel = nullptr;
    std::vector<std::string> m_Updates;
};

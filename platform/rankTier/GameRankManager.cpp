/*
 * Answers level titles. A file is read into a fresh table that replaces the held one only when it
 * loads, and each title is copied into a member string before its text is handed out.
 */
#include "GameRankManager.h"

void* CGameRankManager::QueryInterface(const IID& iid, DWORD version)
{
    return QueryServedInterface<IRankTierManager>(this, iid, version, g_dwServedRankVersion);
}

bool CGameRankManager::LoadLevelFile(const char* path)
{
    CGameRankTable table;
    if (!table.Load(path)) return false;
    m_Table = std::move(table);
    return true;
}

const char* CGameRankManager::GetLevelText(std::int64_t score, WORD roomType)
{
    // The returned text lasts until the next GetLevelText call on this object.
    m_strText = m_Table.GetLevelText(score, roomType);
    return m_strText.c_str();
}

extern "C" __declspec(dllexport) void* CreateGameRankManager(const IID& iid, DWORD version)
{
    return CreateComponentObject<CGameRankManager>(iid, version);
}

#pragma once
// Our stand-in for the game-level component: it loads a game's
// "GameRank.XML" (GameRankTable.h) and answers level titles. rankTier.dll
// has no DllMain and no process-wide state; each object ends with its
// release.

#include "GameRankTable.h"
#include "IRankTierManager.h"

#include <string>

// The version this build serves (rankTier.dll: 1.1.1.0); a test build
// serves an older one to show that a room refuses it.
extern const DWORD g_dwServedRankVersion;

class CGameRankManager : public CComponentObject<IRankTierManager> {
public:
    void* QueryInterface(const IID& iid, DWORD version) override;

    // False for a missing, unreadable or damaged file; the titles loaded
    // before are kept only when the new file loads.
    bool LoadLevelFile(const char* path) override;
    const char* GetLevelText(std::int64_t score, WORD roomType) override;

private:
    CGameRankTable m_Table;
    std::string m_strText;
};

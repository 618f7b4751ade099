#pragma once
// A game-level component for the tests: the title names the score and the
// room type it was asked with, and every question is counted.

#include "IRankTierManager.h"

#include <cstdio>
#include <string>

class CFakeRankTier : public CComponentObject<IRankTierManager> {
public:
    bool LoadLevelFile(const char* path) override
    {
        m_strLoaded = path != nullptr ? path : "";
        return true;
    }
    const char* GetLevelText(std::int64_t score, WORD roomType) override
    {
        ++m_nAsked;
        std::snprintf(m_szText, sizeof(m_szText), "level%lld/%u", (long long)score, unsigned(roomType));
        return m_szText;
    }

    std::string m_strLoaded;
    int m_nAsked = 0;

private:
    char m_szText[64] = {};
};

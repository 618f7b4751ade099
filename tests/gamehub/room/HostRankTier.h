#pragma once
// The host program's game-level component: a title for each band of score,
// with the room type it was asked for noted.

#include "IRankTierManager.h"

class CHostRankTier : public CComponentObject<IRankTierManager> {
public:
    bool LoadLevelFile(const char*) override { return true; }
    const char* GetLevelText(std::int64_t score, WORD roomType) override
    {
        m_wLastRoomType = roomType;
        static const struct {
            std::int64_t from;
            const char* title;
        } kBands[] = {{2000, "大师"}, {1000, "高手"}, {300, "熟手"}, {0, "新手"}};
        for (const auto& band : kBands)
            if (score >= band.from) return band.title;
        return "菜鸟";
    }
    WORD m_wLastRoomType = 0;
};

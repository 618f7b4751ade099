#pragma once
// The game-level component (rankTier.dll, factory "CreateGameRankManager",
// version 1.1.1.0). A room loads its game's level file into it and hands it
// to its user list and its tables, which ask it for the level title that a
// score earns in a room of a given type.

#include "IUnknownEx.h"

#include <cstdint>

struct IRankTierManager : public IUnknownEx {
    static constexpr GUID kId{0x850E5617, 0x4EAB, 0x4F2E, {0xAE, 0x11, 0xEF, 0xA3, 0x22, 0x65, 0xE0, 0xC2}};
    static constexpr DWORD kVersion = PackVersion(1, 1, 1, 0);

    // Slot 3: reads the game's "GameRank.XML"; false when it cannot.
    virtual bool LoadLevelFile(const char* path) = 0;
    // Slot 4: the level title of a score in a room of this type word (GBK),
    // never null; it lives until the next call or the component's release.
    virtual const char* GetLevelText(std::int64_t score, WORD roomType) = 0;
};

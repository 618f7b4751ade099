#pragma once
// A game's level titles as "GameRank.XML" gives them: per room type, score
// thresholds and the title each earns.
//
//   <GameRank>
//     <Ranks type="2">                      room-type bits the table serves;
//       <Rank score="0" name="..."/>        0 (or no type) serves any room
//       <Rank score="500" name="..."/>
//     </Ranks>
//   </GameRank>
//
// A score earns the title of the highest threshold it reaches; below every
// threshold, the lowest title. A room type is served by the first table
// sharing a bit with it, else by the first table for any room.

#include "PlatformTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CMarkup;

class CGameRankTable {
public:
    static constexpr std::size_t kMaxTables = 64;
    static constexpr std::size_t kMaxRanks = 1024;
    static constexpr std::size_t kMaxNameLength = 31;

    // Replaces the tables with the document's; false (and no tables) when it
    // is malformed, has another root, no table with a rank, a score that is
    // no whole number, a rank without name or more than the limits.
    bool Parse(const std::string& document);
    // The same for a file; false when it cannot be read.
    bool Load(const char* path);
    void Clear() { m_Tables.clear(); }
    bool IsEmpty() const { return m_Tables.empty(); }

    // The title of a score in a room of this type; empty when no table
    // serves the type.
    const std::string& GetLevelText(std::int64_t score, WORD roomType) const;

private:
    bool Read(CMarkup& markup);

    struct tagRank {
        std::int64_t lScore;
        std::string strName;
    };
    struct tagRankTable {
        WORD wRoomTypes;
        std::vector<tagRank> Ranks;  // by ascending score
    };

    std::vector<tagRankTable> m_Tables;
};

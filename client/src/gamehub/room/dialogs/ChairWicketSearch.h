#pragma once
// The seat finder's searches without its window: "找座位" goes on from the
// table after the last one found, "坐下" searches from the last found table
// itself so that it takes the seat just shown. A search that finds nothing
// forgets the last table, and the next one starts at table 0 again.

#include "SeatSearch.h"

#include <functional>

class CChairWicketSearch {
public:
    // The room's search (FindFreeSeat): true with the found table and chair.
    using SeatFinder = std::function<bool(tagSeatSearch& search)>;

    struct tagCriteria {
        bool bOneFree = true, bTwoFree = true, bAllFree = true, bPartlyFree = false;
    };
    struct tagOutcome {
        bool bFound = false;
        WORD wTable = 0xFFFF, wChair = 0xFFFF;
        const char* pszMessage = nullptr;  // set when nothing was found
    };

    tagOutcome FindNext(const tagCriteria& criteria, const SeatFinder& finder);
    tagOutcome FindToSit(const tagCriteria& criteria, const SeatFinder& finder);
    WORD GetLastFoundTable() const { return m_wLastFound; }

private:
    tagOutcome Run(const tagCriteria& criteria, WORD start, const SeatFinder& finder);

    WORD m_wLastFound = 0xFFFF;
};

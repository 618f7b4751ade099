#include "ChairWicketSearch.h"

CChairWicketSearch::tagOutcome CChairWicketSearch::FindNext(const tagCriteria& criteria, const SeatFinder& finder)
{
    // After nothing was found (0xFFFF) the next table is table 0.
    return Run(criteria, WORD(m_wLastFound + 1), finder);
}

CChairWicketSearch::tagOutcome CChairWicketSearch::FindToSit(const tagCriteria& criteria, const SeatFinder& finder)
{
    // Without a table found before, the search starts at table 0 as the
    // first "找座位" does, not at 0xFFFF modulo the table count.
    return Run(criteria, m_wLastFound == 0xFFFF ? WORD(0) : m_wLastFound, finder);
}

CChairWicketSearch::tagOutcome CChairWicketSearch::Run(const tagCriteria& criteria, WORD start,
                                                       const SeatFinder& finder)
{
    tagSeatSearch search;
    search.cbOneFree = criteria.bOneFree ? 1 : 0;
    search.cbTwoFree = criteria.bTwoFree ? 1 : 0;
    search.cbAllFree = criteria.bAllFree ? 1 : 0;
    search.cbPartlyFree = criteria.bPartlyFree ? 1 : 0;
    search.cbSkipLocked = 1;
    search.wStartTable = start;
    tagOutcome outcome;
    if (finder && finder(search) && search.wFoundTable != 0xFFFF) {
        m_wLastFound = search.wFoundTable;
        outcome.bFound = true;
        outcome.wTable = search.wFoundTable;
        outcome.wChair = search.wFoundChair;
        return outcome;
    }
    m_wLastFound = 0xFFFF;
    outcome.pszMessage = "找不到符合条件的游戏桌！";
    return outcome;
}

/*
 * Remembers the keyword and the row of the last hit, so Next goes on after that row; a new keyword
 * starts again from the top (-1).
 */
#include "CommandSearch.h"

int CCommandSearch::Search(const std::string& keyword, const Finder& find)
{
    if (keyword != m_strKeyword) m_nLastHit = -1;
    int hit = find(keyword, m_nLastHit);
    if (hit < 0) return -1;
    m_nLastHit = hit;
    m_strKeyword = keyword;
    return hit;
}

int CCommandSearch::Next(const Finder& find)
{
    if (m_strKeyword.empty()) return -1;
    return Search(m_strKeyword, find);
}

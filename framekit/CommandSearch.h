#pragma once
// The chat command manager's search: a keyword looked for at the start of
// the commands' names, without regard to case, one hit after another down
// the list and never round to the top again. A new keyword starts from the
// top; "next" goes on with the keyword of the last hit.

#include <functional>
#include <string>

class CCommandSearch {
public:
    // The list's search: the first row after `after` (-1: from the top)
    // whose name begins with the keyword, or -1.
    using Finder = std::function<int(const std::string& keyword, int after)>;

    // The row found, or -1; a hit is remembered with its keyword.
    int Search(const std::string& keyword, const Finder& find);
    // -1 before any hit.
    int Next(const Finder& find);
    const std::string& Keyword() const { return m_strKeyword; }

private:
    std::string m_strKeyword;
    int m_nLastHit = -1;
};

/*
 * Reads a level-title document through CMarkup into tables of score thresholds, then picks a table
 * and a title for a score and a room type. Parse and Load both clear the held tables first, so a
 * failed read leaves none. Read builds into a local list and keeps it only when the whole document
 * passes.
 */
#include "GameRankTable.h"

#include "GbkChar.h"
#include "Markup.h"

#include <algorithm>
#include <charconv>

namespace {

// True only when the whole text is one decimal that fits in 64 bits: "12x" stops before its end
// and fails, and an overflowing value sets an error.
bool ParseNumber(const std::string& text, std::int64_t& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

bool CGameRankTable::Parse(const std::string& document)
{
    m_Tables.clear();
    CMarkup markup;
    return markup.SetDoc(document) && Read(markup);
}

bool CGameRankTable::Load(const char* path)
{
    m_Tables.clear();
    CMarkup markup;
    return path != nullptr && markup.Load(path) && Read(markup);
}

bool CGameRankTable::Read(CMarkup& markup)
{
    if (!markup.FindElem("GameRank") || !markup.IntoElem()) return false;
    std::vector<tagRankTable> tables;
    while (markup.FindElem("Ranks")) {
        // A 65th Ranks element fails the whole read; it is not dropped.
        if (tables.size() == kMaxTables) return false;
        tagRankTable table{0, {}};
        std::string types = markup.GetAttrib("type");
        std::int64_t bits = 0;
        // A missing type leaves the bits at 0, which makes a table for any room; a type that is
        // not a number, or lies outside 0..65535, fails.
        if (!types.empty() && (!ParseNumber(types, bits) || bits < 0 || bits > 0xFFFF)) return false;
        table.wRoomTypes = WORD(bits);
        while (markup.FindChildElem("Rank")) {
            tagRank rank{0, markup.GetChildAttrib("name")};
            if (table.Ranks.size() == kMaxRanks || rank.strName.empty() ||
                !ParseNumber(markup.GetChildAttrib("score"), rank.lScore))
                return false;
            // A name longer than 31 bytes is cut where a whole character ends.
            rank.strName.resize(GbkCutLength(rank.strName, kMaxNameLength));
            table.Ranks.push_back(std::move(rank));
        }
        // A Ranks element with no Rank is skipped rather than failing.
        if (table.Ranks.empty()) continue;
        // The sort is stable, so equal scores keep their document order; the lookup below then
        // takes the later of two equal thresholds.
        std::stable_sort(table.Ranks.begin(), table.Ranks.end(),
                         [](const tagRank& a, const tagRank& b) { return a.lScore < b.lScore; });
        tables.push_back(std::move(table));
    }
    if (tables.empty()) return false;
    m_Tables = std::move(tables);
    return true;
}

const std::string& CGameRankTable::GetLevelText(std::int64_t score, WORD roomType) const
{
    static const std::string none;
    const tagRankTable* served = nullptr;
    for (const tagRankTable& table : m_Tables) {
        // A table that shares a bit wins at once, even if an any-room table came before it. For
        // example, with tables typed 0 then 2, room type 2 is served by the second table.
        if ((table.wRoomTypes & roomType) != 0) {
            served = &table;
            break;
        }
        if (table.wRoomTypes == 0 && served == nullptr) served = &table;
    }
    if (served == nullptr) return none;
    // Every kept table has at least one rank, so front() exists. A score below every threshold
    // keeps the lowest title: with thresholds 0 and 500, a score of 499 earns the first and 500
    // the second.
    const tagRank* earned = &served->Ranks.front();
    for (const tagRank& rank : served->Ranks) {
        if (rank.lScore > score) break;
        earned = &rank;
    }
    return earned->strName;
}

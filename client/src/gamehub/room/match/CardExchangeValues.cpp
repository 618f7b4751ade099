/*
 * Window-free helpers for the card exchange: reading the typed count against the cards owned, the
 * 64-bit bean total, and the two GBK display lines.
 */
#include "CardExchangeValues.h"

#include "BoundedText.h"

tagCardCount ReadCardCount(std::string_view text, WORD owned)
{
    std::uint64_t value = 0;
    for (std::size_t at = 0; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + unsigned(text[at] - '0');
        // Owned is at most 65535, so stopping once above it keeps value far from overflow. With
        // owned 3, "25" reads 2 and then 25, stops, and is reset.
        if (value > owned) break;  // already too many: no need to read on
    }
    tagCardCount count;
    if (value > owned) {
        count.bResetToOne = true;
        return count;
    }
    count.dwCount = DWORD(value);
    return count;
}

std::int64_t CardExchangeTotal(DWORD count, std::int64_t beansPerCard)
{
    // The count is widened to 64 bits before multiplying by the price.
    return std::int64_t(count) * beansPerCard;
}

std::string CardOwnedText(WORD owned)
{
    char text[64];
    FormatGbk(text, sizeof(text), "您拥有 %d 张参赛卡", int(owned));
    return text;
}

std::string CardTotalText(std::int64_t total)
{
    char text[64];
    FormatGbk(text, sizeof(text), "兑换澄岚豆：%lld个", (long long)total);
    return text;
}

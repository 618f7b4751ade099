#pragma once
// The match-card exchange without its window: the count typed (more than
// owned puts "1" back), the beans it gives in 64 bits, and the texts.

#include "PlatformTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

struct tagCardCount {
    DWORD dwCount = 1;
    bool bResetToOne = false;  // the edit gets "1" back and keeps the focus
};
// The edit's text read as a count: its leading digits (0 without any),
// "1" when above the cards owned.
tagCardCount ReadCardCount(std::string_view text, WORD owned);
std::int64_t CardExchangeTotal(DWORD count, std::int64_t beansPerCard);

std::string CardOwnedText(WORD owned);
std::string CardTotalText(std::int64_t total);

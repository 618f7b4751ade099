#pragma once
// A user's rate of some outcome over his games, as percent: the one rule
// behind the list's rate columns and the seat checks. A count below 1 or a
// play count of 0 or less (counts may be negative) is a rate of 0.

#include "RoomUserRecord.h"

#include <cstdint>

// win + lost + draw + flee, without overflow.
std::int64_t GamePlayCount(const tagRoomUserRecord& user);

double GameRate(std::int64_t count, std::int64_t playCount);
// The same, whole percent, as the seat checks compare it (16 bits).
std::uint16_t GameRatePercent(std::int64_t count, std::int64_t playCount);

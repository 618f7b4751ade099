/*
 * Computes a user's rate of an outcome as a percent of his games, as a double or as a truncated
 * 16-bit whole percent, and his play count as a 64-bit sum.
 */
#include "GameRate.h"

double GameRate(std::int64_t count, std::int64_t playCount)
{
    if (count < 1 || playCount <= 0) return 0.0;
    return double(count) * 100.0 / double(playCount);
}

std::uint16_t GameRatePercent(std::int64_t count, std::int64_t playCount)
{
    if (count < 1 || playCount <= 0) return 0;
    // Counts are 32-bit: count x 100 fits 64 bits.
    return std::uint16_t(count * 100 / playCount);
}

std::int64_t GamePlayCount(const tagRoomUserRecord& user)
{
    // Widening the first operand makes the whole sum 64-bit.
    return std::int64_t(user.lWinCount) + user.lLostCount + user.lDrawCount + user.lFleeCount;
}

/*
 * Gives count as a percentage of playCount; 3 of 12 gives 25.
 */
#include "PlayRate.h"

double PlayRatePercent(std::int32_t count, std::int32_t playCount)
{
    return playCount <= 0 ? 0.0 : double(count) * 100.0 / double(playCount);
}

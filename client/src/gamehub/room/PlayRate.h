#pragma once
// A user's rate in percent, as the user menu shows it and the user list's
// rate columns compute it: count x 100 / play count, and 0 for a play count
// of 0 or less (a sum of the server's counts that is empty or wrapped).

#include <cstdint>

double PlayRatePercent(std::int32_t count, std::int32_t playCount);

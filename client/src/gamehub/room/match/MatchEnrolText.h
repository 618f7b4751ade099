#pragma once
// What the match panel says to an enrol result (500/101) and whether the
// user may try again.

#include "PlatformTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The text for a result code and its cost (-1: nothing was charged); empty
// for a code without one. At most kEnrolTextSize - 1 bytes.
constexpr std::size_t kEnrolTextSize = 128;
std::string GetEnrolResultText(WORD code, std::int32_t cost);
// False for the codes after which enrolling stays closed.
bool IsEnrolRetryAllowed(WORD code);

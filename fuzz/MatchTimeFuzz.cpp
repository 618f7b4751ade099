// Arbitrary (now, start, hours) for the match panel's state: 1 before the
// start, 2 from the start to the end, 3 after; a match that runs past
// midnight also counts the small hours of the next day, so a time of day
// before the start is open exactly when the same time a day later falls
// between the start and the end (a start the server gives past a day's
// length is still ahead then). The buttons follow the state.
#include "FuzzTarget.h"
#include "MatchPanelRules.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[10] = {};
    std::memcpy(bytes, data, size < sizeof(bytes) ? size : sizeof(bytes));
    const DWORD now = DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
    const DWORD start = DWORD(bytes[4]) | DWORD(bytes[5]) << 8 | DWORD(bytes[6]) << 16 | DWORD(bytes[7]) << 24;
    const WORD hours = WORD(bytes[8] | bytes[9] << 8);

    // The end as a wide sum, with no 32-bit step to wrap.
    const unsigned __int128 end = (unsigned __int128)start + (unsigned __int128)hours * 3600u * 1000u;
    const bool today = now >= start && now < end;
    const unsigned __int128 tomorrow = (unsigned __int128)now + 86400000u;
    const bool nextDay = now < start && tomorrow >= start && tomorrow < end;
    const WORD expected = today || nextDay ? MatchStateOpen : (now < start ? MatchStateBefore : MatchStateClosed);

    const tagMatchTimeState state = MatchStateAt(now, start, hours);
    FUZZ_CHECK(state.wState == expected);
    FUZZ_CHECK(state.bEnrolEnabled == (expected == MatchStateOpen));
    FUZZ_CHECK(state.bSetPanelFlag == (expected == MatchStateBefore));
    FUZZ_CHECK(MatchEndTime(start, hours) == std::uint64_t(end));
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto seed = [](DWORD now, DWORD start, WORD hours) {
        std::string bytes(10, '\0');
        for (int i = 0; i < 4; ++i) bytes[std::size_t(i)] = char(now >> (8 * i));
        for (int i = 0; i < 4; ++i) bytes[std::size_t(4 + i)] = char(start >> (8 * i));
        bytes[8] = char(hours);
        bytes[9] = char(hours >> 8);
        return bytes;
    };
    constexpr DWORD hour = 3600000;
    return {seed(21 * hour, 22 * hour, 4), seed(1 * hour, 22 * hour, 4), seed(3 * hour, 22 * hour, 4),
            seed(12 * hour, 10 * hour, 1194), seed(9 * hour, 10 * hour, 4), seed(14 * hour, 10 * hour, 4),
            seed(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF), seed(68352, 28 * hour + 28675, 0), std::string()};
}

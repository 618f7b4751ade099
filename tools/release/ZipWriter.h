#pragma once
// Deterministic ZIP archives: entries sorted by name, "/" separators, one
// fixed time, MS-DOS host with the archive attribute, deflated at level 9,
// so that one folder always gives the same bytes (and the same MD5).

#include <cstdint>
#include <string>
#include <vector>

struct tagZipEntrySource {
    std::string name;  // "/" separators
    std::string bytes;
};

class CZipWriter {
public:
    // 2020-01-01 00:00:00 as MS-DOS date and time.
    static constexpr std::uint32_t kFixedDosTime = (std::uint32_t((2020 - 1980) << 9 | 1 << 5 | 1) << 16);

    // The archive of the entries (sorted here); false when minizip fails.
    static bool Build(std::vector<tagZipEntrySource> entries, std::string& archive);
    // Every file below the folder, named relative to it.
    static bool ReadFolder(const std::string& folder, std::vector<tagZipEntrySource>& entries, std::string& error);
};

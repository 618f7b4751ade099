// Arbitrary bytes as the UDP reply of the start-up check: a payload whose
// size is not a whole number of 64-byte records is ignored; otherwise every
// line written is one the updater takes and no more lines than records.
#include "FuzzTarget.h"
#include "SyncProtocol.h"
#include "VersionCheckFuzz.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CVersionListCheck check = MakeFuzzCheck();
    bool taken = check.CheckRecords(data, size);
    FUZZ_CHECK(taken == (size % sizeof(tagSyncFileItem) == 0));
    if (!taken) {
        FUZZ_CHECK(!check.HasStale() && check.Notes().empty());
        return 0;
    }
    CheckLines(check);
    std::size_t lines = 0;
    for (char c : check.UpdateList()) lines += c == '\n';
    FUZZ_CHECK(lines <= size / sizeof(tagSyncFileItem));
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto record = [](const char* name, const char* digest, DWORD size) {
        tagSyncFileItem item{};
        item.dwFileSize = size;
        std::strncpy(item.szFileName, name, sizeof(item.szFileName));
        std::strncpy(item.szFileMD5, digest, sizeof(item.szFileMD5));
        return std::string(reinterpret_cast<const char*>(&item), sizeof(item));
    };
    const char* key = "0123456789abcdef0123456789abcdef";
    return {record("gamehub_9.exe", key, 77) + record("socket_2.lua", key, 5),
            record("abcdefghijklmnopqrstuvwxyz", key, 1) + record("..\\x.exe", key, 2), std::string(100, 'x'), ""};
}

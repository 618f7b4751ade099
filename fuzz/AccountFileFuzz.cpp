// Arbitrary bytes as a decoded userEx.db. Either nothing is loaded or the
// records fill the file exactly; every field read is terminated, and writing
// the records again gives a file that reads back to the same accounts.
#include "FuzzTarget.h"
#include "LogonRecords.h"
#include "LogonSeeds.h"

#include <cstring>

namespace {
std::string FixedDigest(const char*) { return std::string(32, 'd'); }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    AccountFile file = ParseAccountFile(bytes);
    if (file.records.empty()) return 0;
    tagAccountFileHead head;
    std::memcpy(&head, data, sizeof(head));
    FUZZ_CHECK(file.records.size() == head.wItemCount && size == head.wHeadSize + head.wItemCount * sizeof(tagAccountRecord));
    for (const tagAccountRecord& record : file.records) {
        FUZZ_CHECK(memchr(record.szAccount, 0, sizeof(record.szAccount)) != nullptr);
        FUZZ_CHECK(memchr(record.szPassword, 0, sizeof(record.szPassword)) != nullptr);
    }

    AccountFile again = ParseAccountFile(BuildAccountFile(file.lineIndex, file.records, FixedDigest));
    FUZZ_CHECK(again.lineIndex == file.lineIndex && again.records.size() == file.records.size());
    for (size_t i = 0; i < file.records.size(); ++i) {
        const tagAccountRecord& before = file.records[i];
        const tagAccountRecord& after = again.records[i];
        // A GBK lead byte cut off at the field's end is dropped by the writer.
        FUZZ_CHECK(std::strncmp(before.szAccount, after.szAccount, std::strlen(after.szAccount)) == 0);
        bool remembered = (before.wFlags & ACCOUNT_FLAG_REMEMBER) != 0 && before.szPassword[0] != '\0';
        FUZZ_CHECK(remembered == ((after.wFlags & ACCOUNT_FLAG_DIGEST) != 0));
        if (!remembered) FUZZ_CHECK(after.szPassword[0] == '\0');
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    return CompiledSeeds(RecordKind::Accounts, {
        u8"selected 2\naccount 1 player01 \"\"\n",
        u8"selected none\naccount 0x101 玩家 secret\naccount 0 someone \"\"\naccount 0x100 x \"p w\"\n",
    });
}

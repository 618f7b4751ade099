// Arbitrary bytes as a line of relations.txt: a line read as a mark has a
// user id, a relation of 1 or 2, a terminated name that fits its field, and
// writes back to a line that reads the same.
#include "FuzzTarget.h"
#include "RelationLine.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string logon;
    tagRelationRecord record{};
    if (!CRelationLine::Read(line, logon, record)) return 0;
    FUZZ_CHECK(!logon.empty() && logon.find('\t') == std::string::npos);
    FUZZ_CHECK(record.dwUserID != 0 && (record.dwRelation == 1 || record.dwRelation == 2));
    FUZZ_CHECK(record.szName[sizeof(record.szName) - 1] == '\0');
    std::string again;
    tagRelationRecord reread{};
    FUZZ_CHECK(CRelationLine::Read(CRelationLine::Write(logon, record), again, reread));
    FUZZ_CHECK(again == logon && std::memcmp(&reread, &record, sizeof(record)) == 0);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    tagRelationRecord record{};
    record.dwUserID = 1001;
    record.dwRelation = 1;
    record.wFaceID = 3;
    std::strcpy(record.szName, "demo friend");
    std::vector<std::string> seeds{CRelationLine::Write("demo", record)};
    record.dwRelation = 2;
    std::memset(record.szName, 'n', sizeof(record.szName) - 1);
    seeds.push_back(CRelationLine::Write("demo", record));
    seeds.push_back("demo\t4294967296\t1\t0\tpast");
    seeds.push_back("demo\t7\t1\t3\tname\textra");
    return seeds;
}

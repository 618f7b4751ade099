// Arbitrary bytes as a game's "GameRank.XML": a document is taken whole or
// refused whole, and every title it gives is a name of the file cut to its
// limit.
#include "FuzzTarget.h"
#include "GameRankTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CGameRankTable table;
    const bool taken = table.Parse(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(taken != table.IsEmpty());
    for (std::int64_t score : {INT64_MIN, std::int64_t(-1), std::int64_t(0), std::int64_t(1000), INT64_MAX})
        for (WORD roomType : {0, 1, 2, 4, 0xFFFF}) {
            const std::string& title = table.GetLevelText(score, roomType);
            FUZZ_CHECK(title.size() <= CGameRankTable::kMaxNameLength);
            FUZZ_CHECK(!taken ? title.empty() : true);
        }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    return {"<?xml version=\"1.0\"?><GameRank><Ranks type=\"2\"><Rank score=\"0\" name=\"a\"/>"
            "<Rank score=\"100\" name=\"b\"/></Ranks><Ranks><Rank score=\"-5\" name=\"c\"/></Ranks></GameRank>",
            "<GameRank><Ranks><Rank score=\"x\" name=\"a\"/></Ranks></GameRank>", "<GameRank/>", ""};
}

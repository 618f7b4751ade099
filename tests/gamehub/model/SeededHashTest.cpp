// The hash of the tables keyed by ids a server chooses: ids picked to share
// one bucket of a table that hashes them as they are spread over a seeded
// table's buckets, and no two tables share a key.
#include "PlatformTypes.h"
#include "SeededHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr DWORD kIds = 20000;

// The largest bucket of a table holding the ids k x (the bucket count a
// plain table has with that many ids), k from 1.
template <class Hash>
std::size_t LongestBucketOfChosenIds()
{
    std::unordered_map<DWORD, int> plain;
    for (DWORD id = 1; id <= kIds; ++id) plain.emplace(id, 0);
    const DWORD buckets = DWORD(plain.bucket_count());
    std::unordered_map<DWORD, int, Hash> table;
    for (DWORD k = 1; k <= kIds; ++k) table.emplace(k * buckets, 0);
    std::size_t longest = 0;
    for (std::size_t bucket = 0; bucket < table.bucket_count(); ++bucket)
        longest = std::max(longest, table.bucket_size(bucket));
    return longest;
}

TEST(SeededHash, IdsChosenToShareABucketSpreadOverTheTable)
{
    // The attack itself: every id in one bucket of a plain table.
    ASSERT_EQ(LongestBucketOfChosenIds<std::hash<DWORD>>(), std::size_t(kIds));
    // Seeded, a bucket holds a handful (about 8 is the most expected of
    // 20,000 random keys in as many buckets).
    EXPECT_LE(LongestBucketOfChosenIds<CSeededHash>(), 16u);
}

TEST(SeededHash, EachTableHashesWithAKeyOfItsOwn)
{
    // Two tables that hashed alike would let a server learn one table's
    // buckets from another's.
    const CSeededHash first, second;
    int same = 0;
    for (DWORD id = 0; id < 64; ++id) same += first(id) == second(id) ? 1 : 0;
    EXPECT_LT(same, 4);
    // A table keeps its key: the same id, the same bucket.
    EXPECT_EQ(first(12345), first(12345));
}

}  // namespace

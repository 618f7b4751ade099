#pragma once
// The hash of the tables keyed by numbers a server chooses (user ids, kind
// and server ids). Hashed as they are, ids picked as multiples of a table's
// bucket count all land in one bucket, and each look-up walks every user or
// room; here each table draws a key of its own from the system's random
// source, and an id's hash is the top half of a x id + b (mod 2^64) with
// that key (a, b): for any two ids chosen without knowing the key, the
// chance that they share a bucket is about one in the bucket count.

#include <cstddef>
#include <cstdint>

class CSeededHash {
public:
    // A new key for each table (a table's hasher is made with it).
    CSeededHash();

    std::size_t operator()(std::uint32_t id) const noexcept
    {
        return std::size_t((m_qwFactor * id + m_qwOffset) >> 32);
    }

private:
    std::uint64_t m_qwFactor;
    std::uint64_t m_qwOffset;
};

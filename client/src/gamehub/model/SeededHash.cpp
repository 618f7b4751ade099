#include "SeededHash.h"

#include <chrono>
#include <random>

namespace {

std::uint64_t DrawWord()
{
    try {
        // The system's random source on both platforms (rand_s under
        // Windows, the kernel's elsewhere).
        std::random_device source;
        return (std::uint64_t(source()) << 32) | source();
    } catch (...) {
        // No source: the clock, which a server cannot read from afar to
        // the tick.
        return std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15u;
    }
}

}  // namespace

CSeededHash::CSeededHash() : m_qwFactor(DrawWord() | 1u), m_qwOffset(DrawWord()) {}

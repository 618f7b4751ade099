#pragma once
// Seeds for the login window's file readers: readable sources compiled by the
// record writer of the huffman tool, the same path the fixtures take.
#include "RecordSource.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

// The sources are UTF-8 (u8 literals: plain ones are compiled to GBK).
inline std::vector<std::string> CompiledSeeds(RecordKind kind, std::initializer_list<const char8_t*> sources)
{
    std::vector<std::string> seeds;
    for (const char8_t* source : sources) {
        std::vector<unsigned char> bytes;
        std::string error;
        if (!CompileRecords(kind, reinterpret_cast<const char*>(source), bytes, error)) {
            std::fprintf(stderr, "seed does not compile: %s\n", error.c_str());
            std::abort();
        }
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}

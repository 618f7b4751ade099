#pragma once
// A fuzz target defines LLVMFuzzerTestOneInput and its seed inputs. Built with
// libFuzzer it is a fuzzer; built with FuzzReplayMain.cpp it is a plain program
// that writes the seeds and replays a corpus, and runs in the test suite.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Inputs the reader is known to take, made with the system's own writers.
std::vector<std::string> FuzzSeeds();

// A property of the parser did not hold: report and stop like a sanitizer.
#define FUZZ_CHECK(condition)                                                   \
    do {                                                                        \
        if (!(condition)) {                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                       \
        }                                                                       \
    } while (0)

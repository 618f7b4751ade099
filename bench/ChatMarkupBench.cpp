// Chat mark-up parsing over a mix of chat lines as rooms write them, against
// a plain scan of the same bytes for "<" and ">" in the same run.
#include "ChatLines.h"
#include "ChatMarkupParser.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

size_t TotalBytes(const std::vector<std::string>& lines)
{
    size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    return total;
}

void BM_ChatMarkupParse(benchmark::State& state)
{
    const std::vector<std::string> lines = ChatLines();
    tagChatCharFormat base{};
    base.cbSize = sizeof(base);
    base.dwMask = kChatBaseMask;
    base.yHeight = 180;
    std::strcpy(base.szFaceName, "宋体");
    for (auto _ : state) {
        for (const std::string& line : lines) {
            CChatMarkupParser parser;  // a fresh parser per line, as the proxy makes one
            parser.Parse(line, base);
            benchmark::DoNotOptimize(parser.GetSegment(0));
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TotalBytes(lines)));
}
BENCHMARK(BM_ChatMarkupParse);

// The reference: find every "<" and ">" of the same lines.
void BM_BracketScan(benchmark::State& state)
{
    const std::vector<std::string> lines = ChatLines();
    for (auto _ : state) {
        size_t found = 0;
        for (const std::string& line : lines)
            for (size_t at = line.find_first_of("<>"); at != std::string::npos; at = line.find_first_of("<>", at + 1))
                ++found;
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TotalBytes(lines)));
}
BENCHMARK(BM_BracketScan);

}  // namespace

// Chat mark-up parsing over a mix of chat lines as rooms write them, against
// a plain scan of the same bytes for "<" and ">" in the same run.
#include "ChatMarkupParser.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ChatLines()
{
    const char* lines[] = {
        "<s=9,c=#414991,f=宋体>张三[<a>zhangsan</a>]说道：<f=宋体,s=9,c=#000000>大家好，今天谁来一局？/:05\n",
        "<s=9,c=#969696,f=宋体>路人甲[<a>passer</a>]说道：<s=9,c=#969696,f=宋体>有人吗\n",
        "<c=#008000>李四[<a>lisi</a>]悄悄对你说道：<f=宋体,s=12,c=#ff0000,u,b>快来三号桌！/:12/:12\n",
        "<s=9,c=#414991,f=宋体>王五[<a>wangwu</a>]:<f=宋体,s=9,c=#000000>王五拍了拍张三的肩膀\n",
        "纯文本一行，没有任何标记，只是很长的一句话用来看看扫描的速度到底如何。\n",
        "<b>粗体<i>斜体</i></b><u>下划线</u><g=#ffff00>背景<c=#0000ff>蓝色 x<y 与 a<b\n",
    };
    return {std::begin(lines), std::end(lines)};
}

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

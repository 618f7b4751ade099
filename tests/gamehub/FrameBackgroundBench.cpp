// Benchmark under Wine: the main frame's background at 1920 × 1080, a full
// paint from its buffer and a composition of the buffer, each against one
// BitBlt of that size measured in the same run.
//   gamehub_frame_bench [<res folder>]   (default: the staged dist\res)
#include "FrameBackground.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The fastest of several rounds, in microseconds per call: the others met
// other work of the machine.
double Fastest(const std::function<void()>& call, int calls = 50, int rounds = 7)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    double best = 1e30;
    call();
    for (int round = 0; round < rounds; ++round) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        for (int i = 0; i < calls; ++i) call();
        QueryPerformanceCounter(&end);
        best = std::min(best, double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart) / calls);
    }
    return best;
}

HBITMAP Section(int depth)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, WORD(depth), BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    std::string res;
    if (argc > 1) {
        res = argv[1];
    } else {
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        res = path;
        res = res.substr(0, res.find_last_of('\\')) + "\\..\\dist\\res";
    }
    CSkinAttribute::SetResourceDirectory(res.c_str());
    CFrameBackground background;
    background.LoadImages(3);
    if (!background.Prepare(kWidth, kHeight)) {
        std::fprintf(stderr, "no background composed from %s\n", res.c_str());
        return 1;
    }
    // The window's surface stands in as a section of the screen's depth;
    // the reference copies one buffer of the same depth to it.
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP surface = Section(32), source = Section(24);
    HGDIOBJ oldTarget = SelectObject(target, surface);
    HDC from = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source);
    const RECT all{0, 0, kWidth, kHeight};

    double blit = Fastest([&] { BitBlt(target, 0, 0, kWidth, kHeight, from, 0, 0, SRCCOPY); });
    double paint = Fastest([&] { background.Paint(target, all); });
    double compose = Fastest([&] {
        background.SetDirty();
        background.Prepare(kWidth, kHeight);
    });
    std::printf("1920x1080: BitBlt %.0f us, full paint from the buffer %.0f us (%.2f x BitBlt), "
                "composing the buffer %.0f us (%.2f x BitBlt)\n",
                blit, paint, paint / blit, compose, compose / blit);

    SelectObject(from, oldFrom);
    SelectObject(target, oldTarget);
    DeleteDC(from);
    DeleteDC(target);
    DeleteObject(source);
    DeleteObject(surface);
    UninitSkinUi();
    return 0;
}

// Benchmark under Wine: the main frame at 1920 × 1080 against one BitBlt of
// that size measured in the same run. The real frame, logged on, paints its
// whole client (WM_PRINTCLIENT: the buffer, the caption line, the banner's
// frame and the controls drawn off screen and copied out), once from its
// buffer and once with the buffer to be composed again; the background alone
// is measured too: its paint from the buffer and its composition.
//   gamehub_frame_bench [<res folder>]   (default: the staged dist\res)
// Run from build/win32/bin, beside the component libraries the frame loads:
//   scripts/wine-run.sh build/win32/bin/gamehub_frame_bench.exe
#include "FrameBackground.h"
#include "GameFrame.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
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

// The real frame, logged on, at 1920 × 1080 whatever the screen: the size is
// set without the tracking limits, which a smaller screen would impose.
std::unique_ptr<CGameFrame> MakeFrame()
{
    if (!CWnd::RegisterWndClass(kLobbyWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), LoadCursor(nullptr, IDC_ARROW)))
        return nullptr;
    tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
    user.dwUserID = 10001;
    std::strcpy(user.szAccount, "player1");
    std::strcpy(user.szDisplayName, "小明");
    auto frame = std::make_unique<CGameFrame>();
    if (!frame->CreateFrame()) return nullptr;
    SetWindowPos(frame->m_hWnd, nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    RECT client = frame->GetClientRect();
    if (client.right != kWidth || client.bottom != kHeight) return nullptr;
    return frame;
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

    OleInitialize(nullptr);
    std::unique_ptr<CGameFrame> frame = MakeFrame();
    if (frame == nullptr) {
        std::fprintf(stderr, "no 1920 x 1080 frame\n");
        return 1;
    }
    const auto framePaint = [&] { frame->SendMessage(WM_PRINTCLIENT, WPARAM(target), PRF_CLIENT); };
    framePaint();
    const CFrameBuffer& frameBuffer = frame->GetBackground().GetBuffer();
    if (frameBuffer.GetWidth() != kWidth || frameBuffer.GetHeight() != kHeight || frameBuffer.IsDirty()) {
        std::fprintf(stderr, "the frame's buffer is not 1920 x 1080\n");
        return 1;
    }

    const double blit = Fastest([&] { BitBlt(target, 0, 0, kWidth, kHeight, from, 0, 0, SRCCOPY); });
    const double frameFull = Fastest(framePaint);
    const double frameRebuild = Fastest([&] {
        frame->SetBackgroundDirty(true);
        framePaint();
    });
    const double paint = Fastest([&] { background.Paint(target, all); });
    const double compose = Fastest([&] {
        background.SetDirty();
        background.Prepare(kWidth, kHeight);
    });
    const auto line = [&](const char* what, double us) {
        std::printf("  %-52s %8.0f us  %6.2f x BitBlt\n", what, us, us / blit);
    };
    std::printf("1920x1080, the buffer at %d bits per pixel:\n", frameBuffer.GetDepth());
    line("one BitBlt", blit);
    line("frame: full paint from its buffer (WM_PRINTCLIENT)", frameFull);
    line("frame: full paint that composes the buffer again", frameRebuild);
    line("background alone: paint from the buffer", paint);
    line("background alone: composing the buffer", compose);

    g_GlobalUnits.GetLogonUserData() = tagLogonUserData{};
    frame->DestroyWindow();
    frame.reset();
    OleUninitialize();

    SelectObject(from, oldFrom);
    SelectObject(target, oldTarget);
    DeleteDC(from);
    DeleteDC(target);
    DeleteObject(source);
    DeleteObject(surface);
    UninitSkinUi();
    return 0;
}

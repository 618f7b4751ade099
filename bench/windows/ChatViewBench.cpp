// The chat view in a busy room (run by hand under Wine or on Windows):
// lines of the chat mix, with faces and every 25th a system line, go
// through a message proxy from framekit.dll into one view; then the same
// lines' plain text is appended with EM_REPLACESEL to a second view of the
// same kind. Prints the cost per line of the first and the last 1,000 lines
// of each, in elapsed and in thread time, their ratios and the longest
// single line, and after 1,000 lines and at the end what the view and the
// process hold.
//   chat_view_bench [lines [runs [shown]]]     (default 10000 lines, 3 runs)
// "shown" puts the views on screen and paints them after every line, as a
// room that gets one line at a time does; otherwise they are hidden and the
// cost is the view's and the proxy's own.
#include "ChatLines.h"
#include "ChatMarkupParser.h"
#include "FramekitInterface.h"
#include "ModuleFolders.h"
#include "SkinAttribute.h"
#include "SkinRichEdit.h"
#include "SkinRichEditPicture.h"
#include "SkinUi.h"
#include "TempldateHelper.h"
#include "Wnd.h"

#include <windows.h>
#include <objidl.h>
#include <richole.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kSystemEvery = 25;
constexpr int kWindow = 1000;  // lines at the start and at the end compared
constexpr const char* kSystemLine =
    "您必须游戏盘数超过 100 盘(局)才能使用前缀，即刻成为会员 http://127.0.0.1/shop/vip 立即解除聊天限制，大厅随意发言！";

struct Proxy : CTempldateHelper<IMessageProxy> {
    Proxy() : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "framekit.dll", "CreateMessageProxy") {}
};

// Line `index` as the room writes it: the mix in turn, its face codes the
// faces in turn, every 25th line a system line.
struct tagBenchLine {
    bool bSystem;
    std::string strMarkup;
    std::string strPlain;  // the text the view shows for it
};

tagBenchLine LineAt(int index, const std::vector<std::string>& mix, int& nextFace)
{
    if ((index + 1) % kSystemEvery == 0) return {true, kSystemLine, std::string(kSystemLine) + "\n"};
    std::string markup = mix[size_t(index) % mix.size()];
    for (size_t at = markup.find("/:"); at != std::string::npos && at + 3 < markup.size(); at = markup.find("/:", at + 4)) {
        const int code = nextFace++ % 60 + 1;
        markup[at + 2] = char('0' + code / 10);
        markup[at + 3] = char('0' + code % 10);
    }
    tagChatCharFormat base{};
    base.cbSize = sizeof(base);
    CChatMarkupParser parser;
    parser.Parse(markup, base);
    std::string plain;
    for (int i = 0; i < parser.GetSegmentCount(); ++i)
        if (parser.GetSegment(i)->dwKind == MARKUP_SEGMENT_TEXT) plain += parser.GetSegment(i)->strText;
    return {false, markup, plain};
}

// The distinct bitmaps behind a view's pictures, read through each object's
// data as the control reads it.
long DistinctBitmaps(CSkinRichEdit& view)
{
    IRichEditOle* ole = nullptr;
    view.SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
    std::set<HBITMAP> bitmaps;
    for (LONG i = 0; ole != nullptr && i < ole->GetObjectCount(); ++i) {
        REOBJECT object{};
        object.cbStruct = sizeof(object);
        if (FAILED(ole->GetObject(i, &object, REO_GETOBJ_POLEOBJ))) continue;
        IDataObject* data = nullptr;
        if (SUCCEEDED(object.poleobj->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
            FORMATETC format{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
            STGMEDIUM medium{};
            if (SUCCEEDED(data->GetData(&format, &medium))) {
                bitmaps.insert(medium.hBitmap);
                ReleaseStgMedium(&medium);
            }
            data->Release();
        }
        object.poleobj->Release();
    }
    if (ole != nullptr) ole->Release();
    return long(bitmaps.size());
}

// Committed private memory, summed over the address space: the same figure
// on Windows and under Wine, which reports no private usage of its own.
SIZE_T PrivateBytes()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        char* next = static_cast<char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

void PrintHeld(int lines, CSkinRichEdit& view)
{
    std::printf("    after %5d lines: %6ld characters, %4ld rows, %4ld pictures on %2ld bitmaps; picture objects %4ld; "
                "private bytes %5.1f MiB; GDI objects ",
                lines, view.GetTextLength(), long(view.SendMessage(EM_GETLINECOUNT)), view.GetPictureCount(),
                DistinctBitmaps(view), CSkinRichEditPicture::LiveObjects(), double(PrivateBytes()) / (1024.0 * 1024.0));
    SetLastError(0);
    DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (gdi == 0 && GetLastError() != 0) std::printf("not counted by this system\n");
    else std::printf("%lu\n", static_cast<unsigned long>(gdi));
}

double Now()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

// The thread's own time (kernel and user): less disturbed than elapsed time
// on a busy machine, though counted in coarse ticks under Wine.
double ThreadSeconds()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto seconds = [](FILETIME t) { return (double(t.dwHighDateTime) * 4294967296.0 + double(t.dwLowDateTime)) / 1e7; };
    return seconds(kernel) + seconds(user);
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

struct tagCost {
    double firstElapsed = 0, lastElapsed = 0, firstThread = 0, lastThread = 0, longest = 0;
};

// Writes `lines` lines with `write` into a shown or hidden view, painting
// and taking the messages after each as a room's loop would; times the first
// and the last kWindow lines.
tagCost Write(int lines, bool shown, const std::function<void(CSkinRichEdit&, int)>& write, bool printHeld)
{
    CWnd host;
    CSkinRichEdit view;
    tagCost cost;
    if (!host.CreateEx(0, "ChatViewBenchHost", "", WS_POPUP | (shown ? WS_VISIBLE : 0), 0, 0, 520, 400, nullptr) ||
        !view.Create(ES_READONLY | WS_VISIBLE | WS_VSCROLL | ES_AUTOVSCROLL, {0, 0, 520, 400}, host.m_hWnd, 100))
        return cost;
    const int window = lines < kWindow ? lines : kWindow;
    double elapsed = 0, thread = 0;
    for (int i = 0; i < lines; ++i) {
        if (i == 0 || i == lines - window) {
            elapsed = Now();
            thread = ThreadSeconds();
        }
        const double start = Now();
        write(view, i);
        if (shown) UpdateWindow(view.m_hWnd);
        PumpMessages();
        const double took = Now() - start;
        if (took > cost.longest) cost.longest = took;
        if (i + 1 == window) {
            cost.firstElapsed = (Now() - elapsed) / window;
            cost.firstThread = (ThreadSeconds() - thread) / window;
        }
        if (i + 1 == lines) {
            cost.lastElapsed = (Now() - elapsed) / window;
            cost.lastThread = (ThreadSeconds() - thread) / window;
        }
        if (printHeld && (i + 1 == kWindow || i + 1 == lines)) PrintHeld(i + 1, view);
    }
    return cost;
}

void PrintCost(const char* name, const tagCost& cost)
{
    std::printf("    %-6s per line: first %7.1f us, last %7.1f us (thread time %7.1f, %7.1f); last/first %.2f (thread "
                "time %.2f); longest line %.1f ms\n",
                name, cost.firstElapsed * 1e6, cost.lastElapsed * 1e6, cost.firstThread * 1e6, cost.lastThread * 1e6,
                cost.lastElapsed / cost.firstElapsed, cost.lastThread / cost.firstThread, cost.longest * 1e3);
}

bool Run(int lines, bool shown, const std::vector<std::string>& mix)
{
    std::vector<tagBenchLine> written;
    int nextFace = 0;
    for (int i = 0; i < lines; ++i) written.push_back(LineAt(i, mix, nextFace));
    Proxy proxy;
    if (!proxy.CreateInstance()) return false;
    std::printf("  chat view:\n");
    const tagCost chat = Write(lines, shown, [&](CSkinRichEdit& view, int i) {
        if (i == 0) proxy->SetRichEditHwnd(&view);
        const tagBenchLine& line = written[size_t(i)];
        if (line.bSystem) proxy->InsertSystemString(line.strMarkup.c_str(), 0);
        else proxy->InsertMarkup(line.strMarkup.c_str(), nullptr);
    }, true);
    std::printf("  plain view:\n");
    const tagCost plain = Write(lines, shown, [&](CSkinRichEdit& view, int i) {
        view.SendMessage(EM_SETSEL, WPARAM(-1), -1);
        view.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(written[size_t(i)].strPlain.c_str()));
    }, true);
    PrintCost("chat", chat);
    PrintCost("plain", plain);
    std::printf("    chat/plain: first %.2f, last %.2f (thread time %.2f, %.2f)\n", chat.firstElapsed / plain.firstElapsed,
                chat.lastElapsed / plain.lastElapsed, chat.firstThread / plain.firstThread,
                chat.lastThread / plain.lastThread);
    return chat.firstElapsed > 0 && plain.firstElapsed > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    const bool shown = argc > 3 && std::strcmp(argv[3], "shown") == 0;
    if (lines <= 0 || runs <= 0) return 2;
    // Faces under the working folder, the system line's picture under the
    // skin's resource folder: the staged install folder has both.
    const std::string dist = ProgramFolder() + "\\..\\dist";
    if (!SetCurrentDirectoryA(dist.c_str()) || !InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory((dist + "\\res").c_str());
    if (!CWnd::RegisterWndClass("ChatViewBenchHost")) return 1;
    std::printf("chat view, %s: %d lines (every %dth a system line)\n", shown ? "shown and painted" : "hidden", lines,
                kSystemEvery);
    const std::vector<std::string> mix = ChatLines();
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d\n", run);
        if (!Run(lines, shown, mix)) return 1;
        std::fflush(stdout);
    }
    UninitSkinUi();
    return 0;
}

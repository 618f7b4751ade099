// The chat view in a busy room (run by hand under Wine or on Windows):
// lines of the chat mix, with faces and every 25th a system line, go
// through a message proxy from framekit.dll into a view, and the same
// lines' plain text is appended with EM_REPLACESEL to a view of the same
// kind. Prints what a view and the process hold after 1,000 lines and after
// all, then the cost per line of the first and of the last 1,000 lines of
// each, in elapsed and in thread time, their ratios and the longest line.
//   chat_view_bench [lines [runs [shown]]]     (default 10000 lines, 3 runs)
// Under Wine, from a built win32 preset:
//   scripts/wine-run.sh build/win32/bin/chat_view_bench.exe
// "shown" puts the views on screen and paints them after every line, as a
// room that gets one line at a time does; otherwise they are hidden and the
// cost is the view's and the proxy's own.
//   chat_view_bench line [runs]                (default 5 runs)
// One line of many pieces, as a server's notice may be: a system line of web
// addresses between blanks, and mark-up lines of formatting pieces
// ("<b>x</b>y") and of faces, each written whole into an empty view at 100
// and at 800 pieces. Prints the cost per piece of each and the ratio 800/100
// (1.0 where a line costs in proportion to its pieces), the fastest of the
// runs; the same text appended plain in one EM_REPLACESEL is the reference.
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

// The process's GDI objects. Wine counts none for GetGuiResources, but
// answers GetObjectType for a bare index into its handle table, so there
// the live entries are counted.
long GdiObjects()
{
    SetLastError(0);
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0 || GetLastError() == 0) return long(counted);
    long live = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

void PrintHeld(int lines, CSkinRichEdit& view)
{
    std::printf("    after %5d lines: %6ld characters, %4ld rows, %4ld pictures on %2ld bitmaps; picture objects %4ld; "
                "private bytes %5.1f MiB; GDI objects %ld\n",
                lines, view.GetTextLength(), long(view.SendMessage(EM_GETLINECOUNT)), view.GetPictureCount(),
                DistinctBitmaps(view), CSkinRichEditPicture::LiveObjects(), double(PrivateBytes()) / (1024.0 * 1024.0),
                GdiObjects());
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

// A view on a host of its own, written as a room writes its chat view (a
// proxy's mark-up and system lines) or as plain text with EM_REPLACESEL.
class CBenchView {
public:
    bool Create(bool shown, bool chat)
    {
        if (!m_host.CreateEx(0, "ChatViewBenchHost", "", WS_POPUP | (shown ? WS_VISIBLE : 0), 0, 0, 520, 400, nullptr) ||
            !view.Create(ES_READONLY | WS_VISIBLE | WS_VSCROLL | ES_AUTOVSCROLL, {0, 0, 520, 400}, m_host.m_hWnd, 100))
            return false;
        m_shown = shown;
        if (!chat) return true;
        m_chat = true;
        return m_proxy.CreateInstance() && m_proxy->SetRichEditHwnd(&view);
    }
    // One line, painted and its messages taken as a room's loop would.
    void Write(const tagBenchLine& line)
    {
        if (!m_chat) {
            view.SendMessage(EM_SETSEL, WPARAM(-1), -1);
            view.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.strPlain.c_str()));
        } else if (line.bSystem) {
            m_proxy->InsertSystemString(line.strMarkup.c_str(), 0);
        } else {
            m_proxy->InsertMarkup(line.strMarkup.c_str(), nullptr);
        }
        if (m_shown) UpdateWindow(view.m_hWnd);
        PumpMessages();
    }

    IMessageProxy* Writer() { return m_proxy.GetInterface(); }

    CSkinRichEdit view;

private:
    CWnd m_host;
    Proxy m_proxy;
    bool m_shown = false, m_chat = false;
};

// What one view and the process hold after 1,000 lines and after all.
bool PrintWhatIsHeld(int lines, const std::vector<tagBenchLine>& written)
{
    {
        CBenchView chat;
        if (!chat.Create(false, true)) return false;
        for (int i = 0; i < lines; ++i) {
            chat.Write(written[size_t(i)]);
            if (i + 1 == kWindow || i + 1 == lines) PrintHeld(i + 1, chat.view);
        }
    }
    std::printf("    view gone: picture objects %ld, private bytes %.1f MiB, GDI objects %ld\n",
                CSkinRichEditPicture::LiveObjects(), double(PrivateBytes()) / (1024.0 * 1024.0), GdiObjects());
    return true;
}

struct tagCost {
    double elapsed = 0, thread = 0, longest = 0;
};

// The first and the last kWindow lines, timed in turns of 100 lines on a
// fresh view and on one that has taken every line before them, for the chat
// and the plain text alike: a busy machine slows all four the same.
bool CompareFirstAndLast(int lines, bool shown, const std::vector<tagBenchLine>& written)
{
    const int window = lines < kWindow ? lines : kWindow, slice = window < 100 ? window : 100;
    CBenchView views[4];  // chat first, chat last, plain first, plain last
    for (int v = 0; v < 4; ++v)
        if (!views[v].Create(shown, v < 2)) return false;
    for (int i = 0; i < lines - window; ++i) {
        views[1].Write(written[size_t(i)]);
        views[3].Write(written[size_t(i)]);
    }
    tagCost costs[4];
    for (int from = 0; from < window; from += slice) {
        for (int v = 0; v < 4; ++v) {
            const int first = (v % 2 == 0 ? 0 : lines - window) + from;
            const double elapsed = Now(), thread = ThreadSeconds();
            for (int i = first; i < first + slice && i < lines; ++i) {
                const double start = Now();
                views[v].Write(written[size_t(i)]);
                const double took = Now() - start;
                if (took > costs[v].longest) costs[v].longest = took;
            }
            costs[v].elapsed += Now() - elapsed;
            costs[v].thread += ThreadSeconds() - thread;
        }
    }
    const char* names[2] = {"chat", "plain"};
    for (int k = 0; k < 2; ++k) {
        const tagCost &first = costs[2 * k], &last = costs[2 * k + 1];
        std::printf("    %-5s per line: first %7.1f us, last %7.1f us (thread time %7.1f, %7.1f): last/first %.2f "
                    "(thread time %.2f); longest line %.1f ms\n",
                    names[k], first.elapsed / window * 1e6, last.elapsed / window * 1e6, first.thread / window * 1e6,
                    last.thread / window * 1e6, last.elapsed / first.elapsed, last.thread / first.thread,
                    last.longest * 1e3);
    }
    std::printf("    chat/plain: first %.2f, last %.2f (thread time %.2f, %.2f)\n", costs[0].elapsed / costs[2].elapsed,
                costs[1].elapsed / costs[3].elapsed, costs[0].thread / costs[2].thread, costs[1].thread / costs[3].thread);
    return true;
}

// A line of `pieces` pieces of one kind: the text the proxy is given.
std::string LineOfPieces(const char* kind, int pieces)
{
    std::string line;
    for (int i = 0; i < pieces / 2; ++i) {
        if (std::strcmp(kind, "addresses") == 0) line += "http://h" + std::to_string(i % 10) + " ";
        else if (std::strcmp(kind, "formats") == 0) line += "<b>x</b>y";
        else line += "x/:" + std::string(i % 60 + 1 < 10 ? "0" : "") + std::to_string(i % 60 + 1);
    }
    return line;
}

// The fastest of `runs` writes of the line into an emptied view, in seconds.
double FastestLine(CBenchView& view, const char* kind, const std::string& line, int runs, IMessageProxy* proxy)
{
    double fastest = 1e9;
    for (int run = 0; run < runs; ++run) {
        view.view.CleanScreen();
        PumpMessages();
        const double start = Now();
        if (std::strcmp(kind, "addresses") == 0) {
            proxy->InsertSystemString(line.c_str(), 0);
        } else if (std::strcmp(kind, "plain") == 0) {
            view.view.SendMessage(EM_SETSEL, WPARAM(-1), -1);
            view.view.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
        } else {
            proxy->InsertMarkup(line.c_str(), nullptr);
        }
        const double took = Now() - start;
        if (took < fastest) fastest = took;
    }
    return fastest;
}

bool CompareLinesOfPieces(int runs)
{
    CBenchView view;
    if (!view.Create(false, true)) return false;
    IMessageProxy* proxy = view.Writer();
    std::printf("one line of many pieces, written into an empty view (fastest of %d runs):\n", runs);
    for (const char* kind : {"addresses", "formats", "faces"}) {
        const std::string shortLine = LineOfPieces(kind, 100), longLine = LineOfPieces(kind, 800);
        const double shortCost = FastestLine(view, kind, shortLine, runs, proxy) / 100;
        const double longCost = FastestLine(view, kind, longLine, runs, proxy) / 800;
        // The same bytes as plain text in one insertion, per byte.
        const double plainShort = FastestLine(view, "plain", shortLine, runs, proxy) / double(shortLine.size());
        const double plainLong = FastestLine(view, "plain", longLine, runs, proxy) / double(longLine.size());
        std::printf("    %-9s per piece: 100 pieces (%4zu bytes) %7.1f us, 800 pieces (%4zu bytes) %7.1f us: 800/100 %.2f\n"
                    "              plain, one insertion: %7.1f ms and %7.1f ms, per byte 800/100 %.2f; "
                    "line/plain at 100 %.1f, at 800 %.1f\n",
                    kind, shortLine.size(), shortCost * 1e6, longLine.size(), longCost * 1e6, longCost / shortCost,
                    plainShort * double(shortLine.size()) * 1e3, plainLong * double(longLine.size()) * 1e3,
                    plainLong / plainShort, shortCost * 100 / (plainShort * double(shortLine.size())),
                    longCost * 800 / (plainLong * double(longLine.size())));
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool oneLine = argc > 1 && std::strcmp(argv[1], "line") == 0;
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    const bool shown = argc > 3 && std::strcmp(argv[3], "shown") == 0;
    if (!oneLine && (lines <= 0 || runs <= 0)) return 2;
    // Faces under the working folder, the system line's picture under the
    // skin's resource folder: the staged install folder has both.
    const std::string dist = ProgramFolder() + "\\..\\dist";
    if (!SetCurrentDirectoryA(dist.c_str()) || !InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory((dist + "\\res").c_str());
    if (!CWnd::RegisterWndClass("ChatViewBenchHost")) return 1;
    if (oneLine) {
        const int lineRuns = argc > 2 ? std::atoi(argv[2]) : 5;
        const bool done = lineRuns > 0 && CompareLinesOfPieces(lineRuns);
        UninitSkinUi();
        return done ? 0 : 1;
    }
    std::printf("chat view, %s: %d lines (every %dth a system line)\n", shown ? "shown and painted" : "hidden", lines,
                kSystemEvery);
    const std::vector<std::string> mix = ChatLines();
    std::vector<tagBenchLine> written;
    int nextFace = 0;
    for (int i = 0; i < lines; ++i) written.push_back(LineAt(i, mix, nextFace));
    std::printf("held:\n    before any view: private bytes %.1f MiB, GDI objects %ld\n",
                double(PrivateBytes()) / (1024.0 * 1024.0), GdiObjects());
    if (!PrintWhatIsHeld(lines, written)) return 1;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d:\n", run);
        if (!CompareFirstAndLast(lines, shown, written)) return 1;
        std::fflush(stdout);
    }
    UninitSkinUi();
    return 0;
}

// The installer's scenes that scripts/screenshot.sh photographs:
//   setupkit_scenes <scene> <ready file> <done file>
// "licence", "options", "copying" (a slide mid-fade, the bar part-way),
// "finish", "quit" (the quit question over the licence page), "refusal" (the
// running-lobby refusal over the options page). Nothing is installed.
#include "InitFrame.h"
#include "ResignDlg.h"
#include "SceneWatch.h"
#include "SetupkitIds.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

void CloseDialogs()
{
    if (HWND dialog = FindWindowA("#32770", nullptr)) PostMessageA(dialog, WM_COMMAND, IDC_RESIGN_CANCEL, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const struct {
        const char* name;
        int page;
        UINT question;
    } scenes[] = {{"licence", 0, 0}, {"options", 1, 0},          {"copying", 2, 0},
                  {"finish", 3, 0},  {"quit", 0, IDS_QUIT}, {"refusal", 1, IDS_LOBBY_RUNNING}};
    std::vector<std::string> names;
    for (const auto& s : scenes) names.push_back(s.name);
    const char* every = EveryScenesFolder(argc, argv);
    if (every == nullptr)
        if (int end = CheckSceneCall(argc, argv, names); end >= 0) return end;
    const auto run = [&](const std::string& scene, const char* readyFile, const char* doneFile) {
        const auto* chosen = std::find_if(std::begin(scenes), std::end(scenes),
                                          [&](const auto& s) { return scene == s.name; });
        CInitFrame frame;
        if (!frame.CreateInitFrame()) return 1;
        frame.ShowWindow(SW_SHOW);
        frame.ShowPageForScene(chosen->page, 0.42f, 60);
        WatchSceneFiles(readyFile, doneFile, CloseDialogs);
        if (chosen->question != 0) {
            CResignDlg dialog(chosen->question, frame.m_hWnd);
            dialog.DoModal();
        }
        RunSceneLoop();
        return 0;
    };
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr);
    const int result = every != nullptr ? RunEveryScene(names, every, run) : run(argv[1], argv[2], argv[3]);
    Gdiplus::GdiplusShutdown(gdiplus);
    return result;
}

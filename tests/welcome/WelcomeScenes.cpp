// The welcome tip's scene that scripts/screenshot.sh photographs:
//   welcome_scenes tip <ready file> <done file>
// A desktop of this program's own with the new icon among others, and
// welcome.exe started as the installer starts it.
#include "FakeDesktop.h"
#include "InstallNames.h"
#include "SceneWatch.h"

namespace {

DWORD g_welcomeProcess = 0;
const char* g_ready = nullptr;
const char* g_done = nullptr;
int g_checks = 0;

BOOL CALLBACK FindShownWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != g_welcomeProcess || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// welcome.exe shows its tip once it has found the icon on this desktop,
// which may be well after the scene's first second: the scene counts as
// ready from then on (or after 30 s, showing what there is).
void CALLBACK WatchOnceTheTipShows(HWND, UINT, UINT_PTR id, DWORD)
{
    bool shown = false;
    EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&shown));
    if (!shown && ++g_checks < 600) return;
    KillTimer(nullptr, id);
    WatchSceneFiles(g_ready, g_done);
}

}  // namespace

int main(int argc, char** argv)
{
    if (int end = CheckSceneCall(argc, argv, {"tip"}); end >= 0) return end;
    CFakeDesktop desktop({"我的电脑", "回收站", "网上邻居", kDesktopShortcutCaption});
    std::string program = SceneProgramFolder() + "\\" + kWelcomeProgram;
    std::string line = '"' + program + "\" [" + kDesktopShortcutCaption + "]";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    g_welcomeProcess = process.dwProcessId;
    g_ready = argv[2];
    g_done = argv[3];
    SetTimer(nullptr, 0, 50, WatchOnceTheTipShows);
    RunSceneLoop();
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

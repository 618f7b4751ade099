// The welcome tip's scene that tests/welcome/screenshots.sh photographs:
//   welcome_scenes tip <ready file> <done file>
// A desktop of this program's own with the new icon among others, and
// welcome.exe started as the installer starts it.
#include "FakeDesktop.h"
#include "InstallNames.h"
#include "SceneWatch.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "tip") != 0) return 2;
    CFakeDesktop desktop({"我的电脑", "回收站", "网上邻居", kDesktopShortcutCaption});
    std::string program = SceneProgramFolder() + "\\" + kWelcomeProgram;
    std::string line = '"' + program + "\" [" + kDesktopShortcutCaption + "]";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    WatchSceneFiles(argv[2], argv[3]);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

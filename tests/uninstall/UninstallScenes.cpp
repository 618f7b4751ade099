// The uninstaller's scenes that scripts/screenshot.sh photographs:
//   uninstall_scenes <scene> <ready file> <done file>
// "progress": the progress window part-way through a removal; "unfinished":
// the window after a walk that left entries, with its advice. Nothing is
// removed: the window is shown with the messages the worker would post.
#include "SceneWatch.h"
#include "UninstallWindow.h"
#include "WindowMessages.h"

#include <windows.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (int end = CheckSceneCall(argc, argv, {"progress", "unfinished"}); end >= 0) return end;
    bool unfinished = std::strcmp(argv[1], "unfinished") == 0;
    CUninstallWindow window;
    if (window.Create(GetModuleHandleA(nullptr)) != UninstallError::None) return 1;
    if (window.LoadArt() != UninstallError::None) return 1;
    PostMessageA(window.Handle(), WM_RESOLVE_PROGRESS, 5, 12);
    // The advice stays for its time; the scene's end comes from the watcher.
    if (unfinished) PostMessageA(window.Handle(), WM_RESOLVE_FINISH, 1, 0);
    WatchSceneFiles(argv[2], argv[3]);
    window.RunMessageLoop();
    return 0;
}

// The uninstaller's scenes that scripts/screenshot.sh photographs:
//   uninstall_scenes <scene> <ready file> <done file>
// "progress": the progress window part-way through a removal. Nothing is
// removed: the window is shown with the messages the worker would post.
#include "SceneWatch.h"
#include "UninstallWindow.h"
#include "WindowMessages.h"

#include <windows.h>


int main(int argc, char** argv)
{
    if (int end = CheckSceneCall(argc, argv, {"progress"}); end >= 0) return end;
    CUninstallWindow window;
    if (window.Create(GetModuleHandleA(nullptr)) != UninstallError::None) return 1;
    if (window.LoadArt() != UninstallError::None) return 1;
    PostMessageA(window.Handle(), WM_RESOLVE_PROGRESS, 5, 12);
    WatchSceneFiles(argv[2], argv[3]);
    window.RunMessageLoop();
    return 0;
}

// uninstall.exe: removes the installed client. Everything that can end it
// early (rights, the window, the question, a running lobby, the art, the
// folder) is settled before anything is removed; then the worker empties
// the folder under the progress window, and the batch file finishes the job
// once this process has ended. No command line is read.
#include "AdministratorToken.h"
#include "InstallFolder.h"
#include "InstallNames.h"
#include "Resolving.h"
#include "UninstallBatchFile.h"
#include "UninstallMessages.h"
#include "UninstallWindow.h"

#include <windows.h>

namespace {

// Up to the worker's start; the folder to empty when everything passed, ""
// when the program ends here.
std::string SettleBeforeRemoval(CUninstallWindow& window, HINSTANCE instance)
{
    if (!IsAdministrator()) {
        ShowUninstallError(nullptr, UninstallError::NotAdministrator);
        return "";
    }
    UninstallError error = window.Create(instance);
    if (error != UninstallError::None) {
        ShowUninstallError(nullptr, error);
        return "";
    }
    if (!AskToUninstall(window.Handle())) return "";
    if (FindWindowA(kLobbyWindowClass, nullptr) != nullptr) {
        RefuseWhileLobbyRuns(window.Handle());
        return "";
    }
    error = window.LoadArt();
    if (error != UninstallError::None) {
        ShowUninstallError(window.Handle(), error);
        return "";
    }
    std::string folder = GetInstallFolder();
    if (folder.empty()) ShowUninstallError(window.Handle(), UninstallError::NoInstallFolder);
    return folder;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CUninstallWindow window;
    std::string folder = SettleBeforeRemoval(window, instance);
    if (folder.empty()) return 0;
    CResolving resolving;
    if (!resolving.Start(window.Handle(), folder)) {
        // Nothing was removed: the same advice as without a folder.
        ShowUninstallError(window.Handle(), UninstallError::NoInstallFolder);
        return 0;
    }
    window.RunMessageLoop();
    resolving.Stop();
    RunUninstallBatch(folder);
    return 0;
}

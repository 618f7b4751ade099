#pragma once
// The uninstaller's worker: one job on the programs' worker thread that
// removes the uninstall entry, the install-path key, the shortcuts and the
// install folder's contents, and tells the progress window by posted
// messages (WM_RESOLVE_PROGRESS after each top entry of the folder,
// WM_RESOLVE_FINISH at the end, its wParam 1 when the walk left entries it
// could not walk). Everything the job uses lives in the job.
//
// For the tests only: with the environment variable HUB_TEST_WALK_HOOK
// naming a folder, the walk stops after each listing, writes the listed
// folder's path below the install folder to "listed" there and goes on once
// a file "go" appears (at most 60 s), so that a test can change the folder
// between the listing and the walk.
#include "WorkerThread.h"

#include <windows.h>

#include <memory>
#include <string>

class CResolving {
public:
    CResolving() = default;
    CResolving(const CResolving&) = delete;
    CResolving& operator=(const CResolving&) = delete;
    ~CResolving();

    // `installFolder`: the accepted folder with its trailing backslash.
    // Returns once the worker has opened the folder and counted its entries;
    // false when it could not start.
    bool Start(HWND notify, const std::string& installFolder);
    // Waits for the worker without limit.
    void Stop();

private:
    class CRemovalJob;

    CWorkerThread m_Worker;
};

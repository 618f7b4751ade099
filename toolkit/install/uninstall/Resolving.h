#pragma once
// The uninstaller's worker: one thread that removes the uninstall entry, the
// install-path key, the shortcuts and the install folder's contents, and
// tells the progress window by posted messages (WM_RESOLVE_PROGRESS after
// each top entry of the folder, WM_RESOLVE_FINISH at the end). The object
// owns its thread; Stop and the destructor wait for it without limit.
#include "TreeRemover.h"
#include "WindowsRemovalFileSystem.h"

#include <windows.h>

#include <string>
#include <vector>

class CResolving : private IRemovalObserver {
public:
    CResolving() = default;
    CResolving(const CResolving&) = delete;
    CResolving& operator=(const CResolving&) = delete;
    ~CResolving();

    // `installFolder`: the accepted folder with its trailing backslash.
    // Returns once the thread has counted the folder's entries; false when
    // it could not start.
    bool Start(HWND notify, const std::string& installFolder);
    void Stop();

private:
    static unsigned __stdcall ThreadProc(void* self);
    void Resolve();
    void RemoveRegistryEntries();
    void RemoveShortcuts(unsigned windowsMajor);

    // IRemovalObserver: each top file waits until 100 ms have passed since
    // the previous entry was done.
    void BeforeFile() override;
    void EntryDone(unsigned done, unsigned count) override;

    bool m_running = false;
    unsigned m_threadId = 0;
    HWND m_notify = nullptr;
    unsigned m_entryCount = 0;
    HANDLE m_thread = nullptr;
    HANDLE m_started = nullptr;
    std::string m_folder;  // with its trailing backslash
    CWindowsRemovalFileSystem m_fileSystem;
    std::vector<tagFolderEntry> m_entries;
    double m_lastEntryDoneMs = -1;
};

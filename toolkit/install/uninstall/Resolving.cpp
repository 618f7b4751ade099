/*
 * Runs the uninstall on the worker thread. Start builds a CRemovalJob whose OnStart opens and
 * lists the folder through CTreeRemover before Start returns; Run deletes the registry keys and
 * shortcuts and then walks the top entries, and OnFinish posts WM_RESOLVE_FINISH. The job is its
 * own IRemovalObserver: it paces top files 100 ms apart, posts progress after each top entry and,
 * when the test hook is set, pauses after each listing. The destructor waits for the worker.
 */
#include "Resolving.h"

#include "InstallNames.h"
#include "ShellVerb.h"
#include "TreeRemover.h"
#include "WindowMessages.h"
#include "WindowPost.h"
#include "WindowsRemovalFileSystem.h"
#include "WindowsVersion.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

// The pause that paces the removal of the install folder's top files.
constexpr double kEntryPaceMs = 100;

double MillisecondsNow()
{
    LARGE_INTEGER frequency, counter;
    // Without a performance counter the tick count serves, still in milliseconds.
    if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&counter)) return GetTickCount();
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

void DeleteSubkey(HKEY root, const char* parent, const char* name)
{
    HKEY key = nullptr;
    // A missing parent key is no error; nothing is deleted.
    if (RegOpenKeyExA(root, parent, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegDeleteKeyA(key, name);
    RegCloseKey(key);
}

std::string ShellFolder(int folder)
{
    char path[MAX_PATH];
    // An empty string stands for a shell folder that could not be found, and the callers skip it.
    return SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? path : "";
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void DeleteIfPresent(const std::string& path)
{
    if (Exists(path)) DeleteFileA(path.c_str());
}

// The shell verb that takes a shortcut off the taskbar, run hidden and
// without any message of its own.
void UnpinFromTaskbar(const std::string& shortcut)
{
    RunShellVerbQuietly("taskbarunpin", shortcut);
}

}  // namespace

// The removal with everything it needs: the folder, the walk and its file
// system, the pacing clock.
class CResolving::CRemovalJob : public CWorkerJob, private IRemovalObserver {
public:
    explicit CRemovalJob(const std::string& folder) : m_Remover(m_FileSystem, folder)
    {
        char hook[MAX_PATH];
        DWORD length = GetEnvironmentVariableA("HUB_TEST_WALK_HOOK", hook, sizeof(hook));
        // A value that does not fit the buffer leaves the hook off.
        if (length > 0 && length < sizeof(hook)) m_strHook = hook;
    }

    // Holds the folder and counts its entries before the start returns.
    bool OnStart() override
    {
        m_bOpened = m_Remover.Open();
        // Answers true even when Open failed, so Run still removes keys and shortcuts; the walk
        // then does nothing and OnFinish posts 1.
        return true;
    }
    void Run() override
    {
        // The shell's verbs want COM on the thread that runs them.
        HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        RemoveRegistryEntries();
        RemoveShortcuts(WindowsMajorVersion());
        // The clock starts here, so the first top file is paced from the end of the registry and
        // shortcut work.
        m_lastEntryDoneMs = MillisecondsNow();
        m_Remover.RemoveEntries(*this);
        m_Remover.RemoveInstallFolder();
        // Balanced only when this call succeeded, which includes S_FALSE for a thread already
        // initialised.
        if (SUCCEEDED(com)) CoUninitialize();
    }
    // wParam 0 only when the folder opened and the walk left nothing it could not walk.
    void OnFinish() override { Post(WM_RESOLVE_FINISH, m_bOpened && m_Remover.Finished() ? 0 : 1, 0); }

private:
    void RemoveRegistryEntries()
    {
        DeleteSubkey(HKEY_LOCAL_MACHINE, kUninstallKey, kUninstallEntryName);
        DeleteSubkey(HKEY_CURRENT_USER, kTaloriaKey, kGamePlazaName);
    }
    void RemoveShortcuts(unsigned windowsMajor)
    {
        std::string appData = ShellFolder(CSIDL_APPDATA);
        if (!appData.empty()) DeleteIfPresent(appData + kQuickLaunchShortcut);

        std::string programs = ShellFolder(CSIDL_PROGRAMS);
        std::string startMenu = programs + kStartMenuFolder;
        DWORD attributes = GetFileAttributesA(startMenu.c_str());
        if (!programs.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            DeleteIfPresent(startMenu + kStartMenuLobbyShortcut);
            DeleteIfPresent(startMenu + kStartMenuUninstallShortcut);
            // Removes the Start menu folder only once it is empty, so other files keep it.
            RemoveDirectoryA(startMenu.c_str());
        }

        std::string desktop = ShellFolder(CSIDL_DESKTOPDIRECTORY);
        if (desktop.empty()) return;
        std::string shortcut = desktop + kDesktopShortcut;
        // Unpinning needs Windows above major version 5 and runs before the delete, since the verb
        // acts on the shortcut file.
        if (windowsMajor > 5) UnpinFromTaskbar(shortcut);
        DeleteIfPresent(shortcut);
    }

    // IRemovalObserver: each top file waits until 100 ms have passed since
    // the previous entry was done.
    void BeforeFile() override
    {
        double waited = MillisecondsNow() - m_lastEntryDoneMs;
        // Example: the last entry was done at 1000 ms and it is now 1030 ms, so the file waits 70
        // ms.
        if (waited < kEntryPaceMs) Sleep(DWORD(kEntryPaceMs - waited));
    }
    void EntryDone(unsigned done, unsigned count) override
    {
        // Taken after the entry, so the next file's wait counts from here.
        m_lastEntryDoneMs = MillisecondsNow();
        Post(WM_RESOLVE_PROGRESS, done, count);
    }
    void Listed(const std::string& relative) override
    {
        if (m_strHook.empty()) return;
        std::string listed = m_strHook + "\\listed", written = listed + ".new", go = m_strHook + "\\go";
        // Written whole, then renamed: the watcher never reads half a name.
        HANDLE file = CreateFileA(written.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        DWORD count = 0;
        WriteFile(file, relative.data(), DWORD(relative.size()), &count, nullptr);
        CloseHandle(file);
        if (!MoveFileExA(written.c_str(), listed.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
        // Polls every 20 ms for the test's "go" file, at most 3000 times, then removes both files
        // so the next listing starts fresh.
        for (DWORD waited = 0; waited < 60000 && GetFileAttributesA(go.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 20)
            Sleep(20);
        DeleteFileA(listed.c_str());
        DeleteFileA(go.c_str());
    }

    CWindowsRemovalFileSystem m_FileSystem;
    CTreeRemover m_Remover;
    bool m_bOpened = false;
    double m_lastEntryDoneMs = -1;
    std::string m_strHook;
};

CResolving::~CResolving()
{
    Stop();
}

bool CResolving::Start(HWND notify, const std::string& installFolder)
{
    if (m_Worker.IsRunning()) return false;
    auto job = std::make_shared<CRemovalJob>(installFolder);
    job->SetPost(PostToWindow(notify));
    return m_Worker.Start(job);
}

void CResolving::Stop()
{
    m_Worker.Wait(CWorkerThread::kInfinite);
}

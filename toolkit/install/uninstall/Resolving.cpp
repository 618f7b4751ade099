#include "Resolving.h"

#include "InstallNames.h"
#include "ShellVerb.h"
#include "WindowMessages.h"
#include "WindowsVersion.h"

#include <objbase.h>
#include <process.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

// The pause that paces the removal of the install folder's top files.
constexpr double kEntryPaceMs = 100;

double MillisecondsNow()
{
    LARGE_INTEGER frequency, counter;
    if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&counter)) return GetTickCount();
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

void DeleteSubkey(HKEY root, const char* parent, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, parent, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegDeleteKeyA(key, name);
    RegCloseKey(key);
}

std::string ShellFolder(int folder)
{
    char path[MAX_PATH];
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

CResolving::~CResolving()
{
    Stop();
}

bool CResolving::Start(HWND notify, const std::string& installFolder)
{
    if (m_thread != nullptr) return false;
    m_notify = notify;
    m_folder = installFolder;
    m_started = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (m_started == nullptr) return false;
    m_running = true;
    m_thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &m_threadId));
    if (m_thread != nullptr) WaitForSingleObject(m_started, INFINITE);
    CloseHandle(m_started);
    m_started = nullptr;
    m_running = m_thread != nullptr;
    return m_running;
}

void CResolving::Stop()
{
    m_running = false;
    if (m_thread == nullptr) return;
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

unsigned __stdcall CResolving::ThreadProc(void* self)
{
    auto* resolving = static_cast<CResolving*>(self);
    CTreeRemover remover(resolving->m_fileSystem, resolving->m_folder);
    resolving->m_entries = remover.TopEntries();
    resolving->m_entryCount = unsigned(resolving->m_entries.size());
    SetEvent(resolving->m_started);
    // The shell's verbs want COM on the thread that runs them.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    resolving->Resolve();
    if (SUCCEEDED(com)) CoUninitialize();
    PostMessageA(resolving->m_notify, WM_RESOLVE_FINISH, 0, 0);
    return 0;
}

void CResolving::Resolve()
{
    RemoveRegistryEntries();
    RemoveShortcuts(WindowsMajorVersion());
    CTreeRemover remover(m_fileSystem, m_folder);
    m_lastEntryDoneMs = MillisecondsNow();
    remover.RemoveEntries(m_entries, *this);
    remover.RemoveInstallFolder();
}

void CResolving::RemoveRegistryEntries()
{
    DeleteSubkey(HKEY_LOCAL_MACHINE, kUninstallKey, kUninstallEntryName);
    DeleteSubkey(HKEY_CURRENT_USER, kTaloriaKey, kGamePlazaName);
}

void CResolving::RemoveShortcuts(unsigned windowsMajor)
{
    std::string appData = ShellFolder(CSIDL_APPDATA);
    if (!appData.empty()) DeleteIfPresent(appData + kQuickLaunchShortcut);

    std::string programs = ShellFolder(CSIDL_PROGRAMS);
    std::string startMenu = programs + kStartMenuFolder;
    DWORD attributes = GetFileAttributesA(startMenu.c_str());
    if (!programs.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteIfPresent(startMenu + kStartMenuLobbyShortcut);
        DeleteIfPresent(startMenu + kStartMenuUninstallShortcut);
        RemoveDirectoryA(startMenu.c_str());
    }

    std::string desktop = ShellFolder(CSIDL_DESKTOPDIRECTORY);
    if (desktop.empty()) return;
    std::string shortcut = desktop + kDesktopShortcut;
    if (windowsMajor > 5) UnpinFromTaskbar(shortcut);
    DeleteIfPresent(shortcut);
}

void CResolving::BeforeFile()
{
    double waited = MillisecondsNow() - m_lastEntryDoneMs;
    if (waited < kEntryPaceMs) Sleep(DWORD(kEntryPaceMs - waited));
}

void CResolving::EntryDone(unsigned done, unsigned count)
{
    m_lastEntryDoneMs = MillisecondsNow();
    PostMessageA(m_notify, WM_RESOLVE_PROGRESS, done, count);
}

/*
 * Start-up steps that act on the system through Win32: replacing the updater, measuring free
 * space, emptying the update folder, launching the updater and recording the install path. Paths
 * come from StartupRules.h, so the names agree with the updater's command line. Failures are
 * silent except where a bool reports them.
 */
#include "StartupSteps.h"

#include "StartupRules.h"

#include <algorithm>

namespace {

constexpr const char* kInstallKey = "Software\\Taloria\\GamePlaza";

}  // namespace

void ReplacePendingUpdater(const std::string& programFolder)
{
    std::string pending = programFolder + "\\update.exe_";
    // Without a pending file there is nothing to replace.
    if (GetFileAttributesA(pending.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    // Copying is allowed so the move also works across volumes. The result is not checked, so a
    // failed replace leaves both files in place.
    MoveFileExA(pending.c_str(), UpdaterPath(programFolder).c_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
}

bool HasRoomForUpdate(const std::string& folder)
{
    ULARGE_INTEGER available{};
    // The first output is the space available to the calling user; on failure the read flag passes
    // the check whatever the zeroed value says.
    bool read = GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr) != FALSE;
    return HasRoomForUpdate(read, available.QuadPart);
}

void EmptyUpdateFolder(const std::string& programFolder)
{
    const std::string folder = programFolder + "\\update";
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // Sub-folders, including "." and "..", are skipped, and a file that cannot be deleted is
        // simply left.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        DeleteFileA((folder + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool StartUpdater(const std::string& programFolder)
{
    std::string application = UpdaterPath(programFolder);
    std::string commandLine = UpdaterCommandLine(programFolder);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The path is given both as the application and quoted in the command line. The buffer passed
    // is writable because CreateProcessA may modify it, and the updater runs in the program
    // folder.
    if (!CreateProcessA(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        programFolder.c_str(), &startup, &process))
        return false;
    // Both handles are closed at once: the updater is started, not waited for.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void RecordInstallPath(const std::string& programFolder)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS)
        return;
    char stored[MAX_PATH + 1] = "";
    DWORD size = MAX_PATH, type = 0;
    // A value is only read from a key that already existed, and only a REG_SZ counts as read.
    bool read = disposition == REG_OPENED_EXISTING_KEY &&
                RegQueryValueExA(key, "InstallPath", nullptr, &type, reinterpret_cast<BYTE*>(stored), &size) ==
                    ERROR_SUCCESS &&
                type == REG_SZ;
    // The extra byte lets the terminator go at MAX_PATH even when the stored value has none; e.g.
    // "C:\Game" with its terminator has size 8, and stored[8] is zeroed.
    stored[read ? std::min<DWORD>(size, MAX_PATH) : 0] = '\0';
    if (InstallPathNeedsWrite(disposition == REG_CREATED_NEW_KEY, read, stored, programFolder))
        RegSetValueExA(key, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(programFolder.c_str()),
                       DWORD(programFolder.size() + 1));
    RegFlushKey(key);
    RegCloseKey(key);
}

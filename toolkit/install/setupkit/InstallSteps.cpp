/*
 * Carries out the installer's machine-side steps with Win32, COM and the registry.
 * CDiskFolderFacts answers the folder rules from the real disk. MakeShortcuts plans links from the
 * shell folders and saves each through MakeShortcut. The registry writers report a failed key open
 * or create to the InstallLog with a place number, while their value writes go unchecked. The
 * remaining helpers start programs, open addresses, register bundled controls and read the
 * module's product version.
 */
#include "InstallSteps.h"

#include "InstallNames.h"
#include "ShellVerb.h"
#include "WideText.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

namespace {

const char kPublisher[] = "澄岚网络科技有限公司";
const char kHelpTelephone[] = "400-000-0000";

// A failure yields "", which callers test for before building paths on it.
std::string ShellFolder(int id)
{
    char path[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
    return path;
}

// REG_SZ with its terminating zero.
LONG SetString(HKEY key, const char* name, const std::string& text)
{
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
}

void LogFailure(const InstallLog& log, LONG result, const std::string& text, int place)
{
    // Sets the last error to the registry result, so a log that records the last error records
    // this result.
    SetLastError(DWORD(result));
    log(text, place);
}

}  // namespace

bool CDiskFolderFacts::FolderExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CDiskFolderFacts::FolderIsEmpty(const std::string& path)
{
    // A drive root already ends with a backslash: "C:\" gives "C:\*", "C:\a" gives "C:\a\*".
    std::string pattern = path + (path.back() == '\\' ? "*" : "\\*");
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    // A search that cannot start is reported as empty.
    if (search == INVALID_HANDLE_VALUE) return true;
    bool empty = true;
    do {
        if (lstrcmpA(found.cFileName, ".") != 0 && lstrcmpA(found.cFileName, "..") != 0) empty = false;
    } while (empty && FindNextFileA(search, &found));
    FindClose(search);
    return empty;
}

bool CDiskFolderFacts::MakeFolder(const std::string& path)
{
    // Fails when the parent is missing or the folder already exists; CreateFolderPath calls it
    // only after FolderExists says no.
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

tagShellFolders ReadShellFolders()
{
    return {ShellFolder(CSIDL_PROGRAMS), ShellFolder(CSIDL_APPDATA), ShellFolder(CSIDL_DESKTOPDIRECTORY)};
}

bool MakeShortcut(const tagShortcut& shortcut)
{
    IShellLinkA* link = nullptr;
    // Each setter's result is ignored; only the save decides the return value.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    link->SetPath(shortcut.target.c_str());
    link->SetDescription(shortcut.description.c_str());
    if (!shortcut.workingFolder.empty()) link->SetWorkingDirectory(shortcut.workingFolder.c_str());
    link->SetShowCmd(SW_SHOW);
    IPersistFile* file = nullptr;
    bool saved = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        // IPersistFile::Save takes a wide path; TRUE makes the saved file the link's current file.
        saved = SUCCEEDED(file->Save(WideText(shortcut.file).c_str(), TRUE));
        file->Release();
    }
    link->Release();
    return saved;
}

void MakeShortcuts(const std::string& folder, const tagInstallBoxes& boxes, unsigned windowsMajor)
{
    tagShellFolders shell = ReadShellFolders();
    // A copy, so the start-menu choice can be dropped without touching the caller's boxes.
    tagInstallBoxes asked = boxes;
    if (asked.startMenu) {
        std::string menu = StartMenuFolder(shell);
        DWORD attributes = GetFileAttributesA(menu.c_str());
        bool exists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        // When the menu folder is missing and either the programs folder is unknown or creating it
        // fails, no start-menu shortcut is planned.
        if (!exists && (shell.programs.empty() || !CreateDirectoryA(menu.c_str(), nullptr))) asked.startMenu = false;
    }
    // CoInitialize is balanced whenever it succeeds, S_FALSE included, since an already
    // initialised thread still counts one more initialisation.
    HRESULT com = CoInitialize(nullptr);
    // Each shortcut's failure is ignored so the remaining ones are still made.
    for (const tagShortcut& shortcut : PlanShortcuts(folder, asked, shell)) MakeShortcut(shortcut);
    // Major version 6 and up; this runs after the shortcuts, so the desktop link it pins already
    // exists.
    if (asked.desktop && windowsMajor > 5) {
        RunShellVerbQuietly("taskbarpin", shell.desktop + kDesktopShortcut);
    }
    if (SUCCEEDED(com)) CoUninitialize();
}

void WriteInstallPath(const std::string& folder, const InstallLog& log)
{
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, kGamePlazaKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) return LogFailure(log, result, kGamePlazaKey, 242);
    SetString(key, kInstallPathValue, folder);
    RegCloseKey(key);
}

void WriteUninstallEntry(const std::string& folder, const tagUninstallEntry& entry, const InstallLog& log)
{
    HKEY uninstall = nullptr, ours = nullptr;
    LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_WRITE, &uninstall);
    if (result != ERROR_SUCCESS) return LogFailure(log, result, kUninstallKey, 294);
    result = RegCreateKeyExA(uninstall, kUninstallEntryName, 0, nullptr, 0, KEY_WRITE, nullptr, &ours, nullptr);
    // The parent key is closed before the result is checked, so it is released on both paths.
    RegCloseKey(uninstall);
    if (result != ERROR_SUCCESS) return LogFailure(log, result, kUninstallEntryKey, 284);
    // Names are appended directly, so the folder must end with a backslash, as
    // ChooseInstallFolder's result does.
    const std::string uninstaller = folder + kUninstallProgram;
    SetString(ours, kInstallLocationValue, folder);
    SetString(ours, kDisplayIconValue, uninstaller);
    SetString(ours, kUninstallStringValue, uninstaller);
    SetString(ours, kDisplayVersionValue, entry.version);
    DWORD size = EstimatedSize(entry.itemCount, entry.totalBytes);
    // The estimated size is stored as a raw DWORD.
    RegSetValueExA(ours, kEstimatedSizeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&size), sizeof(size));
    SetString(ours, kPublisherValue, kPublisher);
    SetString(ours, kDisplayNameValue, kDisplayName);
    SetString(ours, kUrlInfoAboutValue, entry.portal);
    SetString(ours, kHelpTelephoneValue, kHelpTelephone);
    RegCloseKey(ours);
}

void WriteCompatibilityValue(const std::string& folder, const InstallLog& log)
{
    HKEY key = nullptr;
    // Only opened, so a missing key ends the step with a log entry instead of creating it.
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, kCompatibilityPersistedKey, 0, KEY_WRITE, &key);
    if (result != ERROR_SUCCESS) return LogFailure(log, result, kCompatibilityPersistedKey, 311);
    DWORD flags = 32;
    // The value's name is the uninstaller's full path.
    RegSetValueExA(key, (folder + kUninstallProgram).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags),
                   sizeof(flags));
    RegCloseKey(key);
}

void RegisterControls(const std::string& folder)
{
    for (const char* name : {"Flash.ocx", "ImageOle.dll"}) {
        std::string path = folder + name;
        // Missing files are skipped without a log.
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        // LOAD_WITH_ALTERED_SEARCH_PATH makes the library's dependencies be searched from its own
        // folder first.
        HMODULE library = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (library == nullptr) continue;
        using RegisterServer = HRESULT(STDAPICALLTYPE*)();
        if (auto registerServer = reinterpret_cast<RegisterServer>(GetProcAddress(library, "DllRegisterServer")))
            registerServer();
        FreeLibrary(library);
    }
}

bool StartProgram(const std::string& program, const std::string& arguments, const std::string& folder)
{
    // CreateProcessA may write into its command line, so it gets a writable, zero-terminated copy.
    std::string command = QuotedCommandLine(program, arguments);
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        folder.c_str(), &startup, &process))
        return false;
    // Both handles are closed at once, since the caller never waits on the process.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void OpenAddress(const std::string& address)
{
    // The shell's result is ignored.
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::string ReadProductVersion(HMODULE module)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, path, sizeof(path));
    // A length equal to the buffer means the path was truncated, so it is treated as unreadable.
    if (length == 0 || length >= sizeof(path)) return "";
    DWORD ignored = 0, size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) return "";
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The size check rejects a root block shorter than VS_FIXEDFILEINFO before its fields are
    // read.
    if (!GetFileVersionInfoA(path, 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || fixed == nullptr ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return "";
    return ProductVersionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
}

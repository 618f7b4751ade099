/*
 * Finds the folder the uninstaller empties: reads the install location from the uninstall entry
 * and the program's own path, and lets ChooseUninstallFolder, with the Windows folder facts,
 * decide which one holds.
 */
#include "InstallFolder.h"

#include "InstallNames.h"
#include "UninstallFolderRules.h"
#include "WindowsFolderFacts.h"

#include <windows.h>

namespace {

// At most MAX_PATH bytes, as a string value; a value too long or of another
// type is unreadable, not missing.
tagInstallLocation ReadInstallLocation()
{
    tagInstallLocation location;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallEntryKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return location;
    char data[MAX_PATH];
    DWORD type = 0, size = sizeof(data);
    LONG status = RegQueryValueExA(key, kInstallLocationValue, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (status == ERROR_FILE_NOT_FOUND) return location;
    if (status != ERROR_SUCCESS || type != REG_SZ) {
        location.state = RegistryTextState::Unreadable;
        return location;
    }
    location.state = RegistryTextState::Text;
    // size is the byte count the registry wrote, passed along with the buffer.
    location.text = RegistryValueText(data, size);
    return location;
}

std::string ProgramPath()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    // A length equal to the buffer size means the path was cut short, so it yields an empty path.
    return length > 0 && length < sizeof(path) ? path : "";
}

}  // namespace

std::string GetInstallFolder()
{
    CWindowsFolderFacts facts;
    return ChooseUninstallFolder(ReadInstallLocation(), ProgramPath(), facts).folder;
}

#pragma once
// The installer's work on the machine, step by step: the folder facts for
// the folder rules, the shortcuts, the registry entries, the controls'
// registration and the programs it starts. Failures of the registry steps
// are handed to the log callback with their place number; the others are
// silent, as the installation goes on without them.

#include "FinishingSteps.h"
#include "InstallFolderRules.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// The installer's log: a text and the number that names its place.
using InstallLog = std::function<void(const std::string& text, int place)>;

class CDiskFolderFacts : public IInstallFolderFacts {
public:
    bool FolderExists(const std::string& path) override;
    bool FolderIsEmpty(const std::string& path) override;
    bool MakeFolder(const std::string& path) override;
};

tagShellFolders ReadShellFolders();

// Through the shell link object, saved through its persist-file interface.
bool MakeShortcut(const tagShortcut& shortcut);
// Makes the shortcuts; the start menu's folder is created when missing, and
// without it no start-menu shortcut is made. The desktop shortcut is pinned
// to the taskbar from Windows major version 6 on.
void MakeShortcuts(const std::string& folder, const tagInstallBoxes& boxes, unsigned windowsMajor);

// What the uninstall entry holds besides the folder.
struct tagUninstallEntry {
    std::string version;  // DisplayVersion
    std::string portal;   // URLInfoAbout
    std::uint32_t itemCount = 0;
    std::uint32_t totalBytes = 0;
};
// HKCU "InstallPath" (242 when its key cannot be opened or created).
void WriteInstallPath(const std::string& folder, const InstallLog& log);
// HKLM Uninstall\trgame and its values (294 without the Uninstall key, 284
// when trgame cannot be created below it).
void WriteUninstallEntry(const std::string& folder, const tagUninstallEntry& entry, const InstallLog& log);
// HKCU's compatibility value named after the installed uninstaller (311
// when its key cannot be opened; it is never created).
void WriteCompatibilityValue(const std::string& folder, const InstallLog& log);

// Loads each existing "Flash.ocx" and "ImageOle.dll" of the folder and calls
// its DllRegisterServer.
void RegisterControls(const std::string& folder);
// Starts a program by its full path with a quoted command line, in the
// folder; no wait.
bool StartProgram(const std::string& program, const std::string& arguments, const std::string& folder);
void OpenAddress(const std::string& address);

// The version resource's product version of a module, "" when unreadable.
std::string ReadProductVersion(HMODULE module);

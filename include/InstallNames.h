#pragma once
// The names that the installer writes, the lobby reads and the uninstaller
// removes: the install folder's files, the registry keys and values, the
// shortcuts and the lobby's window class. Each side of that contract takes
// them from here, so that what one writes the other finds.
//
// Registry key paths are given below their root key (HKEY_LOCAL_MACHINE or
// HKEY_CURRENT_USER, named beside each). Shortcut paths are given below the
// shell folder named beside each, starting with a backslash.

// The lobby's mutex and main window class; a second lobby, the installer and
// the uninstaller look for a window of this class.
constexpr const char kLobbyWindowClass[] = "TaloriaLobby";
// The uninstaller's progress window class.
constexpr const char kUninstallWindowClass[] = "_tr_uninstall";

// The default install folder's name (below the program-files folder), also
// the folder the uninstaller's batch file removes.
constexpr const char kInstallFolderName[] = "trgame";
constexpr const char kLobbyProgram[] = "gamehub.exe";
constexpr const char kUninstallProgram[] = "uninstall.exe";
constexpr const char kWelcomeProgram[] = "welcome.exe";
// The uninstaller's batch file, in the temporary folder.
constexpr const char kUninstallBatchName[] = "uninstall.bat";

// HKEY_LOCAL_MACHINE: the uninstall entry.
constexpr const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char kUninstallEntryName[] = "trgame";
constexpr const char kUninstallEntryKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\trgame";
constexpr const char kInstallLocationValue[] = "InstallLocation";
constexpr const char kDisplayIconValue[] = "DisplayIcon";
constexpr const char kUninstallStringValue[] = "UninstallString";
constexpr const char kDisplayVersionValue[] = "DisplayVersion";
constexpr const char kEstimatedSizeValue[] = "EstimatedSize";
constexpr const char kPublisherValue[] = "Publisher";
constexpr const char kDisplayNameValue[] = "DisplayName";
constexpr const char kUrlInfoAboutValue[] = "URLInfoAbout";
constexpr const char kHelpTelephoneValue[] = "HelpTelephone";
constexpr const char kDisplayName[] = "澄岚世界大厅 2012";

// HKEY_CURRENT_USER: the lobby's settings and its install path.
constexpr const char kTaloriaKey[] = "Software\\Taloria";
constexpr const char kGamePlazaName[] = "GamePlaza";
constexpr const char kGamePlazaKey[] = "Software\\Taloria\\GamePlaza";
constexpr const char kInstallPathValue[] = "InstallPath";
// HKEY_CURRENT_USER: the compatibility value named after the installed
// uninstaller.
constexpr const char kCompatibilityPersistedKey[] =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted";

// Below the programs folder (start menu).
constexpr const char kStartMenuFolder[] = "\\澄岚世界2012";
constexpr const char kStartMenuLobbyShortcut[] = "\\澄岚世界2012.lnk";
constexpr const char kStartMenuUninstallShortcut[] = "\\卸载澄岚世界2012.lnk";
// Below the application-data folder.
constexpr const char kQuickLaunchShortcut[] = "\\Microsoft\\Internet EXPlorer\\Quick Launch\\澄岚世界游戏.lnk";
// Below the desktop folder; welcome.exe finds its icon by this caption.
constexpr const char kDesktopShortcut[] = "\\澄岚世界游戏.lnk";
constexpr const char kDesktopShortcutCaption[] = "澄岚世界游戏";

#pragma once
// The folder the uninstaller empties: the uninstall entry's
// "InstallLocation", else the uninstaller's own folder, as the rules of
// UninstallFolderRules.h accept it; "" when refused.
#include <string>

// With its trailing backslash; "" when there is none to empty.
std::string GetInstallFolder();

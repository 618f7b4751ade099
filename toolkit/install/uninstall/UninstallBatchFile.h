#pragma once
// Writes the batch file "uninstall.bat" into the temporary folder and runs it
// hidden, so that it deletes the uninstaller and the emptied trgame folder
// once this process has ended. An old batch file is deleted first and the new
// one created exclusively: when either fails, nothing runs.
#include <string>

// `installFolder`: the accepted folder with its trailing backslash.
bool RunUninstallBatch(const std::string& installFolder);

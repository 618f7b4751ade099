#pragma once
// The batch file that finishes the uninstall after the uninstaller has
// ended: it waits until the uninstaller's own file can be deleted (trying
// about once a second, a bounded number of times), then removes the folder
// named trgame in the install folder's parent when it is empty, and deletes
// itself. Every path is quoted, and percent signs in paths are doubled so
// that cmd takes them as they are.

#include <string>

// How often the batch tries to delete the uninstaller before it gives up
// (and then leaves the folder too).
constexpr int kBatchDeleteTries = 60;

// `installFolder`: the accepted install folder, a normalised full path with
// its trailing backslash. Lines end with CR LF.
std::string UninstallBatchText(const std::string& installFolder);

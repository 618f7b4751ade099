#pragma once
// The small decisions of the lobby's start that need no window: whether the
// start-up check runs, whether the disk has room for an update, whether the
// recorded install path is written again, and how the updater is started.

#include <cstdint>
#include <string>
#include <string_view>

// The updater restarts the lobby with "-n": anywhere in the whole command
// line, program path included, it skips the start-up check.
bool HasSkipSynchroFlag(std::string_view commandLine);

// An update needs more than this many bytes free on the program's drive.
constexpr std::uint64_t kUpdateFreeSpaceMin = 104857600;

// freeRead: false when the free space could not be read, which passes.
bool HasRoomForUpdate(bool freeRead, std::uint64_t freeBytes);

// The recorded install path is written when the key was just made, when the
// stored value could not be read, or when it differs from the program folder
// without regard to case (one stored with a trailing backslash differs).
bool InstallPathNeedsWrite(bool keyCreated, bool storedRead, std::string_view stored, std::string_view programFolder);

// The updater beside the program, and the command line that starts it by
// that full path, quoted, with the update list's name as its argument:
//   "<folder>\update.exe" \update.dat
std::string UpdaterPath(std::string_view programFolder);
std::string UpdaterCommandLine(std::string_view programFolder);

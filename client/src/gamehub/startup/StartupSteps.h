#pragma once
// The steps of the lobby's start that touch the system: the pending updater,
// the free space for an update, emptying the update folder, starting the
// updater and recording the install path. (The administrator test is the one
// the tools share, AdministratorToken.h.)

#include <windows.h>

#include <string>

// "update.exe_" left by the updater replaces "update.exe".
void ReplacePendingUpdater(const std::string& programFolder);
// Room for an update on the folder's drive (an unreadable value passes).
bool HasRoomForUpdate(const std::string& folder);
// Deletes the plain files directly inside "<folder>\update"; sub-folders stay.
void EmptyUpdateFolder(const std::string& programFolder);
// Starts "<folder>\update.exe" by its full path, quoted, with "\update.dat";
// not waited for.
bool StartUpdater(const std::string& programFolder);
// HKCU\Software\Taloria\GamePlaza "InstallPath"; failures are ignored.
void RecordInstallPath(const std::string& programFolder);

#pragma once
// The uninstaller's messages, all in the system's message box: the failures
// that end it before anything is removed (the caption names the failed
// step), the question and the refusal while the lobby runs.
#include <windows.h>

enum class UninstallError {
    None = -1,
    NotAdministrator = 0x0000,
    ClassNotRegistered = 0x0100,
    WindowNotCreated = 0x0200,
    BrushNotMade = 0x0300,
    FontNotMade = 0x0400,
    BitmapNotLoaded = 0x0500,
    BitmapWrongSize = 0x0600,
    NoInstallFolder = 0x0700,
};

void ShowUninstallError(HWND owner, UninstallError error);
// OK and Cancel; true for OK.
bool AskToUninstall(HWND owner);
void RefuseWhileLobbyRuns(HWND owner);

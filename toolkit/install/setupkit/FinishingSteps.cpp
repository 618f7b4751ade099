/*
 * Portable helpers that turn the installer's wizard choices and numbers into plain values for the
 * Windows side to act on.
 */
#include "FinishingSteps.h"

#include "InstallNames.h"

#include <cstdio>

std::uint32_t EstimatedSize(std::uint32_t itemCount, std::uint32_t totalBytes)
{
    // Each item counts as 1 KB on top of the bytes, and the result is truncated: 3 items and 2048
    // bytes give (3072 + 2048) / 1024 = 5.
    return (itemCount * 1024u + totalBytes) / 1024u;
}

std::string StartMenuFolder(const tagShellFolders& shell)
{
    return shell.programs + kStartMenuFolder;
}

std::vector<tagShortcut> PlanShortcuts(const std::string& folder, const tagInstallBoxes& boxes,
                                       const tagShellFolders& shell)
{
    std::vector<tagShortcut> shortcuts;
    const std::string lobby = folder + kLobbyProgram;
    // Start menu shortcuts get a location description and no working folder; quick launch and
    // desktop shortcuts get the display name and the install folder.
    if (boxes.startMenu) {
        std::string where = "位置: " + folder;
        shortcuts.push_back({StartMenuFolder(shell) + kStartMenuLobbyShortcut, lobby, where, ""});
        shortcuts.push_back({StartMenuFolder(shell) + kStartMenuUninstallShortcut, folder + kUninstallProgram, where, ""});
    }
    if (boxes.quickLaunch) shortcuts.push_back({shell.appData + kQuickLaunchShortcut, lobby, kDisplayName, folder});
    if (boxes.desktop) shortcuts.push_back({shell.desktop + kDesktopShortcut, lobby, kDisplayName, folder});
    return shortcuts;
}

tagFinishPlan PlanFinish(const tagInstallBoxes& boxes)
{
    return {boxes.startLobby, boxes.visitPortal};
}

bool StartsWelcome(const tagInstallBoxes& boxes, bool lobbyStarted)
{
    // The welcome tip needs the desktop box ticked, the lobby not started and the portal box
    // unticked; a lobby that failed to start still allows it.
    return boxes.desktop && !lobbyStarted && !boxes.visitPortal;
}

std::string QuotedCommandLine(const std::string& program, const std::string& arguments)
{
    std::string line = '"' + program + '"';
    if (!arguments.empty()) line += ' ' + arguments;
    return line;
}

std::string WelcomeArguments()
{
    return std::string("[") + kDesktopShortcutCaption + "]";
}

std::string InstallLogEntry(const std::string& text, unsigned long lastError, int place)
{
    char tail[64];
    std::snprintf(tail, sizeof(tail), "#%d#line:%d\r\n", int(lastError), place);
    return text + tail;
}

std::string ProductVersionText(std::uint32_t versionMS, std::uint32_t versionLS)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", unsigned(versionMS >> 16), unsigned(versionMS & 0xFFFF),
                  unsigned(versionLS >> 16), unsigned(versionLS & 0xFFFF));
    return text;
}

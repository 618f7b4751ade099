#pragma once
// What the installer does once the files are copied and when the user
// presses finish, as plain data: the uninstall entry's size, the shortcuts
// the ticked boxes ask for, what the finish starts, the command lines, the
// install log's entries. Portable; the Windows side carries them out.

#include <cstdint>
#include <string>
#include <vector>

// (items x 1024 + bytes) / 1024 in unsigned 32-bit arithmetic, in KB.
std::uint32_t EstimatedSize(std::uint32_t itemCount, std::uint32_t totalBytes);

// The shell folders the shortcuts go below (without trailing backslash).
struct tagShellFolders {
    std::string programs;     // the start menu's programs folder
    std::string appData;      // application data
    std::string desktop;
};

struct tagShortcut {
    std::string file;
    std::string target;
    std::string description;
    std::string workingFolder;  // "" for none
};

// The wizard's five boxes.
struct tagInstallBoxes {
    bool desktop = true;
    bool quickLaunch = true;
    bool startMenu = true;
    bool startLobby = true;
    bool visitPortal = true;
};

// The shortcuts in the order they are made (start menu, quick launch,
// desktop); `folder` with its trailing backslash.
std::vector<tagShortcut> PlanShortcuts(const std::string& folder, const tagInstallBoxes& boxes,
                                       const tagShellFolders& shell);
// The start menu's folder of our shortcuts.
std::string StartMenuFolder(const tagShellFolders& shell);

// What the finish does after registering the controls: start the lobby, open
// the portal, and, only when neither happened and a desktop shortcut was
// asked for, start the welcome tip.
struct tagFinishPlan {
    bool startLobby = false;
    bool openPortal = false;
};
tagFinishPlan PlanFinish(const tagInstallBoxes& boxes);
// Whether the welcome tip runs, given whether the lobby's process started.
bool StartsWelcome(const tagInstallBoxes& boxes, bool lobbyStarted);

// Programs are started by full path with a quoted command line.
std::string QuotedCommandLine(const std::string& program, const std::string& arguments = "");
// The welcome tip's arguments: the desktop shortcut's caption in brackets.
std::string WelcomeArguments();

// One entry of "initial.log": the text, then "#<last error>#line:<place>".
std::string InstallLogEntry(const std::string& text, unsigned long lastError, int place);

// The product version "a.b.c.d" of the version resource's two 32-bit halves.
std::string ProductVersionText(std::uint32_t versionMS, std::uint32_t versionLS);

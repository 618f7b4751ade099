#pragma once
// Which folder the uninstaller empties, and when it refuses to empty any.
//
// The folder is the uninstall entry's "InstallLocation" or, when the entry
// holds none, the uninstaller's own folder. It is refused (nothing is
// removed) when it is not a full path on a drive, does not exist, is too
// long, is a drive root, is a link or is reached through one (any folder of
// its path), is the Windows or system folder or a
// shell folder of the user or of all users, or holds one of them, or does
// not hold our install (the lobby and the uninstaller).

#include <string>
#include <vector>

// What the choice needs to know of the machine.
class IInstallFolderFacts {
public:
    // The path as the system resolves it: full, with the long form of every
    // name; "" when it does not exist or cannot be resolved.
    virtual std::string ResolvedPath(const std::string& path) = 0;
    virtual bool IsFolder(const std::string& path) = 0;
    // A junction or symbolic link, whatever it leads to.
    virtual bool IsLink(const std::string& path) = 0;
    virtual bool IsFile(const std::string& path) = 0;
    // The Windows and system folders and the shell folders that must never
    // be emptied, as full paths.
    virtual std::vector<std::string> ProtectedFolders() = 0;

protected:
    ~IInstallFolderFacts() = default;
};

// "InstallLocation" as the registry gave it.
enum class RegistryTextState { Missing, Text, Unreadable };
struct tagInstallLocation {
    RegistryTextState state = RegistryTextState::Missing;
    std::string text;
};

// The text of a string value read into `size` bytes: up to its first zero,
// or all of it when the writer left the zero out.
std::string RegistryValueText(const char* data, size_t size);

enum class FolderRefusal {
    None,
    Unreadable,         // "InstallLocation" exists but could not be read whole
    NotFullPath,        // not "X:\...", or a name no file may have
    NoFolder,           // does not exist, or is not a folder
    TooLong,            // no room for the trailing backslash in MAX_PATH
    DriveRoot,
    Link,               // a junction or symbolic link, or below one
    ProtectedFolder,    // the Windows, system or a shell folder
    HoldsProtected,     // a folder that holds one of those
    NotOurInstall,      // without the lobby and the uninstaller
};

struct tagUninstallFolder {
    std::string folder;  // with its trailing backslash, when accepted
    FolderRefusal refusal = FolderRefusal::None;
};

// The longest accepted folder with its trailing backslash (MAX_PATH less the
// terminating zero).
constexpr size_t kMaxInstallFolder = 259;

// `programPath` is the uninstaller's own full path.
tagUninstallFolder ChooseUninstallFolder(const tagInstallLocation& location, const std::string& programPath,
                                         IInstallFolderFacts& facts);

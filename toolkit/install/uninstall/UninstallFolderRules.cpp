/*
 * Chooses the folder the uninstaller may empty. ChooseUninstallFolder takes InstallLocation, or
 * the uninstaller's own folder when that is missing or empty. It normalises the path, resolves it
 * through the facts object and normalises it again, then applies its refusals in a fixed order and
 * returns the first one that fails. Every question about existing paths goes through the facts
 * object.
 */
#include "UninstallFolderRules.h"

#include "InstallNames.h"
#include "WindowsPath.h"

namespace {

tagUninstallFolder Refused(FolderRefusal refusal)
{
    return tagUninstallFolder{"", refusal};
}

FolderRefusal ProtectionOf(const std::string& folder, IInstallFolderFacts& facts)
{
    for (const std::string& raw : facts.ProtectedFolders()) {
        std::string resolved = facts.ResolvedPath(raw);
        // A protected folder that cannot be resolved is compared in its raw form; one that does
        // not normalise is skipped.
        std::string guarded = NormaliseFullPath(resolved.empty() ? raw : resolved);
        if (guarded.empty()) continue;
        if (SamePath(folder, guarded)) return FolderRefusal::ProtectedFolder;
        // The protected folder lies inside the candidate, so emptying the candidate would empty it
        // too.
        if (IsPathWithin(guarded, folder)) return FolderRefusal::HoldsProtected;
    }
    return FolderRefusal::None;
}

// A junction or symbolic link anywhere on the folder's path (the folder
// included): what it leads to is not the folder the path names.
bool PassesThroughLink(const std::string& folder, IInstallFolderFacts& facts)
{
    // Starts at 3, past "X:\", so the drive root is never asked; "D:\Games\trgame" asks "D:\Games"
    // and then "D:\Games\trgame".
    for (std::size_t at = 3; at <= folder.size();) {
        if (at == folder.size() || folder[at] == '\\') {
            if (facts.IsLink(folder.substr(0, at))) return true;
            ++at;
            continue;
        }
        // A GBK lead byte and its trail byte are stepped over together, because a trail byte can
        // equal a backslash.
        at += IsGbkLeadByte(static_cast<unsigned char>(folder[at])) && at + 1 < folder.size() ? 2 : 1;
    }
    return false;
}

}  // namespace

std::string RegistryValueText(const char* data, size_t size)
{
    size_t length = 0;
    while (length < size && data[length] != '\0') ++length;
    return std::string(data, length);
}

tagUninstallFolder ChooseUninstallFolder(const tagInstallLocation& location, const std::string& programPath,
                                         IInstallFolderFacts& facts)
{
    if (location.state == RegistryTextState::Unreadable) return Refused(FolderRefusal::Unreadable);
    std::string candidate = location.state == RegistryTextState::Text ? location.text : "";
    // An empty InstallLocation falls back like a missing one; an own folder of three characters or
    // fewer, such as "C:\", is refused at once.
    if (candidate.empty()) {
        candidate = FolderOfPath(programPath);
        if (candidate.size() <= 3) return Refused(FolderRefusal::DriveRoot);
    }
    std::string folder = NormaliseFullPath(candidate);
    if (folder.empty()) return Refused(FolderRefusal::NotFullPath);
    // Short names and other spellings become the long names the protected
    // folders are compared with.
    std::string resolved = facts.ResolvedPath(folder);
    if (resolved.empty()) return Refused(FolderRefusal::NoFolder);
    folder = NormaliseFullPath(resolved);
    if (folder.empty()) return Refused(FolderRefusal::NotFullPath);
    if (IsDriveRoot(folder)) return Refused(FolderRefusal::DriveRoot);
    // One byte is kept for the trailing backslash added on return, so with kMaxInstallFolder 259
    // the folder may have at most 258 characters.
    if (folder.size() + 1 > kMaxInstallFolder) return Refused(FolderRefusal::TooLong);
    if (!facts.IsFolder(folder)) return Refused(FolderRefusal::NoFolder);
    if (PassesThroughLink(folder, facts)) return Refused(FolderRefusal::Link);
    FolderRefusal protection = ProtectionOf(folder, facts);
    if (protection != FolderRefusal::None) return Refused(protection);
    // Both the lobby and the uninstaller must be files directly inside the folder.
    if (!facts.IsFile(folder + '\\' + kLobbyProgram) || !facts.IsFile(folder + '\\' + kUninstallProgram))
        return Refused(FolderRefusal::NotOurInstall);
    return tagUninstallFolder{folder + '\\', FolderRefusal::None};
}

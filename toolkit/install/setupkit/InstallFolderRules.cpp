/*
 * Turns the text typed into the folder box into either an accepted folder or a refusal id,
 * reaching the disk only through IInstallFolderFacts. ChooseInstallFolder completes and normalises
 * the path, then decides whether to take a folder as it is, add the install folder's name, or
 * refuse. CreateFolderPath then walks the path and makes each missing level.
 */
#include "InstallFolderRules.h"

#include "InstallNames.h"
#include "WindowsPath.h"

namespace {

const std::string kOwnFolder = std::string(kInstallFolderName) + "\\";

}  // namespace

bool CreateFolderPath(const std::string& folder, IInstallFolderFacts& facts, std::vector<std::string>& unmade)
{
    if (folder.size() < 3 || folder.size() > 260) return false;
    // Levels end at backslashes where a character starts: a GBK trail byte
    // of a backslash's value belongs to its name.
    for (std::size_t at = 3; at <= folder.size();) {
        // A lead byte moves two bytes, so its trail is never tested as a separator; a lead byte in
        // the last position moves one.
        std::size_t width = at + 1 < folder.size() && IsGbkLeadByte(static_cast<unsigned char>(folder[at])) ? 2 : 1;
        // Reaching the end counts as the last level: "C:\a\b" yields "C:\a" at 4 and "C:\a\b" at
        // 6, while the drive root at 3 is skipped.
        if (at == folder.size() || folder[at] == '\\') {
            std::string level = folder.substr(0, at);
            if (at > 3 && !facts.FolderExists(level) && !facts.MakeFolder(level)) {
                unmade.push_back(level);
                return false;
            }
        }
        at += width;
    }
    return true;
}

tagFolderChoice ChooseInstallFolder(const std::string& typed, IInstallFolderFacts& facts)
{
    tagFolderChoice choice;
    if (typed.empty()) {
        choice.refusal = kRefuseEmptyFolder;
        return choice;
    }
    // A lone drive letter "C" becomes "C:".
    std::string typedFolder = typed.size() == 1 ? typed + ':' : typed;
    if (!EndsWithBackslash(typedFolder)) typedFolder += '\\';
    // A relative or rootless folder would land wherever the installer runs.
    std::string path = NormaliseFullPath(typedFolder);
    if (path.empty()) {
        choice.refusal = kRefuseCannotCreate;
        return choice;
    }
    if (IsDriveRoot(path)) path += kInstallFolderName;
    bool accepted = false;
    // An existing folder is taken as it is when it is empty or when its path, with a trailing
    // backslash, contains the install folder's own name anywhere.
    if (facts.FolderExists(path) && (facts.FolderIsEmpty(path) || (path + "\\").find(kOwnFolder) != std::string::npos)) {
        accepted = true;
    } else {
        // A non-empty foreign folder gets the install folder below it, and the length limit is
        // checked before any level is made.
        if (facts.FolderExists(path)) path += "\\" + std::string(kInstallFolderName);
        accepted = path.size() + 1 <= kMaxInstallFolder && CreateFolderPath(path, facts, choice.unmade);
    }
    // Checked again so an accepted existing folder that is too long is refused as well.
    if (!accepted || path.size() + 1 > kMaxInstallFolder) {
        choice.refusal = kRefuseCannotCreate;
        return choice;
    }
    choice.folder = path + "\\";
    return choice;
}

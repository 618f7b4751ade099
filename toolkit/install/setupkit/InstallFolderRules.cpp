#include "InstallFolderRules.h"

#include "InstallNames.h"

namespace {

const std::string kOwnFolder = std::string(kInstallFolderName) + "\\";

std::string WithoutTrailingSlash(const std::string& folder)
{
    return folder.size() > 3 && folder.back() == '\\' ? folder.substr(0, folder.size() - 1) : folder;
}

}  // namespace

bool IsFullFolderPath(const std::string& path)
{
    char drive = path.empty() ? '\0' : char(path[0] | 0x20);
    return path.size() >= 3 && drive >= 'a' && drive <= 'z' && path[1] == ':' && path[2] == '\\';
}

bool CreateFolderPath(const std::string& folder, IInstallFolderFacts& facts, std::vector<std::string>& unmade)
{
    if (folder.size() < 3 || folder.size() > 260) return false;
    for (std::size_t at = folder.find('\\', 3);; at = folder.find('\\', at + 1)) {
        std::string level = folder.substr(0, at);
        if (!level.empty() && level.back() != '\\' && !facts.FolderExists(level) && !facts.MakeFolder(level)) {
            unmade.push_back(level);
            return false;
        }
        if (at == std::string::npos || at + 1 >= folder.size()) break;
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
    std::string folder = typed;
    if (folder.size() == 1) folder += ':';
    if (folder.back() != '\\') folder += '\\';
    if (folder.size() <= 3) folder += kOwnFolder;
    // A relative or rootless folder would land wherever the installer runs.
    if (!IsFullFolderPath(folder)) {
        choice.refusal = kRefuseCannotCreate;
        return choice;
    }
    bool accepted = false;
    std::string path = WithoutTrailingSlash(folder);
    if (facts.FolderExists(path) && (facts.FolderIsEmpty(path) || folder.find(kOwnFolder) != std::string::npos)) {
        accepted = true;
    } else {
        if (facts.FolderExists(path)) folder += kOwnFolder;
        accepted = folder.size() <= kMaxInstallFolder &&
                   CreateFolderPath(WithoutTrailingSlash(folder), facts, choice.unmade);
    }
    if (!accepted || folder.size() > kMaxInstallFolder) {
        choice.refusal = kRefuseCannotCreate;
        return choice;
    }
    choice.folder = folder;
    return choice;
}

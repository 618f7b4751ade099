#pragma once
// What the choice of the folder to empty needs to know, from this machine:
// paths resolved by the system, attributes, and the folders that must never
// be emptied (the Windows and system folders and the user's and all users'
// shell folders).
#include "UninstallFolderRules.h"

class CWindowsFolderFacts : public IInstallFolderFacts {
public:
    std::string ResolvedPath(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    bool IsLink(const std::string& path) override;
    bool IsFile(const std::string& path) override;
    std::vector<std::string> ProtectedFolders() override;
};

#pragma once
// The removal's file operations on the real file system, through the
// system's narrow functions. A junction or symbolic link is listed as a link
// (its reparse point attribute) and removed as one.
#include "TreeRemover.h"

class CWindowsRemovalFileSystem : public IRemovalFileSystem {
public:
    bool ListFolder(const std::string& folder, std::vector<tagFolderEntry>& entries) override;
    bool RemoveFile(const std::string& path) override;
    bool ClearReadOnly(const std::string& path) override;
    bool RemoveFolder(const std::string& path) override;
};

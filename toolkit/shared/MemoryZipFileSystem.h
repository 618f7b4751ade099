#pragma once
// Files and folders kept in memory, for extracting archives where nothing
// may touch the disk (the fuzz target) and for the tests. Paths are kept as
// given with "\" made "/".

#include "ZipFileSystem.h"

#include <map>
#include <set>
#include <string>

class CMemoryZipFileSystem : public IZipFileSystem {
public:
    struct tagFile {
        std::string bytes;
        DWORD attributes = 0;
        tagZipFileTimes times{};
    };

    std::string CurrentFolder() override { return "/work/"; }
    bool MakeFolder(const std::string& path) override;
    std::unique_ptr<IZipOutputFile> CreateOutput(const std::string& target, DWORD attributes) override;

    static std::string Normal(std::string path);

    std::map<std::string, tagFile> m_Files;
    std::set<std::string> m_Folders;
    // Files that are open for writing and not yet committed.
    int m_nOpen = 0;
};

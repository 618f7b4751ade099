#pragma once
// The archive layer's files on the disk of the platform it runs on: Windows
// (CreateFile with the item's attributes, SetFileTime, MoveFileEx) or the
// host (POSIX files, "\" taken as "/"), where the tests run it under the
// sanitizers.

#include "ZipFileSystem.h"

class CDiskZipFileSystem : public IZipFileSystem {
public:
    std::string CurrentFolder() override;
    bool MakeFolder(const std::string& path) override;
    std::unique_ptr<IZipOutputFile> CreateOutput(const std::string& target, DWORD attributes) override;

    // The temporary file that a target is written to before it is renamed.
    static std::string TemporaryName(const std::string& target);
};

#pragma once
// Everything the updater's core does to files, behind one interface: the
// Windows shell gives the disk, the tests a double that can play a power
// failure after any operation. It is also the archive layer's file system,
// so that a package's items land through the same double.

#include "ZipFileSystem.h"

#include <string>

enum class CopyResult { Ok, SharingViolation, Failed };

class IInstallFiles : public IZipFileSystem {
public:
    virtual bool Exists(const std::string& path) = 0;
    virtual bool IsFolder(const std::string& path) = 0;
    // The whole file; false when it cannot be read.
    virtual bool ReadAll(const std::string& path, std::string& bytes) = 0;
    // MD5 text of the file; "" when it cannot be read.
    virtual std::string Digest(const std::string& path) = 0;
    // MoveFileEx with MOVEFILE_REPLACE_EXISTING, MOVEFILE_COPY_ALLOWED and
    // MOVEFILE_WRITE_THROUGH.
    virtual bool Move(const std::string& from, const std::string& to) = 0;
    virtual bool Delete(const std::string& path) = 0;
    virtual CopyResult Copy(const std::string& from, const std::string& to) = 0;
    // An INI value (section "Version" of verinfo.ini).
    virtual bool WriteIni(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& value) = 0;
    // Waits before a sharing violation is looked at again.
    virtual void Pause(unsigned milliseconds) = 0;
};

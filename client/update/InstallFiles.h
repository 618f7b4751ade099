#pragma once
// Everything the updater's core does to files, behind one interface: the
// Windows shell gives the disk, the tests a double that can play a power
// failure after any operation. It is also the archive layer's file system,
// so that a package's items land through the same double.

#include "ZipFileSystem.h"
#include "ZipPackage.h"

#include <cstdint>
#include <functional>
#include <string>

enum class CopyResult { Ok, SharingViolation, Failed };

class IInstallFiles : public IZipFileSystem {
public:
    // Takes one block of a file; false stops the reading.
    using ChunkSink = std::function<bool(const void* data, std::size_t size)>;

    virtual bool Exists(const std::string& path) = 0;
    virtual bool IsFolder(const std::string& path) = 0;
    // False when the file cannot be asked.
    virtual bool FileSize(const std::string& path, std::uint64_t& size) = 0;
    // The whole file; false when it cannot be read or holds more than limit bytes.
    virtual bool ReadAll(const std::string& path, std::string& bytes, std::size_t limit) = 0;
    // The file block by block, never whole; false when it cannot be read or
    // the sink stopped the reading.
    virtual bool ReadChunks(const std::string& path, const ChunkSink& sink) = 0;
    // The archive at path, read from the file as it is extracted; its items
    // are written through writeTo. Null when it does not open.
    virtual HZIPPACKAGE OpenPackage(const std::string& path, IZipFileSystem& writeTo) = 0;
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

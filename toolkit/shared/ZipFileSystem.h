#pragma once
// Where the archive layer writes: a small file system interface, so that the
// same extraction runs against the disk of Windows or of the host, or into
// memory (the fuzz target and the tests).
//
// A file is written as a temporary file beside its target and renamed over
// the target only when it is complete: a failure, or a power loss, leaves the
// old file whole.

#include "PlatformTypes.h"

#include <cstddef>
#include <memory>
#include <string>

#ifndef _WIN32
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
#endif

struct tagZipFileTimes {
    FILETIME lastAccess;
    FILETIME creation;
    FILETIME lastWrite;
};

// One file being written. Destroying it without Commit removes the
// temporary file and leaves the target as it was.
class IZipOutputFile {
public:
    virtual ~IZipOutputFile() = default;
    virtual bool Write(const void* data, std::size_t size) = 0;
    // Sets the times, flushes, and renames the file over its target (a
    // read-only or hidden target is replaced too).
    virtual bool Commit(const tagZipFileTimes& times) = 0;
};

class IZipFileSystem {
public:
    virtual ~IZipFileSystem() = default;
    // The process's current folder with a trailing separator.
    virtual std::string CurrentFolder() = 0;
    // One folder level; true when it exists afterwards.
    virtual bool MakeFolder(const std::string& path) = 0;
    // A new file for the target with the item's attributes (Windows
    // attribute bits); null when it cannot be created.
    virtual std::unique_ptr<IZipOutputFile> CreateOutput(const std::string& target, DWORD attributes) = 0;
};

#pragma once
// The archive layer through which the installer unpacks its payload and the
// updater its downloaded packages: open an archive (from memory, an open file
// or a name), describe its items, extract one to a file, close.
//
// What the layer refuses, beyond a damaged archive:
// - an item whose name, once sanitised, is not a plain relative path
//   (ZipItemName.h), a symbolic link made on a Unix host, or an item whose
//   name repeats an earlier one of the archive, ignoring case (kZipRefused);
// - an item that declares more bytes than its method can produce from its
//   compressed size: stored 1:1, deflated kDeflateMaxRatio:1 (kZipRefused);
//   its output also stops at the declared size;
// - writing past the total that the caller set for the archive with
//   SetWriteLimit (kZipWriteLimit), counted over every item extracted.
// A failed item leaves its target as it was (the file is written beside it
// and renamed into place only when complete and its CRC matched).
//
// Process-wide state: the code of the last call (GetLastResult), an atomic
// value with nothing to start or end.

#include "ZipFileSystem.h"

#include <cstdint>

#ifdef _WIN32
using ZipFileHandle = HANDLE;
#else
using ZipFileHandle = int;
#endif

// Without a file system the archive writes to the platform's disk
// (CDiskZipFileSystem). Result codes; 0 is success.
constexpr DWORD kZipOk = 0;
constexpr DWORD kZipOpenFailed = 0x200;      // the directory cannot be read, or the target file cannot be created
constexpr DWORD kZipWriteFailed = 0x400;     // writing the target file failed
constexpr DWORD kZipHeaderFailed = 0x700;    // an item's local header cannot be read
constexpr DWORD kZipExtraFailed = 0x800;     // an item's extra field cannot be read
constexpr DWORD kZipPassword = 0x1000;       // the item needs another password
constexpr DWORD kZipArgument = 0x10000;      // null handle, or an index out of range
constexpr DWORD kZipNotReader = 0x80000;     // not an archive opened for reading
constexpr DWORD kZipRefused = 0x100000;      // the item's name, kind or declared size is refused
constexpr DWORD kZipWriteLimit = 0x200000;   // the archive's write limit would be passed
constexpr DWORD kZipAlreadyOpen = 0x1000000; // the archive object is already open
constexpr DWORD kZipHandlePosition = 0x2000000;  // an open file handle's position cannot be read
constexpr DWORD kZipInflateFailed = 0x5000000;   // inflating failed, the data is short or long, or the CRC differs

struct tagZipItem {
    int index;
    char name[260];
    DWORD attributes;  // Windows file-attribute bits
    FILETIME lastAccess;
    FILETIME creation;
    FILETIME lastWrite;
    long compressedSize;
    long uncompressedSize;
};

struct tagZipHandle;
using HZIPPACKAGE = tagZipHandle*;

class CZipPackage {
public:
    static constexpr std::uint64_t kDeflateMaxRatio = 1032;

    // The archive's bytes stay the caller's and must outlive the handle.
    static HZIPPACKAGE Open(const void* data, std::size_t size, const char* password,
                            IZipFileSystem* files = nullptr);
    // Reads from the handle's current position on; the handle stays the caller's.
    static HZIPPACKAGE Open(ZipFileHandle file, const char* password, IZipFileSystem* files = nullptr);
    static HZIPPACKAGE Open(const char* path, const char* password, IZipFileSystem* files = nullptr);

    static bool IsUnzipHandle(HZIPPACKAGE handle);
    // Index -1 gives the item count in item.index.
    static DWORD GetItem(HZIPPACKAGE handle, int index, tagZipItem& item);
    static DWORD ExtractItem(HZIPPACKAGE handle, int index, const char* target);
    // Bytes that the archive's extractions may write in all (no limit at first).
    static DWORD SetWriteLimit(HZIPPACKAGE handle, std::uint64_t bytes);
    static DWORD Close(HZIPPACKAGE handle);
    static DWORD GetLastResult();

    // Creates base (when given) and every level of path below it; failures
    // are not reported, the file creation that follows fails instead.
    static void CreateFolders(IZipFileSystem& files, const std::string& base, const std::string& path);
};

#include "ZipPackage.h"
#include "ByteReader.h"
#include "DiskZipFileSystem.h"
#include "ZipItemName.h"

#include <unzip.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <unordered_set>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr DWORD kReaderKind = 1;
constexpr std::size_t kBufferSize = 16384;
constexpr DWORD kAttributeReadOnly = 0x01;
constexpr DWORD kAttributeFolder = 0x10;
constexpr DWORD kAttributeArchive = 0x20;
constexpr DWORD kDosAttributeMask = 0x01 | 0x02 | 0x04 | 0x10 | 0x20;

std::atomic<DWORD> g_dwLastResult{0};

DWORD Result(DWORD code)
{
    g_dwLastResult = code;
    return code;
}

// Where the reader's bytes come from: positioned reads over a memory block or
// an open file, from a base offset on.
class CByteSource {
public:
    virtual ~CByteSource() = default;
    virtual std::uint64_t Size() = 0;
    // Bytes read at the offset; fewer at the end, 0 on failure.
    virtual std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) = 0;
};

class CMemorySource : public CByteSource {
public:
    CMemorySource(const void* data, std::size_t size) : m_pData(static_cast<const BYTE*>(data)), m_nSize(size) {}
    std::uint64_t Size() override { return m_nSize; }
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) override
    {
        if (offset >= m_nSize) return 0;
        std::size_t count = std::min<std::uint64_t>(size, m_nSize - offset);
        std::memcpy(buffer, m_pData + offset, count);
        return count;
    }

private:
    const BYTE* m_pData;
    std::size_t m_nSize;
};

class CHandleSource : public CByteSource {
public:
    CHandleSource(ZipFileHandle file, std::uint64_t base, bool owned) : m_hFile(file), m_nBase(base), m_bOwned(owned) {}
    ~CHandleSource() override
    {
        if (!m_bOwned) return;
#ifdef _WIN32
        CloseHandle(m_hFile);
#else
        close(m_hFile);
#endif
    }

    std::uint64_t Size() override
    {
#ifdef _WIN32
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(m_hFile, &size)) return 0;
        std::uint64_t total = std::uint64_t(size.QuadPart);
#else
        struct stat info {};
        if (fstat(m_hFile, &info) != 0) return 0;
        std::uint64_t total = std::uint64_t(info.st_size);
#endif
        return total > m_nBase ? total - m_nBase : 0;
    }

    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) override
    {
#ifdef _WIN32
        LARGE_INTEGER position;
        position.QuadPart = LONGLONG(m_nBase + offset);
        DWORD read = 0;
        if (!SetFilePointerEx(m_hFile, position, nullptr, FILE_BEGIN) ||
            !ReadFile(m_hFile, buffer, DWORD(size), &read, nullptr))
            return 0;
        return read;
#else
        ssize_t read = pread(m_hFile, buffer, size, off_t(m_nBase + offset));
        return read > 0 ? std::size_t(read) : 0;
#endif
    }

    // The handle's current position, false when it cannot be read.
    static bool Position(ZipFileHandle file, std::uint64_t& position)
    {
#ifdef _WIN32
        LARGE_INTEGER zero{}, current{};
        if (file == nullptr || file == INVALID_HANDLE_VALUE || !SetFilePointerEx(file, zero, &current, FILE_CURRENT))
            return false;
        position = std::uint64_t(current.QuadPart);
#else
        off_t current = lseek(file, 0, SEEK_CUR);
        if (current < 0) return false;
        position = std::uint64_t(current);
#endif
        return true;
    }

private:
    ZipFileHandle m_hFile;
    std::uint64_t m_nBase;
    bool m_bOwned;
};

// The reader's stream: a position over the source.
struct tagSourceStream {
    CByteSource* source;
    std::uint64_t position;
};

voidpf ZCALLBACK OpenStream(voidpf opaque, const void*, int)
{
    return new tagSourceStream{static_cast<CByteSource*>(opaque), 0};
}

uLong ZCALLBACK ReadStream(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* s = static_cast<tagSourceStream*>(stream);
    std::size_t read = s->source->ReadAt(s->position, buffer, size);
    s->position += read;
    return uLong(read);
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK TellStream(voidpf, voidpf stream)
{
    return static_cast<tagSourceStream*>(stream)->position;
}

long ZCALLBACK SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* s = static_cast<tagSourceStream*>(stream);
    std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                         : origin == ZLIB_FILEFUNC_SEEK_CUR ? s->position
                                                            : s->source->Size();
    // The reader moves back by a relative offset that wrapped around, and, as
    // on a file, may move past the end, where reads find nothing.
    s->position = base + offset;
    return 0;
}

int ZCALLBACK CloseStream(voidpf, voidpf stream)
{
    delete static_cast<tagSourceStream*>(stream);
    return 0;
}

int ZCALLBACK StreamError(voidpf, voidpf)
{
    return 0;
}

// What the directory says of one item, read once at opening.
struct tagZipEntry {
    unz64_file_pos position;
    unz_file_info64 info;
    std::string name;  // sanitised
    std::vector<BYTE> extra;
    bool refused;
};

FILETIME FileTimeFromUnix(std::int64_t seconds)
{
    std::uint64_t ticks = std::uint64_t(seconds * 10000000 + 116444736000000000LL);
    return FILETIME{DWORD(ticks), DWORD(ticks >> 32)};
}

// The MS-DOS date and time, read as local time.
FILETIME FileTimeFromDos(uLong dosDate)
{
    WORD date = WORD(dosDate >> 16), time = WORD(dosDate);
    std::tm local{};
    local.tm_year = (date >> 9) + 80;
    local.tm_mon = ((date >> 5) & 15) - 1;
    local.tm_mday = date & 31;
    local.tm_hour = time >> 11;
    local.tm_min = (time >> 5) & 63;
    local.tm_sec = (time & 31) * 2;
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    return FileTimeFromUnix(seconds == std::time_t(-1) ? 0 : std::int64_t(seconds));
}

// The first extended-timestamp block ("UT"): its flags select, in order, the
// last-write, last-access and creation times that follow, as far as the
// block holds them. Blocks are walked by their 16-bit size.
void ApplyExtendedTimes(const std::vector<BYTE>& extra, tagZipItem& item)
{
    CByteReader blocks(extra.data(), extra.size());
    WORD tag = 0, size = 0;
    CByteReader block(nullptr, 0);
    while (blocks.ReadU16(tag) && blocks.ReadU16(size) && blocks.ReadBlock(size, block)) {
        BYTE flags = 0;
        if (tag != 0x5455 || !block.ReadU8(flags)) continue;
        FILETIME* targets[3] = {&item.lastWrite, &item.lastAccess, &item.creation};
        for (int bit = 0; bit < 3; ++bit) {
            std::int32_t seconds = 0;
            if (!(flags & (1 << bit))) continue;
            if (!block.ReadI32(seconds)) return;
            *targets[bit] = FileTimeFromUnix(seconds);
        }
        return;
    }
}

bool IsUnixSymbolicLink(const unz_file_info64& info)
{
    return (info.version >> 8) == 3 && ((info.external_fa >> 16) & 0xF000) == 0xA000;
}

bool ClaimsTooMuch(const unz_file_info64& info)
{
    if (info.compression_method == 0) return info.uncompressed_size > info.compressed_size;
    if (info.compression_method == Z_DEFLATED)
        return info.uncompressed_size / CZipPackage::kDeflateMaxRatio > info.compressed_size ||
               info.uncompressed_size > info.compressed_size * CZipPackage::kDeflateMaxRatio;
    return false;
}

DWORD AttributesOf(const unz_file_info64& info, const std::string& name)
{
    int host = int(info.version >> 8);
    DWORD attributes;
    if (host == 0 || host == 7 || host == 11 || host == 14) {
        attributes = info.external_fa & kDosAttributeMask;
    } else {
        attributes = kAttributeArchive;
        if (info.external_fa & (1u << 30)) attributes |= kAttributeFolder;
        if (!(info.external_fa & (1u << 23))) attributes |= kAttributeReadOnly;
    }
    // A name ending in a separator can only be a folder.
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) attributes |= kAttributeFolder;
    return attributes;
}

bool IsAbsolute(const std::string& path)
{
    return (!path.empty() && (path[0] == '\\' || path[0] == '/')) || (path.size() >= 2 && path[1] == ':');
}

}  // namespace

struct tagZipHandle {
    DWORD kind;
    struct CZipArchive* archive;
};

struct CZipArchive {
    std::unique_ptr<CByteSource> source;
    std::unique_ptr<IZipFileSystem> ownedFiles;
    IZipFileSystem* files = nullptr;
    zlib_filefunc64_def functions{};
    unzFile reader = nullptr;
    bool itemOpen = false;
    std::vector<tagZipEntry> entries;
    tagZipItem lastItem{};
    int lastIndex = -1;
    bool hasPassword = false;
    std::string password;
    std::vector<BYTE> buffer;
    std::string baseFolder;
    std::uint64_t writeLimit = UINT64_MAX;
    std::uint64_t written = 0;

    ~CZipArchive()
    {
        CloseItem();
        if (reader != nullptr) unzClose(reader);
    }

    void CloseItem()
    {
        if (itemOpen) unzCloseCurrentFile(reader);
        itemOpen = false;
    }

    DWORD ReadDirectory();
    void Describe(int index, tagZipItem& item);
    DWORD Extract(int index, const std::string& target);
    DWORD WriteItem(const tagZipEntry& entry, const tagZipItem& item, const std::string& target);
};

DWORD CZipArchive::ReadDirectory()
{
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(reader, &global) != UNZ_OK) return kZipOpenFailed;
    if (global.number_entry == 0) return kZipOk;
    if (global.number_entry > 0x7FFFFFFF) return kZipOpenFailed;
    // Folded names of the items so far: one look-up an item, however many
    // items the archive declares (nothing is reserved for that count).
    std::unordered_set<std::string> names;
    int status = unzGoToFirstFile(reader);
    while (status == UNZ_OK) {
        tagZipEntry entry{};
        char name[260];
        if (unzGetFilePos64(reader, &entry.position) != UNZ_OK ||
            unzGetCurrentFileInfo64(reader, &entry.info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
            return kZipOpenFailed;
        entry.extra.resize(entry.info.size_file_extra);
        if (!entry.extra.empty() &&
            unzGetCurrentFileInfo64(reader, nullptr, nullptr, 0, entry.extra.data(), uLong(entry.extra.size()), nullptr,
                                    0) != UNZ_OK)
            return kZipOpenFailed;
        std::string raw(name, std::min<std::size_t>(entry.info.size_filename, sizeof(name)));
        entry.name = SanitiseZipItemName(raw);
        entry.refused = entry.info.size_filename >= sizeof(name) || std::memchr(raw.data(), 0, raw.size()) != nullptr ||
                        !IsPlainRelativeZipName(entry.name) || IsUnixSymbolicLink(entry.info) ||
                        ClaimsTooMuch(entry.info);
        if (!names.insert(FoldZipItemName(entry.name)).second) entry.refused = true;
        entries.push_back(std::move(entry));
        status = unzGoToNextFile(reader);
    }
    return status == UNZ_END_OF_LIST_OF_FILE ? kZipOk : kZipOpenFailed;
}

void CZipArchive::Describe(int index, tagZipItem& item)
{
    if (index == lastIndex) {
        item = lastItem;
        return;
    }
    const tagZipEntry& entry = entries[std::size_t(index)];
    item = tagZipItem{};
    item.index = index;
    std::size_t length = std::min(entry.name.size(), sizeof(item.name) - 1);
    std::memcpy(item.name, entry.name.data(), length);
    item.attributes = AttributesOf(entry.info, entry.name);
    item.lastWrite = item.lastAccess = item.creation = FileTimeFromDos(entry.info.dosDate);
    ApplyExtendedTimes(entry.extra, item);
    item.compressedSize = long(std::min<ZPOS64_T>(entry.info.compressed_size, 0x7FFFFFFF));
    item.uncompressedSize = long(std::min<ZPOS64_T>(entry.info.uncompressed_size, 0x7FFFFFFF));
    lastItem = item;
    lastIndex = index;
}

DWORD CZipArchive::Extract(int index, const std::string& targetPath)
{
    tagZipItem item;
    Describe(index, item);
    const tagZipEntry& entry = entries[std::size_t(index)];
    if (entry.refused) return kZipRefused;
    std::string target = IsAbsolute(targetPath) ? targetPath : baseFolder + targetPath;
    if (item.attributes & kAttributeFolder) {
        CZipPackage::CreateFolders(*files, "", target);
        return files->MakeFolder(target) ? kZipOk : kZipOpenFailed;
    }
    if (entry.info.uncompressed_size > writeLimit - written) return kZipWriteLimit;
    CZipPackage::CreateFolders(*files, "", target);
    return WriteItem(entry, item, target);
}

DWORD CZipArchive::WriteItem(const tagZipEntry& entry, const tagZipItem& item, const std::string& target)
{
    if (unzGoToFilePos64(reader, &entry.position) != UNZ_OK) return kZipHeaderFailed;
    bool encrypted = (entry.info.flag & 1) != 0;
    if (encrypted && !hasPassword) return kZipPassword;
    int opened = unzOpenCurrentFilePassword(reader, encrypted ? password.c_str() : nullptr);
    if (opened != UNZ_OK) return encrypted && opened == UNZ_PARAMERROR ? kZipPassword : kZipHeaderFailed;
    itemOpen = true;
    std::unique_ptr<IZipOutputFile> output = files->CreateOutput(target, item.attributes);
    if (output == nullptr) return kZipOpenFailed;
    if (buffer.empty()) buffer.resize(kBufferSize);
    std::uint64_t total = 0;
    for (;;) {
        int read = unzReadCurrentFile(reader, buffer.data(), unsigned(buffer.size()));
        if (read < 0) return encrypted ? kZipPassword : kZipInflateFailed;
        if (read == 0) break;
        total += std::uint64_t(read);
        if (total > entry.info.uncompressed_size) return kZipInflateFailed;
        if (!output->Write(buffer.data(), std::size_t(read))) return kZipWriteFailed;
    }
    itemOpen = false;
    // The CRC is checked only once the whole declared length was read.
    if (unzCloseCurrentFile(reader) != UNZ_OK || total != entry.info.uncompressed_size) return kZipInflateFailed;
    written += total;
    return output->Commit({item.lastAccess, item.creation, item.lastWrite}) ? kZipOk : kZipWriteFailed;
}

namespace {

HZIPPACKAGE OpenSource(std::unique_ptr<CByteSource> source, const char* password, IZipFileSystem* files)
{
    auto archive = std::make_unique<CZipArchive>();
    archive->source = std::move(source);
    if (files == nullptr) archive->ownedFiles = std::make_unique<CDiskZipFileSystem>();
    archive->files = files != nullptr ? files : archive->ownedFiles.get();
    archive->baseFolder = archive->files->CurrentFolder();
    archive->hasPassword = password != nullptr;
    if (password != nullptr) archive->password = password;
    archive->functions = {OpenStream, ReadStream, WriteStream, TellStream, SeekStream, CloseStream, StreamError,
                          archive->source.get()};
    archive->reader = unzOpen2_64("archive", &archive->functions);
    if (archive->reader == nullptr) {
        Result(kZipOpenFailed);
        return nullptr;
    }
    if (Result(archive->ReadDirectory()) != kZipOk) return nullptr;
    return new tagZipHandle{kReaderKind, archive.release()};
}

// The archive of a handle that may be used, or the code that says why not.
DWORD Check(HZIPPACKAGE handle, CZipArchive*& archive)
{
    if (handle == nullptr) return kZipArgument;
    if (handle->kind != kReaderKind || handle->archive == nullptr) return kZipNotReader;
    archive = handle->archive;
    return kZipOk;
}

}  // namespace

HZIPPACKAGE CZipPackage::Open(const void* data, std::size_t size, const char* password, IZipFileSystem* files)
{
    if (data == nullptr) {
        Result(kZipArgument);
        return nullptr;
    }
    return OpenSource(std::make_unique<CMemorySource>(data, size), password, files);
}

HZIPPACKAGE CZipPackage::Open(ZipFileHandle file, const char* password, IZipFileSystem* files)
{
    std::uint64_t position = 0;
    if (!CHandleSource::Position(file, position)) {
        Result(kZipHandlePosition);
        return nullptr;
    }
    return OpenSource(std::make_unique<CHandleSource>(file, position, false), password, files);
}

HZIPPACKAGE CZipPackage::Open(const char* path, const char* password, IZipFileSystem* files)
{
    if (path == nullptr) {
        Result(kZipArgument);
        return nullptr;
    }
#ifdef _WIN32
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
#else
    std::string host = path;
    std::replace(host.begin(), host.end(), '\\', '/');
    int file = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
#endif
        Result(kZipOpenFailed);
        return nullptr;
    }
    return OpenSource(std::make_unique<CHandleSource>(file, 0, true), password, files);
}

bool CZipPackage::IsUnzipHandle(HZIPPACKAGE handle)
{
    return handle != nullptr && handle->kind == kReaderKind;
}

DWORD CZipPackage::GetItem(HZIPPACKAGE handle, int index, tagZipItem& item)
{
    CZipArchive* archive = nullptr;
    if (DWORD code = Check(handle, archive)) return Result(code);
    int count = int(archive->entries.size());
    if (index < -1 || index >= count) return Result(kZipArgument);
    archive->CloseItem();
    if (index == -1) {
        item = tagZipItem{};
        item.index = count;
        return Result(kZipOk);
    }
    archive->Describe(index, item);
    return Result(archive->entries[std::size_t(index)].refused ? kZipRefused : kZipOk);
}

DWORD CZipPackage::ExtractItem(HZIPPACKAGE handle, int index, const char* target)
{
    CZipArchive* archive = nullptr;
    if (DWORD code = Check(handle, archive)) return Result(code);
    if (index < 0 || index >= int(archive->entries.size()) || target == nullptr) return Result(kZipArgument);
    archive->CloseItem();
    DWORD code = archive->Extract(index, target);
    archive->CloseItem();
    return Result(code);
}

DWORD CZipPackage::SetWriteLimit(HZIPPACKAGE handle, std::uint64_t bytes)
{
    CZipArchive* archive = nullptr;
    if (DWORD code = Check(handle, archive)) return Result(code);
    archive->writeLimit = bytes;
    return Result(kZipOk);
}

DWORD CZipPackage::Close(HZIPPACKAGE handle)
{
    CZipArchive* archive = nullptr;
    if (DWORD code = Check(handle, archive)) return Result(code);
    delete archive;
    delete handle;
    return Result(kZipOk);
}

DWORD CZipPackage::GetLastResult()
{
    return g_dwLastResult;
}

void CZipPackage::CreateFolders(IZipFileSystem& files, const std::string& base, const std::string& path)
{
    std::string root = base;
    while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
    if (!root.empty()) files.MakeFolder(root);
    std::string full = root.empty() ? path : root + "\\" + path;
    // Every parent level of the path, from the top down; the root itself
    // (a drive or "/") is not made.
    std::size_t start = full.size() >= 2 && full[1] == ':' ? 3 : 1;
    for (std::size_t i = start; i < full.size(); ++i)
        if ((full[i] == '\\' || full[i] == '/') && full[i - 1] != '\\' && full[i - 1] != '/')
            files.MakeFolder(full.substr(0, i));
}

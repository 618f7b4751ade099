/*
 * Writes unpacked files to disk without exposing half-written targets. Each output goes to a
 * temporary file beside its target. On Commit it gets its times, is flushed and closed, and is
 * then moved over the target. When Commit does not succeed, the destructor deletes the temporary
 * file. The Windows variant works on Win32 handles; the other variant turns backslashes into
 * slashes and maps FILETIME and the read-only attribute onto POSIX calls.
 */
#include "DiskZipFileSystem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#endif

std::string CDiskZipFileSystem::TemporaryName(const std::string& target)
{
    // The temporary file sits in the target's folder, so the final move stays within one volume.
    return target + ".unzip~";
}

#ifdef _WIN32

namespace {

class CWindowsOutputFile : public IZipOutputFile {
public:
    CWindowsOutputFile(HANDLE file, std::string temporary, std::string target)
        : m_hFile(file), m_strTemporary(std::move(temporary)), m_strTarget(std::move(target))
    {
    }
    ~CWindowsOutputFile() override
    {
        // The handle is closed before deleting, because it was opened without sharing.
        if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
        if (!m_bCommitted) {
            // The temporary file may carry a read-only attribute from CreateOutput, and
            // DeleteFileA refuses read-only files.
            SetFileAttributesA(m_strTemporary.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(m_strTemporary.c_str());
        }
    }

    bool Write(const void* data, std::size_t size) override
    {
        DWORD written = 0;
        // A short write counts as a failure.
        return WriteFile(m_hFile, data, DWORD(size), &written, nullptr) && written == size;
    }

    bool Commit(const tagZipFileTimes& times) override
    {
        // The times are set and the data flushed while the handle is still open, before the move.
        bool ok = SetFileTime(m_hFile, &times.creation, &times.lastAccess, &times.lastWrite) &&
                  FlushFileBuffers(m_hFile);
        // The handle is closed even after a failure; ok then stays false.
        ok = CloseHandle(m_hFile) && ok;
        m_hFile = INVALID_HANDLE_VALUE;
        if (!ok) return false;
        // A read-only or hidden target would refuse to be replaced.
        DWORD old = GetFileAttributesA(m_strTarget.c_str());
        // The target's attributes are changed only when it has one of these three.
        if (old != INVALID_FILE_ATTRIBUTES && (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            SetFileAttributesA(m_strTarget.c_str(), FILE_ATTRIBUTE_NORMAL);
        // With write-through, MoveFileExA returns only once the move has reached the disk.
        m_bCommitted = MoveFileExA(m_strTemporary.c_str(), m_strTarget.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        // When the move fails, the target gets back the attributes it had.
        if (!m_bCommitted && old != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(m_strTarget.c_str(), old);
        return m_bCommitted;
    }

private:
    HANDLE m_hFile;
    std::string m_strTemporary;
    std::string m_strTarget;
    bool m_bCommitted = false;
};

}  // namespace

std::string CDiskZipFileSystem::CurrentFolder()
{
    char folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof(folder), folder);
    // 0 means an error and a length of at least the buffer's size means it is too small; both give
    // "".
    if (length == 0 || length >= sizeof(folder)) return "";
    std::string result = folder;
    // A trailing separator is added so callers can append names directly; a root such as "C:\"
    // already has one.
    if (result.back() != '\\' && result.back() != '/') result += '\\';
    return result;
}

bool CDiskZipFileSystem::MakeFolder(const std::string& path)
{
    // An existing folder counts as success; an existing file of that name does not.
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<IZipOutputFile> CDiskZipFileSystem::CreateOutput(const std::string& target, DWORD attributes)
{
    std::string temporary = TemporaryName(target);
    // A read-only leftover from an earlier run would make CREATE_ALWAYS fail, so its attributes
    // are cleared first.
    SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Only these four attributes are given to the new file; with none of them,
    // FILE_ATTRIBUTE_NORMAL is used.
    DWORD flags = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_ARCHIVE);
    HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              flags != 0 ? flags : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<CWindowsOutputFile>(file, temporary, target);
}

#else

namespace {

// Backslashes in the path become slashes for the host file system.
std::string HostPath(std::string path)
{
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

timespec TimeOf(const FILETIME& time)
{
    std::uint64_t ticks = (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // The constant is the offset between the FILETIME epoch and the Unix epoch, in 100 ns units.
    // For example, 15000000 units after the Unix epoch give 1 s and 500000000 ns.
    std::int64_t since1970 = std::int64_t(ticks) - 116444736000000000LL;
    std::int64_t seconds = since1970 / 10000000, rest = since1970 % 10000000;
    // Times before the Unix epoch round down. For example, -5000000 units become -1 s plus
    // 500000000 ns.
    if (rest < 0) rest += 10000000, --seconds;
    return timespec{time_t(seconds), long(rest * 100)};
}

class CHostOutputFile : public IZipOutputFile {
public:
    CHostOutputFile(int file, std::string temporary, std::string target, bool readOnly)
        : m_nFile(file), m_strTemporary(std::move(temporary)), m_strTarget(std::move(target)), m_bReadOnly(readOnly)
    {
    }
    ~CHostOutputFile() override
    {
        if (m_nFile >= 0) close(m_nFile);
        if (!m_bCommitted) unlink(m_strTemporary.c_str());
    }

    bool Write(const void* data, std::size_t size) override
    {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            ssize_t count = write(m_nFile, bytes, size);
            // An interrupted write is retried and a partial write continues from where it stopped;
            // 0 bytes or any other error fails.
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            bytes += count;
            size -= size_t(count);
        }
        return true;
    }

    bool Commit(const tagZipFileTimes& times) override
    {
        // futimens takes the access time and then the modification time; the creation time is not
        // set.
        timespec stamps[2] = {TimeOf(times.lastAccess), TimeOf(times.lastWrite)};
        bool ok = futimens(m_nFile, stamps) == 0 && fsync(m_nFile) == 0;
        // The read-only mode is applied through the open descriptor after writing, before the
        // close.
        if (m_bReadOnly) ok = fchmod(m_nFile, 0444) == 0 && ok;
        ok = close(m_nFile) == 0 && ok;
        m_nFile = -1;
        if (!ok) return false;
        // rename replaces an existing target in one step.
        m_bCommitted = rename(m_strTemporary.c_str(), m_strTarget.c_str()) == 0;
        return m_bCommitted;
    }

private:
    int m_nFile;
    std::string m_strTemporary;
    std::string m_strTarget;
    bool m_bReadOnly;
    bool m_bCommitted = false;
};

}  // namespace

std::string CDiskZipFileSystem::CurrentFolder()
{
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof(folder)) == nullptr) return "";
    std::string result = folder;
    if (result.back() != '/') result += '/';
    return result;
}

bool CDiskZipFileSystem::MakeFolder(const std::string& path)
{
    std::string host = HostPath(path);
    // The mode 0755 is still reduced by the process umask; an existing folder counts as success.
    if (mkdir(host.c_str(), 0755) == 0) return true;
    struct stat info {};
    return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::unique_ptr<IZipOutputFile> CDiskZipFileSystem::CreateOutput(const std::string& target, DWORD attributes)
{
    std::string host = HostPath(target);
    std::string temporary = TemporaryName(host);
    // O_TRUNC empties a leftover temporary file from an earlier run.
    int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return nullptr;
    // Bit 1 is FILE_ATTRIBUTE_READONLY, which Commit turns into mode 0444.
    return std::make_unique<CHostOutputFile>(file, temporary, host, (attributes & 1) != 0);
}

#endif

/*
 * Provides small file helpers: joining paths with the platform separator, reading a whole file
 * under a size limit, replacing a file through a side file, and testing, creating and copying
 * files and folders. Windows builds use the ANSI Win32 calls; other builds use std::filesystem
 * with error codes, so failures become false results rather than exceptions.
 */
#include "ShellFiles.h"

#include <cstdio>
#include <memory>

#ifdef _WIN32
#include "GbkChar.h"

#include <windows.h>
#else
#include <filesystem>
#include <system_error>
#endif

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view relative)
{
    std::string path(folder);
    while (!relative.empty() && (relative.front() == '\\' || relative.front() == '/')) relative.remove_prefix(1);
    // An empty folder gets no separator, so the result stays relative.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += kSeparator;
    // Backslashes in the relative part become the platform separator; slashes are kept.
    for (char c : relative) path += c == '\\' ? kSeparator : c;
    return path;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr) return false;
    char block[8192];
    for (std::size_t got; (got = std::fread(block, 1, sizeof(block), file.get())) != 0;) {
        // Stopping early leaves the stream short of end of file, so the check below fails and the
        // bytes are dropped; a file of exactly limit bytes still passes, because the final read
        // returns 0 at end of file.
        if (bytes.size() + got > limit) break;
        bytes.append(block, got);
    }
    bool whole = std::feof(file.get()) != 0 && std::ferror(file.get()) == 0;
    if (!whole) bytes.clear();
    return whole;
}

bool ReplaceFileBytes(const std::string& path, std::string_view bytes)
{
    // Written beside the target first, so a failed write never touches the old file.
    std::string beside = path + ".new";
    std::FILE* file = std::fopen(beside.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close is checked too, since buffered data may fail to reach the file only then.
    written = std::fclose(file) == 0 && written;
#ifdef _WIN32
    // Write-through makes the move return only after it is flushed to disk.
    written = written && MoveFileExA(beside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    written = written && std::rename(beside.c_str(), path.c_str()) == 0;
#endif
    // The side file is removed on any failure.
    if (!written) std::remove(beside.c_str());
    return written;
}

#ifdef _WIN32

bool IsFile(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolders(const std::string& path)
{
    // An empty path fails; an existing folder succeeds at once.
    if (path.empty() || IsFolder(path)) return !path.empty();
    // The parent first: up to the last separator that is not a trail byte of
    // a GBK character (the ANSI functions split paths the same way).
    std::size_t parent = std::string::npos;
    for (std::size_t at = 0; at < path.size();) {
        if (path[at] == '\\' || path[at] == '/') parent = at;
        std::size_t length = GbkCharLength(path, at);
        at += length == 0 ? 1 : length;
    }
    // Recursion stops at a drive root such as "C:\\" and at a leading separator, where no parent
    // can be made.
    if (parent != std::string::npos && parent > 0 && path[parent - 1] != ':')
        CreateFolders(path.substr(0, parent));
    // A folder that already exists when creation fails also counts as success.
    return CreateDirectoryA(path.c_str(), nullptr) || IsFolder(path);
}

bool CopyFileIfMissing(const std::string& from, const std::string& to)
{
    // Fails when the target exists.
    return CopyFileA(from.c_str(), to.c_str(), TRUE) != FALSE;
}

#else

bool IsFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool CreateFolders(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return IsFolder(path);
}

bool CopyFileIfMissing(const std::string& from, const std::string& to)
{
    std::error_code error;
    // copy_options::none also reports an existing target as an error, which gives false.
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error);
}

#endif

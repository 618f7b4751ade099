/*
 * Reads and replaces whole files. On Windows, files are opened with full sharing through a Win32
 * handle that is turned into a C stream; elsewhere fopen is used. ReadWholeFile gathers the bytes
 * under a size limit. ReplaceFileContents writes a ".new" file beside the target and renames it
 * over the target.
 */
#include "FileAccess.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace common {

std::FILE* OpenSharedRead(const char* path)
{
    // A null or empty path opens nothing.
    if (path == nullptr || *path == '\0') return nullptr;
#ifdef _WIN32
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // The descriptor owns the handle on success; on failure the handle is closed here.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd == -1) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "rb");
    // Closing the descriptor also closes the handle under it.
    if (stream == nullptr) _close(fd);
    return stream;
#else
    return std::fopen(path, "rb");
#endif
}

bool ReadWholeFile(const char* path, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    std::FILE* file = OpenSharedRead(path);
    if (file == nullptr) return false;
    char block[16384];
    bool ok = true;
    for (;;) {
        std::size_t got = std::fread(block, 1, sizeof(block), file);
        if (got == 0) {
            // fread returns 0 both at the end and on an error; ferror tells them apart.
            ok = std::ferror(file) == 0;
            break;
        }
        // A file of exactly limit bytes is accepted.
        if (bytes.size() + got > limit) {
            ok = false;
            break;
        }
        bytes.append(block, got);
    }
    std::fclose(file);
    // Partly read content is never left behind.
    if (!ok) bytes.clear();
    return ok;
}

bool ReplaceFileContents(const char* path, const void* data, std::size_t size)
{
    if (path == nullptr || *path == '\0') return false;
    std::string temporary = std::string(path) + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    // With size 0 nothing is written, so data may then be null.
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Flush and close run even after a failed write, so the stream is always closed.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
#ifdef _WIN32
    ok = ok && MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    ok = ok && std::rename(temporary.c_str(), path) == 0;
#endif
    // On any failure the temporary goes, and the target keeps its old contents.
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace common

/*
 * Carries out the install file operations with the Win32 ANSI file calls and stdio, turning each
 * system failure into a false return or a CopyResult. Folder and output requests go to
 * CDiskZipFileSystem. Whole and shared reads go to the common file helpers. Packages open through
 * CZipPackage, with the caller's file system receiving their writes.
 */
#include "WindowsInstallFiles.h"

#include "FileAccess.h"

#include <windows.h>

#include <cstdio>
#include <vector>

bool CWindowsInstallFiles::Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CWindowsInstallFiles::IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CWindowsInstallFiles::FileSize(const std::string& path, std::uint64_t& size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    // Joins the two 32-bit halves; for example, high 1 and low 5 give 4294967301 bytes.
    size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool CWindowsInstallFiles::ReadAll(const std::string& path, std::string& bytes, std::size_t limit)
{
    return common::ReadWholeFile(path.c_str(), bytes, limit);
}

bool CWindowsInstallFiles::ReadChunks(const std::string& path, const ChunkSink& sink)
{
    std::FILE* file = common::OpenSharedRead(path.c_str());
    if (file == nullptr) return false;
    // The buffer is 256 KiB, so a sink gets at most 262144 bytes per call.
    std::vector<char> block(256 * 1024);
    bool read = true;
    for (;;) {
        std::size_t got = std::fread(block.data(), 1, block.size(), file);
        // A sink that returns false ends the read with false; this is how Digest's stop request
        // takes effect.
        if (got > 0 && !sink(block.data(), got)) {
            read = false;
            break;
        }
        // A short block means end of file or an error, and ferror tells them apart. An empty file
        // reads as true without any sink call.
        if (got < block.size()) {
            read = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return read;
}

HZIPPACKAGE CWindowsInstallFiles::OpenPackage(const std::string& path, IZipFileSystem& writeTo)
{
    return CZipPackage::Open(path.c_str(), nullptr, &writeTo);
}

bool CWindowsInstallFiles::Move(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) !=
           FALSE;
}

bool CWindowsInstallFiles::Delete(const std::string& path)
{
    // The read-only attribute is cleared first, since DeleteFile refuses read-only files.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path.c_str()) != FALSE;
}

CopyResult CWindowsInstallFiles::Copy(const std::string& from, const std::string& to)
{
    if (CopyFileA(from.c_str(), to.c_str(), FALSE)) return CopyResult::Ok;
    // GetLastError is read straight after CopyFileA, before any other call can replace the error
    // code.
    return GetLastError() == ERROR_SHARING_VIOLATION ? CopyResult::SharingViolation : CopyResult::Failed;
}

bool CWindowsInstallFiles::WriteIni(const std::string& path, const std::string& section, const std::string& key,
                                    const std::string& value)
{
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

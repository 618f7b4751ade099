#include "WindowsInstallFiles.h"

#include "FileAccess.h"
#include "MD5Checksum.h"

#include <windows.h>

bool CWindowsInstallFiles::Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CWindowsInstallFiles::IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CWindowsInstallFiles::ReadAll(const std::string& path, std::string& bytes)
{
    // A package is read whole before it is unpacked; 1 GiB is far above any.
    return common::ReadWholeFile(path.c_str(), bytes, std::size_t(1) << 30);
}

std::string CWindowsInstallFiles::Digest(const std::string& path)
{
    return CMD5Checksum::GetMD5(path.c_str());
}

bool CWindowsInstallFiles::Move(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) !=
           FALSE;
}

bool CWindowsInstallFiles::Delete(const std::string& path)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path.c_str()) != FALSE;
}

CopyResult CWindowsInstallFiles::Copy(const std::string& from, const std::string& to)
{
    if (CopyFileA(from.c_str(), to.c_str(), FALSE)) return CopyResult::Ok;
    return GetLastError() == ERROR_SHARING_VIOLATION ? CopyResult::SharingViolation : CopyResult::Failed;
}

bool CWindowsInstallFiles::WriteIni(const std::string& path, const std::string& section, const std::string& key,
                                    const std::string& value)
{
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

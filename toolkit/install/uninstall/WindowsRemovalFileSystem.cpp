#include "WindowsRemovalFileSystem.h"

#include <windows.h>

bool CWindowsRemovalFileSystem::ListFolder(const std::string& folder, std::vector<tagFolderEntry>& entries)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        DWORD attributes = found.dwFileAttributes;
        entries.push_back(tagFolderEntry{name, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                                         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0,
                                         (attributes & FILE_ATTRIBUTE_READONLY) != 0});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

bool CWindowsRemovalFileSystem::RemoveFile(const std::string& path)
{
    return DeleteFileA(path.c_str()) != 0;
}

bool CWindowsRemovalFileSystem::ClearReadOnly(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    attributes &= ~DWORD(FILE_ATTRIBUTE_READONLY);
    return SetFileAttributesA(path.c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

bool CWindowsRemovalFileSystem::RemoveFolder(const std::string& path)
{
    return RemoveDirectoryA(path.c_str()) != 0;
}

/*
 * Answers the folder rules' questions with Windows calls. File attributes decide folder, file and
 * link, and ResolvedPath makes a path full and long. ProtectedFolders gathers the Windows, system
 * and temporary folders, the 64-bit program folders named by the environment, and a set of shell
 * folders. A query that fails, or whose answer does not fit MAX_PATH, yields "" or false, or is
 * left out of the list.
 */
#include "WindowsFolderFacts.h"

#include <windows.h>
#include <shlobj.h>

namespace {

DWORD AttributesOf(const std::string& path)
{
    return GetFileAttributesA(path.c_str());
}

// The shell folders of the user and of all users that an install folder may
// neither be nor hold.
const int kShellFolders[] = {
    CSIDL_PROFILE,         CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_PERSONAL,
    CSIDL_COMMON_DOCUMENTS, CSIDL_APPDATA,         CSIDL_LOCAL_APPDATA,           CSIDL_COMMON_APPDATA,
    CSIDL_PROGRAM_FILES,   CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON,    CSIDL_STARTMENU,
    CSIDL_COMMON_STARTMENU, CSIDL_PROGRAMS,        CSIDL_COMMON_PROGRAMS,
};

}  // namespace

std::string CWindowsFolderFacts::ResolvedPath(const std::string& path)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    // A length not below the buffer is the size needed, so a path that does not fit counts as
    // unresolved. GetLongPathName also fails on a path that does not exist.
    if (length == 0 || length >= sizeof(full)) return "";
    char resolved[MAX_PATH];
    length = GetLongPathNameA(full, resolved, sizeof(resolved));
    if (length == 0 || length >= sizeof(resolved)) return "";
    return resolved;
}

bool CWindowsFolderFacts::IsFolder(const std::string& path)
{
    DWORD attributes = AttributesOf(path);
    // An unreadable path gives INVALID_FILE_ATTRIBUTES, which counts as neither folder, file nor
    // link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CWindowsFolderFacts::IsLink(const std::string& path)
{
    DWORD attributes = AttributesOf(path);
    // Every reparse point counts, whatever kind it is.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool CWindowsFolderFacts::IsFile(const std::string& path)
{
    DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<std::string> CWindowsFolderFacts::ProtectedFolders()
{
    std::vector<std::string> folders;
    char path[MAX_PATH];
    UINT length = GetWindowsDirectoryA(path, sizeof(path));
    // One buffer serves every query; each path is copied into the vector as it is found.
    if (length > 0 && length < sizeof(path)) folders.push_back(path);
    length = GetSystemDirectoryA(path, sizeof(path));
    if (length > 0 && length < sizeof(path)) folders.push_back(path);
    // On 64-bit Windows this 32-bit program sees the 32-bit system folder and
    // program files under the usual names; the others it is told of.
    length = GetSystemWow64DirectoryA(path, sizeof(path));
    if (length > 0 && length < sizeof(path)) folders.push_back(path);
    for (const char* variable : {"ProgramW6432", "CommonProgramW6432"}) {
        DWORD size = GetEnvironmentVariableA(variable, path, sizeof(path));
        if (size > 0 && size < sizeof(path)) folders.push_back(path);
    }
    // The temporary folder, where RunUninstallBatch writes its batch, is protected as well.
    DWORD temp = GetTempPathA(sizeof(path), path);
    if (temp > 0 && temp < sizeof(path)) folders.push_back(path);
    for (int folder : kShellFolders)
        if (SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK) folders.push_back(path);
    return folders;
}

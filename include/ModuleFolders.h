#pragma once
// The two folders every module reads from: the program folder (the folder of
// the running executable, never the system's search order) and the process's
// working folder, which the lobby makes the program folder at start-up.
// Folders are given without a trailing backslash; an empty text means the
// folder could not be read.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

// The full path of a file in the program folder; false when it does not fit.
inline bool ProgramFolderPath(const char* fileName, char* path, size_t size)
{
    char module[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof(module));
    if (length == 0 || length >= sizeof(module)) return false;
    char* slash = std::strrchr(module, '\\');
    if (slash == nullptr) return false;
    *slash = '\0';
    int written = std::snprintf(path, size, "%s\\%s", module, fileName != nullptr ? fileName : "");
    return written > 0 && size_t(written) < size;
}

inline std::string ProgramFolder()
{
    char path[MAX_PATH];
    if (!ProgramFolderPath("", path, sizeof(path))) return "";
    std::string folder = path;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

inline std::string WorkingFolder()
{
    char folder[MAX_PATH] = "";
    DWORD length = GetCurrentDirectoryA(sizeof(folder), folder);
    return length > 0 && length < sizeof(folder) ? folder : "";
}

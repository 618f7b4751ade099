#pragma once
// The failure log that every module appends to: "\trgame.log" in the folder
// "\trgame Files" of the user's documents folder, created when missing. Each
// module formats its own lines (time stamp and tag, or "text#line").

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>

inline bool AppendFailureLog(const char* line)
{
    char folder[MAX_PATH];
    if (line == nullptr || SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK)
        return false;
    char path[MAX_PATH + 32];
    std::snprintf(path, sizeof(path), "%s\\trgame Files", folder);
    CreateDirectoryA(path, nullptr);
    std::snprintf(path, sizeof(path), "%s\\trgame Files\\trgame.log", folder);
    FILE* file = std::fopen(path, "ab");
    if (file == nullptr) return false;
    bool written = std::fwrite(line, 1, std::strlen(line), file) == std::strlen(line);
    return std::fclose(file) == 0 && written;
}

/*
 * Small file helpers for tests run under Wine: whole files read and written through binary
 * streams, an existence check by attributes, a recursive copy of a folder's files into a map from
 * relative name to bytes, and a recursive tree removal. Snapshot and RemoveTree join the folder
 * string directly with "*" and entry names, so both expect it to end with a backslash, and each
 * recursion passes the subfolder on with its own trailing backslash.
 */
#pragma once
// Files of the updater's tests and benchmarks under Wine: whole files read
// and written, a folder's files taken with their bytes, a tree removed.

#include <windows.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace e2e {

// A file that cannot be opened yields the text "<missing>", so a missing file and an empty one
// compare differently.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool WriteFile(const std::string& path, const std::string& bytes)
{
    // Truncation replaces any earlier content, so the file ends up holding exactly these bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // False when the file could not be opened or the write failed.
    return bool(out);
}

inline bool Exists(const std::string& path)
{
    // Also true for folders, since only the attributes are looked up.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Every file below the folder (relative names) and its bytes, skipping one subfolder.
inline void Snapshot(const std::string& folder, const std::string& relative, const std::string& skip,
                     std::map<std::string, std::string>& files)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + relative + "*").c_str(), &found);
    // A folder that cannot be listed leaves the map unchanged.
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (relative + name != skip) Snapshot(folder, relative + name + "\\", skip, files);
        } else {
            // Keys use backslashes, e.g. "res\\logon\\bg.png", and a key already in the map is
            // overwritten.
            files[relative + name] = ReadFile(folder + relative + name);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

inline void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path + "\\");
            else {
                // Clearing the read-only attribute first lets DeleteFileA remove files marked
                // read-only.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The folder goes last because RemoveDirectoryA only removes an empty folder; no result is
    // checked here.
    RemoveDirectoryA(folder.c_str());
}

}  // namespace e2e

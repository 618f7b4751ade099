/*
 * The helpers record and restore disk and registry state for the sandbox test. TreeState and
 * KeyState flatten a folder or key into a sorted map, with "" standing for the root itself, and
 * Drop cuts out a subtree by prefix before two maps are compared. WriteWholeFile, SetStringValue
 * and DeleteKeyTree set up and clear the state being compared.
 */
#pragma once
// What the uninstaller's sandbox test plants and compares: files and folders
// written and read whole, trees and registry keys taken as maps (path to
// content), so that "unchanged" is one comparison. Windows only; narrow
// (GBK) paths.
#include <windows.h>

#include <map>
#include <string>

using tagStateMap = std::map<std::string, std::string>;

inline bool PathExists(const std::string& path)
{
    // The function also answers false for a path whose attributes cannot be read.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Every missing folder of a full path.
inline void MakeFolders(const std::string& folder)
{
    // The search starts at 3 to pass over the drive root "C:\". Each prefix up to the next
    // backslash is created in turn, and the final pass at npos takes the whole path: "C:\a\b"
    // creates "C:\a", then "C:\a\b". Failures on folders that exist are ignored.
    for (size_t at = folder.find('\\', 3); ; at = folder.find('\\', at + 1)) {
        CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
        if (at == std::string::npos) break;
    }
}

inline bool WriteWholeFile(const std::string& path, const std::string& content, bool readOnly = false)
{
    MakeFolders(path.substr(0, path.rfind('\\')));
    // Clearing the attributes first lets CREATE_ALWAYS overwrite a file an earlier call left
    // read-only.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The write counts as whole only when every byte was reported written.
    bool whole = WriteFile(file, content.data(), DWORD(content.size()), &written, nullptr) && written == content.size();
    CloseHandle(file);
    // A requested read-only attribute is set only after the content is in place.
    return whole && (!readOnly || SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
}

inline std::string ReadWholeFile(const std::string& path)
{
    // Sharing for write lets a file that someone else holds open still be read.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return content;
}

// Below `folder`: each folder as "<folder>", each file as its attributes and,
// when `contents` is set, its bytes. Links are listed, never entered.
inline void TakeTree(const std::string& folder, const std::string& prefix, bool contents, tagStateMap& state)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        std::string path = folder + '\\' + name, key = prefix + name;
        DWORD attributes = found.dwFileAttributes;
        // Reparse points are tested before directories, so a linked folder is recorded as "<link>"
        // and its contents are never walked.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            state[key] = "<link>";
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            state[key] = "<folder>";
            TakeTree(path, key + '\\', contents, state);
        } else {
            // A file is stored as the read-only bit and then its bytes: a read-only file holding
            // "x" gives "1:x". Without contents, only the low part of the size is used.
            state[key] = std::to_string(attributes & FILE_ATTRIBUTE_READONLY) + ':' +
                         (contents ? ReadWholeFile(path) : std::to_string(found.nFileSizeLow));
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

inline tagStateMap TreeState(const std::string& folder, bool contents = true)
{
    tagStateMap state;
    // Recording the root under "" makes a missing folder (an empty map) differ from an empty
    // folder.
    if (PathExists(folder)) state[""] = "<folder>";
    TakeTree(folder, "", contents, state);
    return state;
}

// A key's values (type and data) and subkeys, all the way down; empty when
// the key does not exist.
inline void TakeKey(HKEY key, const std::string& prefix, tagStateMap& state)
{
    char name[256];
    BYTE data[1024];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof(name), dataSize = sizeof(data), type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
        // A value is stored under "prefix:name" as "type:data".
        state[prefix + ':' + name] = std::to_string(type) + ':' + std::string(reinterpret_cast<char*>(data), dataSize);
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof(name);
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY child = nullptr;
        // A subkey that cannot be opened is left out of the map entirely.
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
        state[prefix + '\\' + name] = "<key>";
        TakeKey(child, prefix + '\\' + name, state);
        RegCloseKey(child);
    }
}

inline tagStateMap KeyState(HKEY root, const std::string& path)
{
    tagStateMap state;
    HKEY key = nullptr;
    // A key that cannot be opened yields an empty map, which KeyExists relies on.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return state;
    state[""] = "<key>";
    TakeKey(key, "", state);
    RegCloseKey(key);
    return state;
}

inline bool KeyExists(HKEY root, const std::string& path)
{
    return !KeyState(root, path).empty();
}

inline bool SetStringValue(HKEY root, const std::string& path, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    // The key is created if it is missing, and the stored size includes the terminating NUL.
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    bool set = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              DWORD(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return set;
}

inline void DeleteKeyTree(HKEY root, const std::string& path)
{
    // RegDeleteTreeA removes the subkeys and values, then RegDeleteKeyA removes the key itself;
    // both results are ignored, so an absent key is no error.
    RegDeleteTreeA(root, path.c_str());
    RegDeleteKeyA(root, path.c_str());
}

// The entries of `state` whose keys start with `prefix`, taken out.
inline void Drop(tagStateMap& state, const std::string& prefix)
{
    // The map is sorted, so every key starting with prefix lies in one run beginning at
    // lower_bound; erase returns the next entry.
    for (auto it = state.lower_bound(prefix); it != state.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
        it = state.erase(it);
}

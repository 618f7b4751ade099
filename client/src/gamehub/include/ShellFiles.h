#pragma once
// The few file operations of the shell's portable code, on the ANSI (GBK)
// functions on Windows, so that an account name in GBK names its folder.
// Paths are written with '\'; on the host each '\' is the host's separator.

#include <string>
#include <string_view>

// folder + '\' + relative (relative may hold further '\').
std::string JoinPath(std::string_view folder, std::string_view relative);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
// Creates the folder and any missing parents; true when it exists after.
bool CreateFolders(const std::string& path);
// Copies a file where the target is missing; never overwrites.
bool CopyFileIfMissing(const std::string& from, const std::string& to);
// The whole file; false (bytes empty) when it is missing, unreadable or
// larger than limit. common.dll keeps its own reader to itself.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t limit);
// Writes beside the file ("<path>.new") and renames it into place, so that a
// failure leaves the old file whole.
bool ReplaceFileBytes(const std::string& path, std::string_view bytes);

#pragma once
// Full Windows paths as the uninstaller reads them: narrow text in the
// system's code page 936 (GBK), where a lead byte (0x81 to 0xFE) takes the
// next byte as its trail. A trail byte may have the value of a backslash or a
// letter; it is never a separator and never changes case.
//
// A normalised path is "X:\" or "X:\name\...\name": an upper-case drive
// letter, one backslash between names, no "." or ".." names, no trailing
// dots or spaces on a name, no trailing backslash except on the drive root.
// Comparisons ignore the case of ASCII letters, as the file system does.

#include <string>

bool IsGbkLeadByte(unsigned char byte);

// The normalised form of a full path ("X:\..." or "X:/..."); "" for any other
// form (relative, drive-relative "X:name", UNC, device paths), for a name
// holding a character that no file name may hold, and for a cut-off
// character. ".." never climbs above the drive root.
std::string NormaliseFullPath(const std::string& path);

bool IsDriveRoot(const std::string& normalised);
// Both normalised: the same path, or `path` lies below `folder`.
bool IsPathWithin(const std::string& path, const std::string& folder);
bool SamePath(const std::string& a, const std::string& b);

// Whether the last character is a backslash (a trail byte of that value is
// not).
bool EndsWithBackslash(const std::string& path);
// The folder of a file's full path, up to and including its last backslash;
// "" when there is none.
std::string FolderOfPath(const std::string& path);

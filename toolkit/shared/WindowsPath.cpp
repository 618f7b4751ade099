#include "WindowsPath.h"

#include <cstring>
#include <vector>

namespace {

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters that no file name holds; ':' past the drive would also name a
// data stream rather than the folder itself.
bool IsForbiddenInName(unsigned char c)
{
    return c < 0x20 || std::strchr("<>:\"|?*", c) != nullptr;
}

// Splits the part after "X:\" into names, whole characters only; false on a
// forbidden character or a lead byte without its trail.
bool SplitNames(const std::string& path, size_t start, std::vector<std::string>& names)
{
    std::string name;
    for (size_t i = start; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsGbkLeadByte(c)) {
            if (i + 1 >= path.size() || path[i + 1] == '\0') return false;
            name += path[i];
            name += path[++i];
            continue;
        }
        if (IsPathSeparator(path[i])) {
            names.push_back(name);
            name.clear();
            continue;
        }
        if (IsForbiddenInName(c)) return false;
        name += path[i];
    }
    names.push_back(name);
    return true;
}

// Trailing dots and spaces of a name are dropped by the system; a name of
// only dots (other than "." and "..") then names the folder itself. A
// trail byte of that value ends no name.
std::string TrimName(const std::string& name)
{
    if (name == "." || name == "..") return name;
    size_t keep = 0;
    for (size_t i = 0; i < name.size();) {
        size_t width = IsGbkLeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1;
        if (width == 2 || (name[i] != '.' && name[i] != ' ')) keep = i + width;
        i += width;
    }
    return keep == 0 ? "." : name.substr(0, keep);
}

// ASCII letters in lower case, trail bytes left alone.
std::string Folded(const std::string& path)
{
    std::string folded = path;
    for (size_t i = 0; i < folded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folded[i]);
        if (IsGbkLeadByte(c)) {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') folded[i] = char(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace

bool IsGbkLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

std::string NormaliseFullPath(const std::string& path)
{
    if (path.size() < 3 || !IsAsciiLetter(path[0]) || path[1] != ':' || !IsPathSeparator(path[2])) return "";
    std::vector<std::string> names;
    if (!SplitNames(path, 3, names)) return "";
    std::vector<std::string> kept;
    for (const std::string& raw : names) {
        std::string name = TrimName(raw);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(name);
    }
    std::string normalised;
    normalised += char(path[0] >= 'a' ? path[0] - 'a' + 'A' : path[0]);
    normalised += ":\\";
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) normalised += '\\';
        normalised += kept[i];
    }
    return normalised;
}

bool IsDriveRoot(const std::string& normalised)
{
    return normalised.size() == 3 && normalised[1] == ':' && normalised[2] == '\\';
}

bool SamePath(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && Folded(a) == Folded(b);
}

bool IsPathWithin(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.size() < folder.size()) return false;
    std::string head = Folded(path.substr(0, folder.size()));
    if (head != Folded(folder)) return false;
    if (path.size() == folder.size()) return true;
    // The root ends with its backslash; below any other folder the next
    // character must be one (the folder's last character is whole, so this
    // byte starts a character).
    return IsDriveRoot(folder) || path[folder.size()] == '\\';
}

bool EndsWithBackslash(const std::string& path)
{
    bool last = false;
    for (size_t i = 0; i < path.size(); ++i) {
        last = path[i] == '\\';
        if (IsGbkLeadByte(static_cast<unsigned char>(path[i]))) {
            ++i;
            last = false;
        }
    }
    return last;
}

std::string FolderOfPath(const std::string& path)
{
    size_t end = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\') end = i;
        if (IsGbkLeadByte(static_cast<unsigned char>(path[i]))) ++i;
    }
    return end == std::string::npos ? "" : path.substr(0, end + 1);
}

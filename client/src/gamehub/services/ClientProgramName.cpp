/*
 * Sorts program file names into the lobby's own programs and game clients, comparing ASCII letters
 * without case. It also derives a game's folder from its client's name.
 */
#include "ClientProgramName.h"

#include "PlainName.h"

namespace {

// Folds ASCII letters to lower case; GBK bytes stay as they are.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // OR-ing 0x20 lowers an ASCII capital, so "A" (0x41) becomes "a" (0x61).
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] | 0x20) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] | 0x20) : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool IsLobbyProgramName(std::string_view name)
{
    for (std::string_view own : {"gamehub.exe", "update.exe", "uninstall.exe", "setupkit.exe", "welcome.exe"})
        if (SameName(name, own)) return true;
    // The system's short alias of a long name ("UNINST~1.EXE") reaches the
    // same file.
    for (std::size_t at = name.find('~'); at != std::string_view::npos; at = name.find('~', at + 1))
        if (at + 1 < name.size() && name[at + 1] >= '0' && name[at + 1] <= '9') return true;
    return false;
}

bool IsClientProgramName(std::string_view name)
{
    // The name must be longer than ".exe" alone, a plain name, and not one of the lobby's own.
    if (name.size() <= 4 || !IsPlainName(name) || IsLobbyProgramName(name)) return false;
    return SameName(name.substr(name.size() - 4), ".exe");
}

std::string GameFolderOf(std::string_view programName)
{
    if (!IsClientProgramName(programName)) return {};
    // The folder is the text before the first dot: "poker.v2.exe" gives "poker".
    const std::string_view folder = programName.substr(0, programName.find('.'));
    return !folder.empty() && IsPlainName(folder) ? std::string(folder) : std::string();
}

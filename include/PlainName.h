#pragma once
// The one test for a name that comes from outside (an account name from the
// login server, a game client's file name in a server record, a download's
// file name) before it becomes part of a path: it must be one plain path
// component of GBK text. Update lists keep the updater's stricter rule.

#include "GbkChar.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

// True for a name the system reserves for a device in every folder ("CON",
// "com1.txt", "Nul .log"): what stands before the first dot, without trailing
// spaces, compared without regard to case.
inline bool IsDeviceName(std::string_view name)
{
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    if (base.size() > 7) return false;
    char upper[8] = {};
    for (std::size_t i = 0; i < base.size(); ++i)
        upper[i] = base[i] >= 'a' && base[i] <= 'z' ? char(base[i] - 'a' + 'A') : base[i];
    std::string_view folded(upper, base.size());
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (folded == device) return true;
    std::string_view stem = folded.substr(0, 3);
    return folded.size() == 4 && (stem == "COM" || stem == "LPT") && folded[3] >= '0' && folded[3] <= '9';
}

// One plain path component: not empty, not "." or "..", none of \ / : * ? " < > |
// nor a control character, no trailing dot or space, no device name, and
// whole GBK characters (a trail byte that equals '\' or '|' belongs to its
// character and is no separator).
inline bool IsPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t length = GbkCharLength(name, at);
        if (length == 0) return false;
        if (length == 1) {
            unsigned char c = static_cast<unsigned char>(name[at]);
            if (c < 0x20 || c == 0x7F) return false;
            if (std::string_view("\\/:*?\"<>|").find(char(c)) != std::string_view::npos) return false;
        }
        at += length;
    }
    char last = name.back();
    if (last == '.' || last == ' ') return false;
    return !IsDeviceName(name);
}

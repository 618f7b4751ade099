#pragma once
// A game client's program name from a server record: one plain file name
// ending in ".exe" (any case).

#include "PlainName.h"

#include <cstddef>
#include <string_view>

inline bool IsClientProgramName(std::string_view name)
{
    if (name.size() <= 4 || !IsPlainName(name)) return false;
    std::string_view suffix = name.substr(name.size() - 4);
    const char* exe = ".exe";
    for (std::size_t i = 0; i < 4; ++i)
        if ((suffix[i] | 0x20) != exe[i]) return false;
    return true;
}

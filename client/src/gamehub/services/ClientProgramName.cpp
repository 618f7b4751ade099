#include "ClientProgramName.h"

#include "PlainName.h"

bool IsClientProgramName(std::string_view name)
{
    if (name.size() <= 4 || !IsPlainName(name)) return false;
    std::string_view suffix = name.substr(name.size() - 4);
    const char* exe = ".exe";
    for (int i = 0; i < 4; ++i)
        if ((suffix[size_t(i)] | 0x20) != exe[i]) return false;
    return true;
}

std::string GameFolderOf(std::string_view programName)
{
    if (!IsClientProgramName(programName)) return {};
    const std::string_view folder = programName.substr(0, programName.find('.'));
    return !folder.empty() && IsPlainName(folder) ? std::string(folder) : std::string();
}

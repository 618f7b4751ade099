#include "UpdateNames.h"
#include "ZipItemName.h"

#include <cctype>

std::string MakeLocalName(const std::string& serverName)
{
    std::size_t underscore = serverName.find('_'), dot = serverName.find('.');
    if (underscore == std::string::npos || dot == std::string::npos) return serverName;
    return serverName.substr(0, underscore) + serverName.substr(dot);
}

bool IsPlainUpdateName(const std::string& name)
{
    if (name.empty() || name.size() > 31 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return !IsDeviceName(name);
}

bool IsDigestText(const std::string& text)
{
    if (text.size() != 32) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

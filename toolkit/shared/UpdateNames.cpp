/*
 * Checks the names the update list carries and derives the names an update is stored and installed
 * under on disk. MakeLocalName and PackageFolderName derive names, and IsInstallableUpdateName
 * runs each derived name through IsPlainUpdateName and IsPlainName. IsDigestText checks a hash
 * field.
 */
#include "UpdateNames.h"
#include "PlainName.h"

#include <cctype>

namespace {

bool HasExtension(const std::string& name, const char* extension)
{
    std::size_t dot = name.rfind('.');
    // The extension argument includes its dot and must be lower case. Only the exact length after
    // the last dot matches, so "a.ZIP" matches ".zip" but "a.zips" does not.
    if (dot == std::string::npos || name.size() - dot != std::char_traits<char>::length(extension)) return false;
    for (std::size_t i = dot; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != extension[i - dot]) return false;
    return true;
}

}  // namespace

std::string MakeLocalName(const std::string& serverName)
{
    // For "name_123.ext" the underscore is at 4 and the dot at 8, giving "name" + ".ext".
    std::size_t underscore = serverName.find('_'), dot = serverName.find('.');
    if (underscore == std::string::npos || dot == std::string::npos) return serverName;
    return serverName.substr(0, underscore) + serverName.substr(dot);
}

std::string PackageFolderName(const std::string& localName)
{
    std::size_t dot = localName.rfind('.');
    return dot == std::string::npos ? localName : localName.substr(0, dot);
}

bool IsPlainUpdateName(const std::string& name)
{
    if (name.empty() || name.size() > 31 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return IsPlainName(name);
}

bool IsInstallableUpdateName(const std::string& serverName)
{
    if (!IsPlainUpdateName(serverName)) return false;
    const std::string local = MakeLocalName(serverName);
    // The ".bak" names are checked separately because adding a suffix can push a name out of
    // IsPlainName's rule even when the base passes.
    if (!IsPlainUpdateName(local) || !IsPlainName(local + ".bak") || !IsPlainName(serverName + ".bak")) return false;
    // The updater tells a package by the listed name's extension.
    return !HasExtension(serverName, ".zip") || IsPlainName(PackageFolderName(local));
}

bool IsDigestText(const std::string& text)
{
    if (text.size() != 32) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

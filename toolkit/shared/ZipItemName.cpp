/*
 * Strips an archive item name to a relative form and then decides whether that result may become a
 * path. IsPlainRelativeZipName splits the name at either separator and checks each component with
 * IsPlainComponent, which uses IsDeviceName. FoldZipItemName gives the comparison key used to
 * detect two items that name one file.
 */
#include "ZipItemName.h"

#include "GbkChar.h"

#include <cctype>
#include <cstring>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool SameIgnoringCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsPlainComponent(const std::string& component)
{
    // An empty component, from "a//b", and ".." are refused. "." is accepted, as in "a/./b".
    if (component.empty() || component == "." || component == "..") return component == ".";
    char last = component.back();
    if (last == '.' || last == ' ') return false;
    return !IsDeviceName(component);
}

}  // namespace

std::string SanitiseZipItemName(const std::string& name)
{
    std::string result = name;
    // One strip can expose another prefix. "C:\C:\x" loses "C:" and "\" on the first pass, leaving
    // "C:\x", and reaches "x" on the second pass.
    for (bool changed = true; changed;) {
        changed = false;
        if (result.size() >= 2 && result[1] == ':') {
            result.erase(0, 2);
            changed = true;
        }
        if (!result.empty() && IsSeparator(result[0])) {
            result.erase(0, 1);
            changed = true;
        }
        // The check needs a separator after "..", so a trailing "/.." stays in the name and is
        // refused later as a ".." component. Everything before the match goes, so "a/b/../c"
        // becomes "c".
        for (size_t i = 0; i + 3 < result.size(); ++i) {
            if (IsSeparator(result[i]) && result[i + 1] == '.' && result[i + 2] == '.' && IsSeparator(result[i + 3])) {
                result.erase(0, i + 4);
                changed = true;
                break;
            }
        }
    }
    return result;
}

std::string FoldZipItemName(const std::string& name)
{
    std::string folded = name;
    for (size_t at = 0; at < folded.size();) {
        if (GbkCharLength(folded, at) == 2) {
            at += 2;
            continue;
        }
        char& c = folded[at++];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        else if (c == '/') c = '\\';
    }
    return folded;
}

bool IsDeviceName(const std::string& component)
{
    // The base is the text before the first dot, so "COM1.a.b" tests "COM1". A name like "nul
    // .txt" trims to "nul" and counts as a device.
    std::string base = component.substr(0, component.find('.'));
    // Windows also ignores trailing blanks before the extension.
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (SameIgnoringCase(base, device)) return true;
    // Only one digit from 1 to 9 counts, so "COM0" and "COM10" pass as ordinary names.
    if (base.size() == 4 && (SameIgnoringCase(base.substr(0, 3), "COM") || SameIgnoringCase(base.substr(0, 3), "LPT")))
        return base[3] >= '1' && base[3] <= '9';
    return false;
}

bool IsPlainRelativeZipName(const std::string& name)
{
    if (name.empty() || name.size() >= 260 || IsSeparator(name[0])) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == ':') return false;
    std::string path = name;
    // Only one trailing separator is removed. "a//" still ends in "/" and yields an empty last
    // component, which is refused.
    if (IsSeparator(path.back())) path.pop_back();  // a folder item
    size_t start = 0;
    // Letting i reach path.size() acts as a closing separator, so the last component is checked
    // too.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !IsSeparator(path[i])) continue;
        if (!IsPlainComponent(path.substr(start, i - start))) return false;
        start = i + 1;
    }
    return true;
}

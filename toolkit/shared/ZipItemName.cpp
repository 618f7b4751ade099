#include "ZipItemName.h"

#include "GbkChar.h"
#include "PlainName.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsPlainComponent(const std::string& component)
{
    if (component.empty() || component == "." || component == "..") return component == ".";
    char last = component.back();
    if (last == '.' || last == ' ') return false;
    return !IsDeviceName(component);
}

}  // namespace

std::string SanitiseZipItemName(const std::string& name)
{
    std::string result = name;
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

bool IsPlainRelativeZipName(const std::string& name)
{
    if (name.empty() || name.size() >= 260 || IsSeparator(name[0])) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == ':') return false;
    std::string path = name;
    if (IsSeparator(path.back())) path.pop_back();  // a folder item
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !IsSeparator(path[i])) continue;
        if (!IsPlainComponent(path.substr(start, i - start))) return false;
        start = i + 1;
    }
    return true;
}

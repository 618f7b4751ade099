/*
 * Turns the update list text into FileItem records: Read splits the text into lines and hands each
 * to ReadLine, which checks the name, digest and size fields and derives the local name; refused
 * lines come back as text for the caller to log.
 */
#include "UpdateList.h"
#include "UpdateNames.h"

#include <cctype>
#include <cstdint>

std::unique_ptr<FileItem> CUpdateList::ReadLine(const std::string& line)
{
    // Only the first two commas split the fields, so a third comma lands in the size part and
    // fails there.
    std::size_t first = line.find(','), second = first == std::string::npos ? first : line.find(',', first + 1);
    if (second == std::string::npos) return nullptr;
    std::string name = line.substr(0, first), digest = line.substr(first + 1, second - first - 1);
    if (!IsInstallableUpdateName(name) || !IsDigestText(digest)) return nullptr;
    std::size_t at = second + 1;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::uint64_t size = 0;
    std::size_t digits = 0;
    // The check after each digit keeps size below 2^32 before the next multiply, so a long run of
    // digits cannot wrap; "4294967296" is refused at its last digit.
    for (; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); ++at, ++digits) {
        size = size * 10 + std::uint64_t(line[at] - '0');
        if (size > 0xFFFFFFFFu) return nullptr;
    }
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (digits == 0 || size == 0 || at != line.size()) return nullptr;
    auto item = std::make_unique<FileItem>();
    item->m_dwSize = DWORD(size);
    item->m_szServerName = name;
    item->m_szLocalName = MakeLocalName(name);
    item->m_szMD5 = digest;
    return item;
}

std::vector<std::unique_ptr<FileItem>> CUpdateList::Read(const std::string& text, std::vector<std::string>& rejected)
{
    std::vector<std::unique_ptr<FileItem>> items;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // A line over kMaxLine is refused without parsing and reported cut to kMaxLine characters.
        std::unique_ptr<FileItem> item = line.size() > kMaxLine ? nullptr : ReadLine(line);
        if (item != nullptr) items.push_back(std::move(item));
        else rejected.push_back(line.substr(0, kMaxLine));
    }
    return items;
}

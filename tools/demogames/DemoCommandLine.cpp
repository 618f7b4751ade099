/*
 * Splits the command line at spaces into words, a quoted word running through its closing quote or
 * to the end, and keeps the values of the three switches. Quoted words, such as the program path,
 * never match a switch because they start with a quote.
 */
#include "DemoCommandLine.h"

#include <cstdlib>

namespace {

// The value of "/Name:value" when word is that switch.
bool SwitchValue(std::string_view word, std::string_view name, std::string_view& value)
{
    // The value must have at least one character, so "/RoomToken:" alone is refused; names compare
    // case-sensitively.
    if (word.size() <= name.size() + 2 || word[0] != '/' || word.substr(1, name.size()) != name ||
        word[name.size() + 1] != ':')
        return false;
    value = word.substr(name.size() + 2);
    return true;
}

long Number(std::string_view text)
{
    // strtol stops at the first non-digit; text without digits gives 0.
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

}  // namespace

bool CDemoCommandLine::Read(std::string_view line)
{
    *this = CDemoCommandLine{};
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        if (at >= line.size()) break;
        std::size_t end;
        if (line[at] == '"') {
            end = line.find('"', at + 1);
            end = end == std::string_view::npos ? line.size() : end + 1;
        } else {
            end = line.find(' ', at);
            if (end == std::string_view::npos) end = line.size();
        }
        const std::string_view word = line.substr(at, end - at);
        std::string_view value;
        // A later copy of a switch overwrites the earlier value; words of any other form are
        // passed over.
        if (SwitchValue(word, "RoomToken", value))
            m_strRoomToken.assign(value);
        else if (SwitchValue(word, "ServerType", value))
            m_lServerType = Number(value);
        else if (SwitchValue(word, "Attribute", value))
            m_lAttribute = Number(value);
        at = end;
    }
    return !m_strRoomToken.empty();
}

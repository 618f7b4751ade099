/*
 * Parses a row of key=value fields and lets a caller take fields one at a time into typed values.
 * Parse fills the field map, and each typed getter removes its field through Take, so only fields
 * not yet taken stay in the row. A field that is absent leaves the output unchanged and counts as
 * success, except where a getter is told the field is required.
 */
#include "RecordRow.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

bool IsDecimal(const std::string& text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool CRecordRow::Parse(const std::string& text, CRecordRow& row)
{
    // Cleared first, so a failed parse leaves no fields from an earlier row.
    row = CRecordRow();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    for (std::size_t at = 0;;) {
        while (at < text.size() && blank(text[at])) ++at;
        if (at == text.size()) return true;
        std::size_t equals = text.find('=', at);
        // A field needs '=' and a non-empty key.
        if (equals == std::string::npos || equals == at) return false;
        std::string key = text.substr(at, equals - at);
        // Duplicate keys fail: "a=1 a=2" is rejected.
        if (key.find_first_of(" \t\r\"") != std::string::npos || row.m_Fields.count(key) != 0) return false;
        at = equals + 1;
        std::string value;
        // A quoted value may be empty or hold blanks: `name="a b" id=3` gives name "a b" and id
        // "3".
        if (at < text.size() && text[at] == '"') {
            std::size_t close = text.find('"', at + 1);
            if (close == std::string::npos) return false;
            value = text.substr(at + 1, close - at - 1);
            at = close + 1;
            // The closing quote must be followed by a blank or the end of the text.
            if (at < text.size() && !blank(text[at])) return false;
        } else {
            while (at < text.size() && !blank(text[at])) value += text[at++];
            // An unquoted value must be non-empty and hold no quote.
            if (value.empty() || value.find('"') != std::string::npos) return false;
        }
        row.m_Fields[key] = value;
    }
}

const std::string* CRecordRow::Take(const char* name)
{
    auto found = m_Fields.find(name);
    if (found == m_Fields.end()) return nullptr;
    // Copied into m_Taken, so the pointer returned stays valid only until the next Take.
    m_Taken = found->second;
    m_Fields.erase(found);
    return &m_Taken;
}

bool CRecordRow::Number(const char* name, unsigned long max, unsigned long& value, bool required)
{
    const std::string* field = Take(name);
    if (field == nullptr) return !required;
    // Up to 10 decimal digits always fit std::stoull, and max then bounds the result.
    if (!IsDecimal(*field, 10)) return false;
    const unsigned long long number = std::stoull(*field);
    if (number > max) return false;
    value = static_cast<unsigned long>(number);
    return true;
}

bool CRecordRow::Text(const char* name, char* field, std::size_t size, bool required)
{
    const std::string* text = Take(name);
    if (text == nullptr) return !required;
    // Copies only the text's bytes and leaves the rest of field as it was.
    if (text->size() > size) return false;
    std::memcpy(field, text->data(), text->size());
    return true;
}

bool CRecordRow::Quad(const char* name, DWORD& value)
{
    const std::string* text = Take(name);
    if (text == nullptr) return true;
    unsigned parts[4];
    char rest;
    // Four dotted parts and nothing after: the %c catches trailing characters, and the character
    // check rejects signs and blanks.
    if (std::sscanf(text->c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &rest) != 4 ||
        text->find_first_not_of("0123456789.") != std::string::npos)
        return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255) return false;
        value |= DWORD(parts[i]) << (8 * i);
    }
    return true;
}

bool ParseFlags(const std::string& text, const std::vector<std::pair<const char*, WORD>>& flags, WORD& value)
{
    // Up to 5 digits is taken as a plain number, and above 0xFFFF it fails.
    if (IsDecimal(text, 5)) {
        unsigned long number = std::stoul(text);
        value = WORD(number);
        return number <= 0xFFFF;
    }
    WORD parsed = 0;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, '+');) {
        bool known = false;
        for (const auto& [flagName, flag] : flags)
            if (part == flagName) parsed |= flag, known = true;
        // An empty part, as in "a++b", matches no flag and fails.
        if (!known) return false;
    }
    value = parsed;
    // getline drops a trailing empty part, so "a+" and empty text are rejected here.
    return !text.empty() && text.back() != '+';
}

bool CRecordRow::Flags(const char* name, const std::vector<std::pair<const char*, WORD>>& flags, WORD& value)
{
    const std::string* text = Take(name);
    return text == nullptr || ParseFlags(*text, flags, value);
}

bool CRecordRow::Hex(const char* name, BYTE* bytes, std::size_t size)
{
    const std::string* text = Take(name);
    if (text == nullptr) return true;
    // An even number of hex digits, at most size bytes; bytes past those written stay as they
    // were.
    if (text->size() > size * 2 || text->size() % 2 != 0 ||
        text->find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        return false;
    for (std::size_t i = 0; i < text->size(); i += 2) bytes[i / 2] = BYTE(std::stoul(text->substr(i, 2), nullptr, 16));
    return true;
}

bool CRecordRow::Ids(const char* name, unsigned long limit, std::vector<unsigned long>& ids)
{
    const std::string* text = Take(name);
    if (text == nullptr) return true;
    std::istringstream parts(*text);
    for (std::string part; std::getline(parts, part, ',');) {
        const std::size_t dash = part.find('-');
        const std::string first = part.substr(0, dash), last = dash == std::string::npos ? first : part.substr(dash + 1);
        if (!IsDecimal(first, 10) || !IsDecimal(last, 10)) return false;
        const unsigned long long from = std::stoull(first), to = std::stoull(last);
        // Ranges must run upward and stay below limit: "1-3,5" with a limit of 6 appends 1, 2, 3
        // and 5.
        if (from > to || to >= limit) return false;
        for (unsigned long long id = from; id <= to; ++id) ids.push_back(static_cast<unsigned long>(id));
    }
    // getline skips a trailing empty part, so this rejects "1," as well as empty text.
    return !text->empty() && text->back() != ',';
}

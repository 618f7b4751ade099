/*
 * Holds an INI text as a vector of lines and answers profile-style reads and writes on it. Load or
 * SetText splits the text into lines. FindSection and FindKey locate a header and a key line by
 * case-insensitive name, and GetString and GetInt read the value found. WriteString replaces the
 * key's line or inserts a new one. Keys before the first header belong to a blank section name.
 * GetText and Save join the lines with CRLF, so every line ending is written as CRLF.
 */
#include "IniFile.h"

#include "BoundedText.h"
#include "ShellFiles.h"

#include <cstdint>

namespace {

// kNoLine means the section was not found. kBeforeFirstLine stands for the blank section name,
// whose keys are the lines before any header.
constexpr std::size_t kNoLine = std::string::npos;
constexpr std::size_t kBeforeFirstLine = kNoLine - 1;

// The profile functions count every character up to the space as blank.
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The name of a section header line ("[name]", up to its last ']'), or
// false for any other line.
bool SectionName(std::string_view line, std::string_view& name)
{
    std::string_view text = Trim(line);
    if (text.empty() || text.front() != '[') return false;
    // The last ']' closes the name, so "[a]b]" gives the name "a]b".
    std::size_t close = text.rfind(']');
    if (close == std::string_view::npos || close == 0) return false;
    name = Trim(text.substr(1, close - 1));
    return true;
}

bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value)
{
    std::string_view text = Trim(line);
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". A line without '=' is not
    // a key line.
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    key = Trim(text.substr(0, equals));
    value = Trim(text.substr(equals + 1));
    return true;
}

std::string_view StripQuotes(std::string_view value)
{
    // Only a matching pair of the same quote character is removed: "\"x\"" gives x, while "\"x'"
    // stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A value that the reader would change (blanks at an end, a pair of
// enclosing quotes) goes inside quotes, which the reader takes off again.
std::string QuotedIfNeeded(std::string_view value)
{
    // " a" and "\"x\"" get quotes, "a b" does not, and an empty value is written bare.
    bool changed = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                                      StripQuotes(value).size() != value.size());
    return changed ? "\"" + std::string(value) + "\"" : std::string(value);
}

}  // namespace

bool CIniFile::Load(const char* path)
{
    std::string bytes;
    // A failed read clears the lines as for an empty file, so nothing of an earlier load remains.
    bool read = path != nullptr && ReadFileBytes(path, bytes, kMaxFileSize);
    SetText(read ? bytes : std::string());
    return read;
}

void CIniFile::SetText(std::string_view text)
{
    m_Lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        // Each of CR, LF and CRLF ends a line. A text ending in a line break gives no empty last
        // line, while "a\r\r" gives the lines "a" and "".
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        m_Lines.emplace_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

std::string CIniFile::GetText() const
{
    std::string text;
    for (const std::string& line : m_Lines) {
        text += line;
        // Every line gets CRLF, the last one too.
        text += "\r\n";
    }
    return text;
}

bool CIniFile::Save(const char* path) const
{
    return path != nullptr && ReplaceFileBytes(path, GetText());
}

std::size_t CIniFile::FindSection(std::string_view section) const
{
    std::string_view wanted = Trim(section);
    // A blank or all-blank section name selects the lines before the first header.
    if (wanted.empty()) return kBeforeFirstLine;
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        std::string_view name;
        // With duplicate headers the first one wins; later sections of the same name are never
        // searched.
        if (SectionName(m_Lines[i], name) && gbk::EqualNoCase(name, wanted)) return i;
    }
    return kNoLine;
}

bool CIniFile::FindKey(std::string_view section, std::string_view key, tagKeyLine& found) const
{
    std::size_t header = FindSection(section);
    if (header == kNoLine) return false;
    std::string_view wanted = Trim(key);
    for (std::size_t i = header == kBeforeFirstLine ? 0 : header + 1; i < m_Lines.size(); ++i) {
        std::string_view name, value;
        // The next header ends the section.
        if (SectionName(m_Lines[i], name)) break;
        // The first key line with that name wins; later duplicates are ignored.
        if (KeyOf(m_Lines[i], name, value) && gbk::EqualNoCase(name, wanted)) {
            found = {i, value};
            return true;
        }
    }
    return false;
}

bool CIniFile::HasKey(std::string_view section, std::string_view key) const
{
    tagKeyLine found;
    return FindKey(section, key, found);
}

std::string CIniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                std::size_t maxLength) const
{
    tagKeyLine found;
    std::string_view value = FindKey(section, key, found) ? StripQuotes(found.value) : defaultValue;
    // A found value and the default are both cut to maxLength by gbk::CutLength.
    if (value.size() > maxLength) value = value.substr(0, gbk::CutLength(value, maxLength));
    return std::string(value);
}

int CIniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    tagKeyLine found;
    if (!FindKey(section, key, found)) return defaultValue;
    std::string_view value = StripQuotes(found.value);
    // An empty value gives the default, but a value with no digits, such as "abc", gives 0 from
    // ParseInt.
    return value.empty() ? defaultValue : ParseInt(value);
}

// Skips leading blanks and reads an optional sign and a lower-case 0x, 0o or 0b prefix. It then
// reads digits of that base up to the first other character. For example "-0x1F" gives -31, "12ab"
// gives 12, and "0X1" gives 0 because 'X' is not a prefix and ends the decimal digits.
int CIniFile::ParseInt(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    unsigned base = 10;
    if (at + 1 < text.size() && text[at] == '0') {
        char prefix = text[at + 1];
        base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
        if (base != 10) at += 2;
    }
    // The total wraps modulo 2^32 instead of stopping at an overflow.
    std::uint32_t total = 0;
    for (; at < text.size(); ++at) {
        char c = text[at];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'z' ? c - 'a' + 10 : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : -1;
        if (digit < 0 || unsigned(digit) >= base) break;
        total = total * base + unsigned(digit);
    }
    // 0u - total negates in unsigned arithmetic, so "-2147483648" ends with the bit pattern of
    // INT_MIN without a signed overflow.
    return int(negative ? 0u - total : total);
}

void CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // The key is written trimmed, and the value gets quotes where QuotedIfNeeded asks for them.
    std::string line = std::string(Trim(key)) + "=" + QuotedIfNeeded(value);
    tagKeyLine found;
    // An existing key keeps its place. Because matching ignores case, the line is rewritten with
    // the spelling of the new key.
    if (FindKey(section, key, found)) {
        m_Lines[found.line] = line;
        return;
    }
    std::size_t header = FindSection(section);
    // A missing section is appended at the end of the text, with its header and then the key.
    if (header == kNoLine) {
        std::string headerLine = "[";
        headerLine.append(Trim(section)).append("]");
        m_Lines.push_back(headerLine);
        m_Lines.push_back(line);
        return;
    }
    // After the section's last line that is not blank.
    std::size_t first = header == kBeforeFirstLine ? 0 : header + 1;
    // With no non-blank line in the section, end stays at first. The key then goes right after the
    // header, or at the top of the text for the blank section name.
    std::size_t end = first;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        std::string_view name;
        if (SectionName(m_Lines[i], name)) break;
        // Trailing blank lines are passed over, so the blank gap before the next header stays
        // after the new key.
        if (!Trim(m_Lines[i]).empty()) end = i + 1;
    }
    m_Lines.insert(m_Lines.begin() + std::ptrdiff_t(end), line);
}

void CIniFile::WriteInt(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

#pragma once
// An INI text read and written the way the system's profile functions read
// and write it (GetPrivateProfileString/Int, WritePrivateProfileString):
// section and key names are found without regard to case and with the
// spaces around them ignored, the first match wins, a value loses the
// spaces around it and one pair of enclosing quotes, and a number is read as
// the system reads it (leading blanks, a sign, "0x", "0o" or "0b" for another
// base, digits up to the first other character, wrapping at 32 bits).
//
// Writing changes only the line of the key it writes (or adds one): every
// other line, also what the reader does not understand, stays as it was. A
// value that the reader would change (spaces around it, enclosing quotes) is
// written inside a pair of quotes, so that it reads back as it was written.

#include <string>
#include <string_view>
#include <vector>

class CIniFile {
public:
    static constexpr std::size_t kMaxFileSize = 4u << 20;

    // False when the file is missing, unreadable or too large; the text is
    // empty then.
    bool Load(const char* path);
    void SetText(std::string_view text);
    std::string GetText() const;
    // Written beside the file and renamed into place.
    bool Save(const char* path) const;

    bool HasKey(std::string_view section, std::string_view key) const;
    // The value, at most maxLength bytes; the default when the key is
    // missing.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t maxLength = std::string::npos) const;
    // The default when the key is missing or its value is empty; 0 for a
    // value without digits.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInt(std::string_view section, std::string_view key, int value);

    // The system's reading of a number.
    static int ParseInt(std::string_view text);

private:
    struct tagKeyLine {
        std::size_t line;
        std::string_view value;
    };
    // The section's header line, or npos; for the nameless section before
    // the first header, the position before the first line.
    std::size_t FindSection(std::string_view section) const;
    bool FindKey(std::string_view section, std::string_view key, tagKeyLine& found) const;

    std::vector<std::string> m_Lines;
};

#pragma once
// One row of the peer's readable data (the game list, a room's scenario):
// "key=value" fields in any order, a value one word or "quoted" (no quote
// inside). Each field is taken by name and checked against what its record
// holds; a field not taken makes the row wrong (Done).

#include "PlatformTypes.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A decimal number up to 65535, or names from flags joined by '+'.
bool ParseFlags(const std::string& text, const std::vector<std::pair<const char*, WORD>>& flags, WORD& value);

class CRecordRow {
public:
    // The fields of text; false for text that is no row of fields (a key
    // twice, an empty key, an unclosed quote).
    static bool Parse(const std::string& text, CRecordRow& row);

    // Each takes its field when the row has it and answers whether it was
    // right; a missing field leaves value as it was and is right unless
    // required.
    bool Number(const char* name, unsigned long max, unsigned long& value, bool required = false);
    bool Byte(const char* name, BYTE& value, bool required = false) { return Sized(name, 0xFF, value, required); }
    bool Word16(const char* name, WORD& value, bool required = false) { return Sized(name, 0xFFFF, value, required); }
    bool Dword(const char* name, DWORD& value, bool required = false) { return Sized(name, 0xFFFFFFFF, value, required); }
    // A text of at most size bytes into field; a text of size bytes fills it
    // without a NUL.
    bool Text(const char* name, char* field, std::size_t size, bool required = false);
    template <std::size_t N>
    bool Text(const char* name, char (&field)[N], bool required = false)
    {
        return Text(name, field, N, required);
    }
    // A.B.C.D into four bytes, A first.
    bool Quad(const char* name, DWORD& value);
    // A number, or names from flags joined by '+'.
    bool Flags(const char* name, const std::vector<std::pair<const char*, WORD>>& flags, WORD& value);
    // Pairs of hexadecimal digits, at most size bytes.
    bool Hex(const char* name, BYTE* bytes, std::size_t size);
    // Numbers below limit and ranges of them joined by ',': "0,3,5-9".
    bool Ids(const char* name, unsigned long limit, std::vector<unsigned long>& ids);
    bool Has(const char* name) const { return m_Fields.count(name) != 0; }
    // Every field was taken.
    bool Done() const { return m_Fields.empty(); }

private:
    template <class T>
    bool Sized(const char* name, unsigned long max, T& value, bool required)
    {
        unsigned long number = value;
        if (!Number(name, max, number, required)) return false;
        value = T(number);
        return true;
    }
    const std::string* Take(const char* name);

    std::map<std::string, std::string> m_Fields;
    std::string m_Taken;
};

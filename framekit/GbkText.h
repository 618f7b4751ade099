#pragma once
// GBK byte strings as chat text handles them: a lead byte 0x81-0xFE and the
// byte after it are one character, never cut apart; only ASCII letters have
// a case.

#include <cstddef>
#include <string_view>

namespace gbk {

// Length in bytes (1 or 2) of the character at `at`; a lead byte without a
// following byte counts alone.
inline std::size_t CharLength(std::string_view text, std::size_t at)
{
    auto lead = static_cast<unsigned char>(text[at]);
    return lead >= 0x81 && lead <= 0xFE && at + 1 < text.size() ? 2 : 1;
}

// The longest prefix of at most `limit` bytes that ends on a character boundary.
inline std::size_t CutLength(std::string_view text, std::size_t limit)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at + CharLength(text, at);
        if (next > limit) break;
        at = next;
    }
    return at;
}

inline unsigned char FoldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Equal without regard to the case of single-byte letters; a double-byte
// character's trail byte keeps its case.
inline bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size();) {
        std::size_t length = CharLength(a, at);
        if (length == 2) {
            if (a.substr(at, 2) != b.substr(at, 2)) return false;
        } else if (FoldAscii(static_cast<unsigned char>(a[at])) != FoldAscii(static_cast<unsigned char>(b[at]))) {
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace gbk

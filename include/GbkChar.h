#pragma once
// The GBK character at a position: the unit in which texts of the system are
// searched, cut and checked. A trail byte may equal an ASCII letter, '\' or
// '|', so text is never scanned byte by byte for those.

#include <cstddef>
#include <string_view>

// Length in bytes of the character that starts at text[at]: 2 for a lead
// byte followed by a trail byte, 1 for a single-byte character, 0 for a lead
// byte without its trail (a cut or damaged text).
inline std::size_t GbkCharLength(std::string_view text, std::size_t at)
{
    unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x81 || lead == 0xFF) return 1;
    if (at + 1 >= text.size()) return 0;
    unsigned char trail = static_cast<unsigned char>(text[at + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
}

// The longest start of text of at most limit bytes that ends between two
// characters; a lead byte without its trail counts as one character.
inline std::size_t GbkCutLength(std::string_view text, std::size_t limit)
{
    std::size_t length = 0;
    while (length < text.size()) {
        std::size_t step = GbkCharLength(text, length);
        if (step == 0) step = 1;
        if (length + step > limit) break;
        length += step;
    }
    return length;
}

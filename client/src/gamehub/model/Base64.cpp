/*
 * Converts bytes to standard Base64 text with '=' padding, and Base64 text back to bytes. Encoding
 * turns each group of three bytes into four characters. Decoding gathers six-bit values into a
 * group and gives three bytes at each fourth character. kAlphabet and ValueOf map the same 64
 * characters in opposite directions, so a change to one needs the same change in the other.
 */
#include "Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: 'A' gives 0, 'a' gives 26, '0' gives 52. '=' and every other character
// give -1, which ends decoding.
int ValueOf(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes)
{
    std::string out;
    // Four characters for each started group of three bytes: 4 input bytes reserve (4+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned group = (unsigned(static_cast<unsigned char>(bytes[i])) << 16) |
                         (unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                         unsigned(static_cast<unsigned char>(bytes[i + 2]));
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    // Zero, one or two bytes are left after the whole groups.
    std::size_t rest = bytes.size() - i;
    if (rest != 0) {
        unsigned group = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) group |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        // One leftover byte gives two characters and "==", two give three characters and "=". For
        // example 'M' (0x4D) gives the group 0x4D0000, whose top six bits are 19 ('T') and next
        // six are 16 ('Q'), so "TQ==".
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DecodeBase64Text(std::string_view text)
{
    std::string out;
    unsigned group = 0;
    int held = 0;
    for (char c : text) {
        int value = ValueOf(c);
        if (value < 0) break;
        group = (group << 6) | unsigned(value);
        if (++held == 4) {
            out += char((group >> 16) & 0xFF);
            out += char((group >> 8) & 0xFF);
            out += char(group & 0xFF);
            group = 0;
            held = 0;
        }
    }
    // Two characters carry 12 bits, whose top 8 are one byte; three carry 18 bits, giving two
    // bytes with 2 bits dropped. For example "TQ" builds 19*64+16 = 1232, and 1232>>4 = 77, which
    // is 'M'.
    if (held == 2) out += char((group >> 4) & 0xFF);
    if (held == 3) {
        out += char((group >> 10) & 0xFF);
        out += char((group >> 2) & 0xFF);
    }
    std::size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    return out;
}

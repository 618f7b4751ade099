// The fixtures that the host tool made, read through the library with the
// offsets that the login window, the start-up check and the updater use.
#include "Huffman.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads the fixture named under COMMON_FIXTURES, decodes it whole and copies every decoded byte
// out. The checks use EXPECT, so a failed step reports and goes on; the vector then has whatever
// length Decrypt left, and each test's size ASSERT stops it.
std::vector<BYTE> Decode(const char* name)
{
    CHuffman coder;
    DWORD length = 0;
    std::string path = std::string(COMMON_FIXTURES) + "/" + name;
    EXPECT_TRUE(coder.Initial(path.c_str(), enHuffmanRead));
    EXPECT_TRUE(coder.Decrypt(length)) << path;
    std::vector<BYTE> bytes(length);
    // Achieve takes a WORD count, so a fixture decodes to at most 65535 bytes.
    EXPECT_TRUE(coder.Achieve(bytes.data(), WORD(length)));
    return bytes;
}

// Little-endian word: bytes BE 33 give 0x33BE, which is 13246.
WORD At16(const std::vector<BYTE>& b, std::size_t at) { return WORD(b[at] | (b[at + 1] << 8)); }
// Reads up to the first zero byte from the offset, so the field's terminator must lie inside the
// vector.
std::string Text(const std::vector<BYTE>& b, std::size_t at) { return std::string(reinterpret_cast<const char*>(&b[at])); }

TEST(Fixtures, ServerAddresses)
{
    std::vector<BYTE> b = Decode("nexusEx.dat");
    // A 144-byte head, then one 68-byte record for each of the 3 lines that the word at 0 counts.
    ASSERT_EQ(b.size(), 144u + 3 * 68);
    EXPECT_EQ(At16(b, 0), 3);      // login lines
    EXPECT_EQ(At16(b, 2), 13246);  // UDP port
    EXPECT_EQ(std::vector<BYTE>(b.begin() + 4, b.begin() + 8), (std::vector<BYTE>{127, 0, 0, 1}));
    EXPECT_EQ(std::vector<BYTE>(b.begin() + 8, b.begin() + 16), (std::vector<BYTE>{127, 0, 0, 1, 127, 0, 0, 2}));
    // The head holds two 64-byte text fields, at 16 and at 80, which end at 144.
    EXPECT_EQ(Text(b, 16), "localhost");
    EXPECT_EQ(Text(b, 80), "");
    // Each 68-byte record starts with four address bytes and has its name at offset 4, so checks
    // on the second record add 68.
    EXPECT_EQ(std::vector<BYTE>(b.begin() + 144 + 68, b.begin() + 148 + 68), (std::vector<BYTE>{127, 0, 0, 2}));
    EXPECT_EQ(Text(b, 148), "电信一线");  // GBK bytes, as the compiler writes this literal
    EXPECT_EQ(Text(b, 148 + 68), "网通 二线");
}

TEST(Fixtures, RememberedAccounts)
{
    std::vector<BYTE> b = Decode("userEx.db");
    // A 6-byte head, then two 67-byte records; checks on the second record add 67 to the first
    // one's offsets.
    ASSERT_EQ(b.size(), 6u + 2 * 67);
    EXPECT_EQ(At16(b, 0), 1);
    EXPECT_EQ(At16(b, 2), 2);
    EXPECT_EQ(At16(b, 4), 6);
    EXPECT_EQ(At16(b, 6), 0x101);
    EXPECT_EQ(Text(b, 8), "玩家一");
    EXPECT_EQ(Text(b, 40), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(At16(b, 6 + 67), 1);
    EXPECT_EQ(Text(b, 8 + 67), "guest");
}

TEST(Fixtures, SkinCalendar)
{
    std::vector<BYTE> b = Decode("solarEx.dat");
    // After a 3-byte head come three 3-byte entries at 3, 6 and 9: one byte, then a word whose two
    // bytes are written as high * 256 + low.
    ASSERT_EQ(b.size(), 3u + 3 * 3);
    EXPECT_EQ(At16(b, 0), 3);
    EXPECT_EQ(b[2], 0x8);
    EXPECT_EQ(b[3], 0x7);
    EXPECT_EQ(At16(b, 4), 1 * 256 + 1);
    EXPECT_EQ(At16(b, 7), 2 * 256 + 14);
    EXPECT_EQ(b[9], 0xf);
    EXPECT_EQ(At16(b, 10), 10 * 256 + 1);
}

}  // namespace

/*
 * Checks the tip's portable helpers without any windows: the bracketed caption taken from a
 * command line, the tip's position beside an icon's rectangle, the raw bytes of a list-view text
 * item in 32- and 64-bit layouts, and text read back from a buffer. The Windows-only part confirms
 * that the 32-bit bytes match the system's own LVITEMA.
 */
#include "TipPlacement.h"

#include <gtest/gtest.h>

#include <cstring>
#ifdef _WIN32
#include <windows.h>
#include <commctrl.h>
#endif

namespace {

TEST(TipPlacement, CaptionRule)
{
    // 250 spaces plus "[abcdefg]" is 259 characters, so the closing bracket is the last character
    // looked at; one more letter pushes it to index 259, out of reach.
    const struct {
        std::string line;
        bool found;
        const char* caption;
    } cases[] = {
        {"welcome.exe [澄岚世界游戏]", true, "澄岚世界游戏"},
        {"\"C:\\Program Files\\trgame\\welcome.exe\" [澄岚世界游戏]", true, "澄岚世界游戏"},
        {"welcome.exe [a] [b]", true, "a"},
        {"welcome.exe []", true, ""},
        {"welcome.exe", false, ""},
        {"welcome.exe [open", false, ""},
        {"welcome.exe ]x[", false, ""},
        // Only the first 259 characters are looked at.
        {std::string(250, ' ') + "[abcdefg]", true, "abcdefg"},
        {std::string(250, ' ') + "[abcdefgh]", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string caption;
        EXPECT_EQ(CaptionFromCommandLine(c.line, caption), c.found);
        if (c.found) {
            EXPECT_EQ(caption, c.caption);
        }
    }
}

TEST(TipPlacement, BesideTheIconsCentre)
{
    // Both cases fit a point 5 px right of and 35 px above the rectangle's centre, taken by
    // integer division: (100+175)/2 + 5 = 142 and (200+275)/2 − 35 = 202.
    tagTipPoint at = TipPosition({100, 200, 175, 275});
    EXPECT_EQ(at.x, 142);
    EXPECT_EQ(at.y, 202);
    at = TipPosition({-50, 0, 0, 40});
    EXPECT_EQ(at.x, -20);
    EXPECT_EQ(at.y, -15);
}

// Assembles size bytes starting at `at` as a little-endian number: the bytes 01 00 00 00 give 1.
std::uint64_t Read(const std::vector<std::uint8_t>& bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

TEST(TipPlacement, ItemDescriptionIn32And64BitLayouts)
{
    std::vector<std::uint8_t> item32 = ListViewTextItem(7, 0x12345678, false);
    ASSERT_EQ(item32.size(), 60u);
    EXPECT_EQ(Read(item32, 0, 4), 1u);
    EXPECT_EQ(Read(item32, 4, 4), 7u);
    EXPECT_EQ(Read(item32, 20, 4), 0x12345678u);
    EXPECT_EQ(Read(item32, 24, 4), 128u);

    std::vector<std::uint8_t> item64 = ListViewTextItem(7, 0x00000123456789ABull, true);
    ASSERT_EQ(item64.size(), 88u);
    EXPECT_EQ(Read(item64, 0, 4), 1u);
    EXPECT_EQ(Read(item64, 4, 4), 7u);
    EXPECT_EQ(Read(item64, 20, 4), 0u);  // padding before the 8-byte pointer
    EXPECT_EQ(Read(item64, 24, 8), 0x00000123456789ABull);
    EXPECT_EQ(Read(item64, 32, 4), 128u);
    // Everything after the text length in the 64-bit layout must be zero.
    for (std::size_t at = 36; at < 88; ++at) EXPECT_EQ(item64[at], 0) << at;
#ifdef _WIN32
    // The 32-bit layout is the system's own LVITEMA.
    static_assert(sizeof(LVITEMA) == 60);
    LVITEMA system{};
    std::memcpy(&system, item32.data(), sizeof(system));
    EXPECT_EQ(system.mask, UINT(LVIF_TEXT));
    EXPECT_EQ(system.iItem, 7);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(system.pszText), 0x12345678u);
    EXPECT_EQ(system.cchTextMax, 128);
#endif
}

TEST(TipPlacement, TextReadBackIsTerminated)
{
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(TerminatedText(full, sizeof(full)), "abcd");
    char shortText[8] = "ab\0cd";
    EXPECT_EQ(TerminatedText(shortText, sizeof(shortText)), "ab");
}

}  // namespace

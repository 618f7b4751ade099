// The chat word filter: listed words masked byte for byte, never half a
// double-byte character, never past the output.
#include "Delicate.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Parse(const CDelicate& filter, const std::string& text, int size = 512)
{
    std::string out(std::size_t(size) + 8, '#');
    EXPECT_TRUE(filter.ParseWord(text.c_str(), out.data(), size));
    EXPECT_EQ(out.substr(std::size_t(size)), std::string(8, '#'));  // nothing written past size
    return std::string(out.c_str());
}

TEST(Delicate, MasksListedWords)
{
    TempFolder folder;
    CDelicate filter;
    // CR LF and LF lines, blank lines, surrounding blanks; GBK words.
    ASSERT_TRUE(filter.FetchWord(folder.Write("acute.word", "bad\r\n\r\n  坏蛋 \nBadder\n外挂\n\xB1\x41\n").c_str()));
    EXPECT_EQ(filter.GetWordCount(), 5u);

    struct Case {
        std::string text, masked;
    } cases[] = {
        {"a bad word", "a *** word"},
        {"BAD and Badder", "*** and ******"},  // ASCII letters in either case, longest first
        {"你是坏蛋吗", "你是****吗"},
        {"用外挂", "用****"},
        // The bytes of 坏蛋 (BB B5 B5 B0) stand here across character boundaries.
        {"\xB5\xBB\xB5\xB5\xB0\x41", "\xB5\xBB\xB5\xB5\xB0\x41"},
        // A listed character whose trail byte is a capital letter matches only
        // itself, not the lower-case form.
        {"\xB1\x41", "**"},
        {"\xB1\x61", "\xB1\x61"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(filter, c.text), c.masked);
    }
}

TEST(Delicate, OutputIsCutOnACharacterBoundary)
{
    CDelicate filter;
    filter.SetWords("x\n");
    EXPECT_EQ(Parse(filter, "ab中文", 5), "ab中");  // 4 bytes fit; half of 文 does not
    EXPECT_EQ(Parse(filter, "ab中文", 4), "ab");
    EXPECT_EQ(Parse(filter, "xxxx", 3), "**");
    EXPECT_EQ(Parse(filter, "abc", 1), "");

    char out[4] = "zzz";
    EXPECT_FALSE(filter.ParseWord(nullptr, out, sizeof(out)));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(filter.ParseWord("abc", nullptr, 4));
    EXPECT_FALSE(filter.ParseWord("abc", out, 0));
}

TEST(Delicate, MissingListKeepsThePreviousWords)
{
    TempFolder folder;
    CDelicate filter;
    filter.SetWords("bad");
    EXPECT_FALSE(filter.FetchWord(folder.File("absent.word").c_str()));
    EXPECT_EQ(Parse(filter, "bad"), "***");
}

}  // namespace

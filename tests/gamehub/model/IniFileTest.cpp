/*
 * Tests CIniFile, which holds INI text in memory. SetText or Load fills it, GetString and GetInt
 * read it, the Write calls edit it, and GetText or Save render it back. The cases cover number
 * parsing, section and key lookup that ignores case, writes that keep lines the reader does not
 * know, and loading and saving real files in a TempFolder. Each case builds its own CIniFile, so
 * no state carries between them.
 */
#include "IniFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(IniFile, NumbersAreReadAsTheProfileFunctionsReadThem)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},      {"  -7", -7},   {"+5", 5},         {"0x1F", 31},   {"0X1F", 0},        {"0o17", 15},
        {"0b101", 5},    {"12abc", 12},  {"abc", 0},        {"-0x10", -16}, {"4294967295", -1}, {"4294967296", 0},
        {"1 2", 1},      {"\t9", 9},     {"0x", 0},         {"08", 8},      {"-", 0},
    };
    // Parsing stops at the first character that does not fit. So "12abc" gives 12 and "0X1F" stops
    // after its 0, while "4294967295" wraps to -1 as a 32-bit value and "4294967296" gives 0.
    for (const Case& c : cases) EXPECT_EQ(CIniFile::ParseInt(c.text), c.value) << c.text;
}

TEST(IniFile, KeysAreFoundLikeTheProfileFunctionsFindThem)
{
    CIniFile ini;
    // The text mixes CRLF, LF and bare CR line ends, a padded header, a header without its closing
    // bracket and a second section whose name differs only in case.
    ini.SetText(
        "; a comment line\r\n"
        "[ ChatFormat ]\r\n"
        " FaceName = 宋体 \r\n"
        "height=240\n"
        "Quoted=\"two words\"\r"
        "Empty=\r\n"
        "NoValue\r\n"
        "[Other\r\n"
        "X=1\r\n"
        "Height=999\r\n"
        "[chatformat]\r\n"
        "Mask=1\r\n");
    EXPECT_EQ(ini.GetString("chatformat", "facename", "none"), "宋体");
    EXPECT_EQ(ini.GetInt("ChatFormat", "Height", 0), 240);  // the first key wins
    EXPECT_EQ(ini.GetString("ChatFormat", "Quoted", ""), "two words");
    EXPECT_EQ(ini.GetInt("ChatFormat", "Empty", 17), 17);  // an empty value is missing to a number
    EXPECT_EQ(ini.GetString("ChatFormat", "Empty", "d"), "");
    EXPECT_EQ(ini.GetInt("ChatFormat", "NoValue", 3), 3);
    EXPECT_EQ(ini.GetInt("ChatFormat", "Mask", 5), 5);   // only the first section of a name counts
    EXPECT_EQ(ini.GetInt("ChatFormat", "X", 6), 1);      // "[Other" is no header: X is ChatFormat's
    EXPECT_EQ(ini.GetString("Missing", "Key", "default"), "default");
    // A length limit that falls inside the second character yields only the first whole character.
    EXPECT_EQ(ini.GetString("ChatFormat", "FaceName", "", 2), "宋");  // cut between characters
    EXPECT_EQ(ini.GetString("ChatFormat", "FaceName", "", 3), "宋");
}

// A written value reads back as it was, also one that the reader would trim
// or take out of its quotes: that one is written inside quotes.
TEST(IniFile, WrittenValuesReadBackAsTheyWere)
{
    // Each pair is a value and the text written after "K=". A value with edge whitespace or a
    // control character, or one wrapped in quotes, is written inside quotes. "\"half" and "a\"b\""
    // are left bare because the reader keeps them as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"宋体", "宋体"},         {"", ""},
        {" lead", "\" lead\""},   {"trail\t", "\"trail\t\""},
        {"\x01ix", "\"\x01ix\""}, {"\"quoted\"", "\"\"quoted\"\""},
        {"'single'", "\"'single'\""}, {"\"half", "\"half"},
        {"a\"b\"", "a\"b\""},     {"\"", "\""},
    };
    for (auto [value, written] : cases) {
        CIniFile ini;
        ini.WriteString("S", "K", value);
        EXPECT_EQ(ini.GetText(), std::string("[S]\r\nK=") + written + "\r\n") << value;
        CIniFile again;
        again.SetText(ini.GetText());
        EXPECT_EQ(again.GetString("S", "K", "missing"), value) << value;
    }
}

TEST(IniFile, WritingKeepsWhatItDoesNotKnow)
{
    CIniFile ini;
    ini.SetText("# kept\r\n[A]\r\nx=1\r\nunknown line\r\n\r\n[B]\r\ny=2\r\n");
    ini.WriteInt("A", "x", 5);
    ini.WriteString("A", "z", "new");
    ini.WriteString("C", "w", "c");
    ini.WriteInt("b", "Y", -3);
    // New keys go after a section's last line, before the blank line. A new section is appended at
    // the end, and a matched key takes the written spelling, so "y" becomes "Y".
    EXPECT_EQ(ini.GetText(), "# kept\r\n[A]\r\nx=5\r\nunknown line\r\nz=new\r\n\r\n[B]\r\nY=-3\r\n[C]\r\nw=c\r\n");
}

TEST(IniFile, FilesMissingEmptyOrDamaged)
{
    TempFolder folder;
    struct Case {
        const char* what;
        std::string path;
        bool read;
        int value;
    } cases[] = {
        {"missing", folder.File("none.ini"), false, 9},
        {"empty", folder.Write("empty.ini", ""), true, 9},
        {"binary", folder.Write("binary.ini", std::string("\0\xFF[S]\0k=1\n\x81", 11)), true, 9},
        {"no newline at the end", folder.Write("short.ini", "[S]\nk=4"), true, 4},
        {"a folder", folder.File(""), false, 9},
    };
    // Load fails only for a missing file or a folder. In every case GetInt falls back to 9 unless
    // "k" was read under "S".
    for (const Case& c : cases) {
        CIniFile ini;
        EXPECT_EQ(ini.Load(c.path.c_str()), c.read) << c.what;
        EXPECT_EQ(ini.GetInt("S", "k", 9), c.value) << c.what;
    }
}

TEST(IniFile, SavingReplacesTheFileWhole)
{
    TempFolder folder;
    std::string path = folder.Write("user.ini", "[S]\r\nk=1\r\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Load(path.c_str()));
    ini.WriteInt("S", "k", 2);
    ASSERT_TRUE(ini.Save(path.c_str()));
    EXPECT_EQ(TempFolder::Read(path), "[S]\r\nk=2\r\n");
    // After a successful save no file named path + ".new" remains, and saving into a folder that
    // does not exist fails.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    EXPECT_FALSE(ini.Save(folder.File("no-such-folder/user.ini").c_str()));
}

}  // namespace

#include "WindowsPath.h"

#include <gtest/gtest.h>

namespace {

// "\x81\x5C" is one GBK character whose trail byte has a backslash's value;
// "\x81\x41" one whose trail byte has an 'A''s value.
const std::string kTrailBackslash = "\x81\x5C";
const std::string kTrailLetter = "\x81\x41";

TEST(WindowsPath, NormalisesFullPathsAndRefusesOtherForms)
{
    const struct {
        std::string path, normalised;
    } cases[] = {
        {"C:\\Program Files\\trgame\\", "C:\\Program Files\\trgame"},
        {"c:/program files//trgame", "c:\\program files\\trgame"},
        {"d:\\", "D:\\"},
        {"D:/", "D:\\"},
        {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
        {"C:\\..\\..\\Windows", "C:\\Windows"},
        {"C:\\Windows.\\", "C:\\Windows"},
        {"C:\\Windows. . \\System32", "C:\\Windows\\System32"},
        {"C:\\a\\...\\b", "C:\\a\\b"},
        {"C:\\" + kTrailBackslash + "\\x", "C:\\" + kTrailBackslash + "\\x"},
        {"C:\\name" + kTrailBackslash, "C:\\name" + kTrailBackslash},
        // Refused: relative, drive-relative, UNC, device forms, streams,
        // wildcards, control characters, a cut-off character.
        {"", ""},
        {"trgame", ""},
        {"\\trgame", ""},
        {"C:", ""},
        {"C:trgame", ""},
        {"\\\\server\\share\\trgame", ""},
        {"\\\\?\\C:\\trgame", ""},
        {"\\\\.\\C:\\trgame", ""},
        {"1:\\trgame", ""},
        {"C:\\Windows::$INDEX_ALLOCATION", ""},
        {"C:\\tr*", ""},
        {"C:\\a\tb", ""},
        {"C:\\trgame\\\x81", ""},
    };
    for (const auto& c : cases) {
        std::string normalised = NormaliseFullPath(c.path);
        // The drive letter is upper case; the rest keeps its case.
        std::string expected = c.normalised;
        if (!expected.empty()) expected[0] = char(toupper(expected[0]));
        EXPECT_EQ(normalised, expected) << c.path;
    }
}

TEST(WindowsPath, WithinComparesWholeNamesWithoutCase)
{
    EXPECT_TRUE(IsPathWithin("C:\\Program Files\\trgame\\res\\a.png", "C:\\program files\\TRGAME"));
    EXPECT_TRUE(IsPathWithin("C:\\trgame", "C:\\TRGAME"));
    EXPECT_TRUE(IsPathWithin("C:\\trgame\\x", "C:\\"));
    // A longer name that merely starts with the folder's name is not inside it.
    EXPECT_FALSE(IsPathWithin("C:\\trgame2\\x", "C:\\trgame"));
    EXPECT_FALSE(IsPathWithin("C:\\Windows", "C:\\trgame"));
    EXPECT_FALSE(IsPathWithin("D:\\trgame\\x", "C:\\trgame"));
    EXPECT_FALSE(IsPathWithin("C:\\x", ""));
    // Trail bytes are compared as they are: 0x41 and 0x61 after a lead byte
    // are different characters.
    EXPECT_FALSE(IsPathWithin("C:\\\x81\x61\\x", "C:\\" + kTrailLetter));
    EXPECT_TRUE(SamePath("C:\\Windows", "c:\\WINDOWS"));
    EXPECT_FALSE(SamePath("C:\\" + kTrailLetter, "C:\\\x81\x61"));
}

TEST(WindowsPath, FindsBackslashesOnlyWhereACharacterStarts)
{
    EXPECT_TRUE(EndsWithBackslash("C:\\trgame\\"));
    EXPECT_FALSE(EndsWithBackslash("C:\\trgame"));
    // A final trail byte of a backslash's value is no backslash.
    EXPECT_FALSE(EndsWithBackslash("C:\\" + kTrailBackslash));
    EXPECT_TRUE(EndsWithBackslash("C:\\" + kTrailBackslash + "\\"));
    EXPECT_EQ(FolderOfPath("C:\\Program Files\\trgame\\uninstall.exe"), "C:\\Program Files\\trgame\\");
    EXPECT_EQ(FolderOfPath("C:\\uninstall.exe"), "C:\\");
    EXPECT_EQ(FolderOfPath("C:\\a" + kTrailBackslash + "b.exe"), "C:\\");
    EXPECT_EQ(FolderOfPath("uninstall.exe"), "");
}

}  // namespace

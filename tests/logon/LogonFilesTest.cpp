// The login window's files through the Huffman coder, in a fresh folder: on
// the host against the common library's core, under Wine against common.dll
// and the system's INI reader.
#include "Huffman.h"
#include "LogonFiles.h"
#include "RecordBytes.h"
#include "SolarCalendar.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The flags of a remembered account; on loading, a remembered account that has a password also
// gains ACCOUNT_FLAG_DIGEST, as the first test checks.
const WORD kTermsRemember = ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER;

TEST(AccountsOnDisk, SavedWithoutPlainPasswordsAndReadBack)
{
    TempFolder folder;
    CComboItems box;
    box.SetUnique(true);
    box.AddItem("玩家一", "secret", kTermsRemember);               // typed, remembered
    box.AddItem("bob", "hunter2", ACCOUNT_FLAG_TERMS);             // typed, not remembered
    box.AddItem("qq_joint", "", kTermsRemember);                   // joint logon: no password
    // The second argument goes into the file's head, and LoadAccounts returns it: the 2 written
    // here comes back below.
    ASSERT_TRUE(SaveAccounts(folder.File(""), 2, box));

    std::string file = folder.File("config/userEx.db");
    std::string decoded = Decoded(file);
    // A 6-byte head and one 67-byte record for each account, 6 + 3 * 67 = 207 bytes. Accounts that
    // are not remembered still get a record.
    EXPECT_EQ(decoded.size(), 6u + 3 * 67);
    EXPECT_EQ(decoded.find("secret"), std::string::npos);
    EXPECT_EQ(decoded.find("hunter2"), std::string::npos);

    CComboItems loaded;
    EXPECT_EQ(LoadAccounts(folder.File(""), loaded), 2);
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_STREQ(loaded.GetItem(0)->szText, "玩家一");
    // Only the remembered account keeps a password, and only as its digest. The forgotten account
    // loses its password, and the joint account never had one.
    EXPECT_EQ(loaded.GetItem(0)->szSecond, MakePasswordDigest("secret"));
    EXPECT_EQ(loaded.GetItem(0)->wFlags, kTermsRemember | ACCOUNT_FLAG_DIGEST);
    EXPECT_STREQ(loaded.GetItem(1)->szSecond, "");
    EXPECT_STREQ(loaded.GetItem(2)->szSecond, "");

    // The digest is what a logon sends: the MD5 text of the password.
    EXPECT_EQ(MakePasswordDigest("123456"), "e14fcd72fc01736928c70c08a0328de5");
}

TEST(AccountsOnDisk, AnOlderFilesPlainPasswordsDoNotSurviveLoadingOrSaving)
{
    TempFolder folder;
    std::vector<BYTE> old;
    // The head's first field, 1, is what LoadAccounts returns. Both records that follow carry
    // their passwords in plain text.
    Append(old, tagAccountFileHead{1, 2, 6});
    Append(old, Record(kTermsRemember, "dave", "plain1"));
    Append(old, Record(ACCOUNT_FLAG_TERMS, "erin", "plain2"));
    ASSERT_TRUE(WriteCoded(folder.File("config/userEx.db"), old));

    CComboItems box;
    // The remembered record's plain password becomes its digest while it loads. The record that is
    // not remembered loads with no password.
    EXPECT_EQ(LoadAccounts(folder.File(""), box), 1);
    ASSERT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetItem(0)->szSecond, MakePasswordDigest("plain1"));
    EXPECT_STREQ(box.GetItem(1)->szSecond, "");

    ASSERT_TRUE(SaveAccounts(folder.File(""), 1, box));
    std::string decoded = Decoded(folder.File("config/userEx.db"));
    EXPECT_EQ(decoded.find("plain"), std::string::npos);
    EXPECT_NE(decoded.find(MakePasswordDigest("plain1")), std::string::npos);  // not hashed twice
}

TEST(AccountsOnDisk, AnEmptyBoxDeletesTheFileAndMissingOrDamagedFilesLoadNothing)
{
    TempFolder folder;
    CComboItems box;
    // With no file there is nothing to load, and LoadAccounts returns 0.
    EXPECT_EQ(LoadAccounts(folder.File(""), box), 0);  // no file
    box.AddItem("frank", "", ACCOUNT_FLAG_TERMS);
    ASSERT_TRUE(SaveAccounts(folder.File(""), 0, box));
    ASSERT_TRUE(std::filesystem::exists(folder.File("config/userEx.db")));
    box.RemoveAll();
    // Saving a box with no items removes the file instead of writing a head with no records.
    ASSERT_TRUE(SaveAccounts(folder.File(""), 0, box));
    EXPECT_FALSE(std::filesystem::exists(folder.File("config/userEx.db")));

    // The file holds text that is not Huffman-coded. Loading returns 0 and adds nothing to the
    // box, which RemoveAll emptied above.
    folder.Write("config/userEx.db", "not a coded file");
    EXPECT_EQ(LoadAccounts(folder.File(""), box), 0);
    EXPECT_EQ(box.GetCount(), 0);
}

// Server.ini's values: the system's reader under Wine, a map on the host.
#ifdef _WIN32
void WriteServerIni(TempFolder& folder, const std::map<std::string, std::string>& values)
{
    std::string text = "[Address]\r\n";
    for (const auto& [key, value] : values) text += key + "=" + value + "\r\n";
    folder.Write("Server.ini", text);
}
const IniValue kServerIni = ServerIniValue;
#else
// On the host, Server.ini's values come from this map, which is filled by WriteServerIni and read
// by MapIniValue.
std::map<std::string, std::string> g_iniValues;
void WriteServerIni(TempFolder& folder, const std::map<std::string, std::string>& values)
{
    // On the host the file only needs to exist, because the values come from g_iniValues.
    folder.Write("Server.ini", "present");
    g_iniValues = values;
}
std::string MapIniValue(void*, const char* key)
{
    auto found = g_iniValues.find(key);
    // A missing key reads as empty, and a value is cut to 31 bytes, the length that the long-name
    // case expects from the system's reader too.
    return found == g_iniValues.end() ? "" : found->second.substr(0, 31);
}
const IniValue kServerIni = MapIniValue;
#endif

std::vector<std::string> BoxTexts(const CComboItems& box)
{
    std::vector<std::string> texts;
    for (int i = 0; i < box.GetCount(); ++i) texts.push_back(box.GetItem(i)->szText);
    return texts;
}

TEST(LinesOnDisk, NexusLinesThenServerIniLines)
{
    TempFolder folder;
    // The nexus file holds two lines: one with a name, and one with an empty name that goes into
    // the list but not into the box.
    ASSERT_TRUE(WriteCoded(folder.File("nexusEx.dat"), Nexus({{{127, 0, 0, 1}, "电信一线"}, {{10, 0, 0, 2}, ""}})));
    std::string longName(40, 'n');
    // Name3 has no Addr3, so that entry ends Server.ini's list; it stays in the lines with an
    // empty address.
    WriteServerIni(folder, {{"Name1", "本地"}, {"Addr1", "127.0.0.2"}, {"Name2", longName}, {"Addr2", "localhost"},
                            {"Name3", "unused"}});
    std::vector<LoginLine> lines;
    CComboItems box;
    box.SetUnique(true);
    // The box ends with three items, so index 7 is out of range and falls back to item 0, which is
    // the value returned.
    EXPECT_EQ(LoadLines(folder.File(""), 7, kServerIni, lines, box), 0);  // index 7 of 3 items: item 0
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].address, "127.0.0.1");
    EXPECT_EQ(lines[1].name, "");  // in the list, not in the box
    EXPECT_EQ(lines[2].name, "本地_");
    EXPECT_EQ(lines[2].address, "127.0.0.2");
    // The 40 'n' characters are read as 31 bytes, then cut to 30 so that the "_" mark brings the
    // name back to 31.
    EXPECT_EQ(lines[3].name, std::string(30, 'n') + "_");  // a 31-byte value cut so that the mark fits
    EXPECT_EQ(lines[4].address, "");  // the entry that ended the list
    EXPECT_EQ(BoxTexts(box), (std::vector<std::string>{"电信一线", "本地_", std::string(30, 'n') + "_"}));

    CComboItems again;
    lines.clear();
    // An index inside the box comes back unchanged.
    EXPECT_EQ(LoadLines(folder.File(""), 2, kServerIni, lines, again), 2);
}

TEST(LinesOnDisk, AShortNexusFileGivesTheLinesItHoldsAndServerIniFollows)
{
    std::vector<BYTE> oneOfThree = Nexus({{{127, 0, 0, 1}, "电信一线"}});
    // The first byte is raised to 3 while only one record follows, so the file declares more lines
    // than it holds.
    oneOfThree[0] = 3;
    struct Case {
        const char* what;
        std::vector<BYTE> nexus;
        std::vector<std::string> names;
    };
    // In every case Server.ini adds its one line and then the closing entry. That entry is named
    // "_" because Name2 is missing.
    const Case cases[] = {
        {"one record of three", oneOfThree, {"电信一线", "本地_", "_"}},
        {"the head's first 8 bytes", {2, 0, 0, 0, 0, 0, 0, 0}, {"本地_", "_"}},
        {"nothing decoded", {}, {"本地_", "_"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(WriteCoded(folder.File("nexusEx.dat"), c.nexus)) << c.what;
        WriteServerIni(folder, {{"Name1", "本地"}, {"Addr1", "127.0.0.2"}});
        std::vector<LoginLine> lines;
        CComboItems box;
        EXPECT_EQ(LoadLines(folder.File(""), 0, kServerIni, lines, box), 0) << c.what;
        std::vector<std::string> names;
        for (const LoginLine& line : lines) names.push_back(line.name);
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(box.GetCount(), int(c.names.size()) - 1) << c.what;  // not the entry that ended Server.ini's list
    }
}

TEST(LinesOnDisk, AnUndecodableNexusFileLoadsNoLineAtAll)
{
    TempFolder folder;
    folder.Write("nexusEx.dat", "garbage");
    WriteServerIni(folder, {{"Name1", "a"}, {"Addr1", "127.0.0.1"}});
    std::vector<LoginLine> lines;
    CComboItems box;
    // An undecodable nexus file yields -1 and loads nothing at all, not even Server.ini's lines.
    // The call below shows that a missing folder also yields -1.
    EXPECT_EQ(LoadLines(folder.File(""), 0, kServerIni, lines, box), -1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(LoadLines(folder.File("missing"), 0, kServerIni, lines, box), -1);
}

// The calendar's bytes: a WORD count, the default flags, then for each entry a flags byte followed
// by its date as a WORD. The count is passed separately so that a file can declare more entries
// than it lists.
std::vector<BYTE> Calendar(BYTE defaultFlags, const std::vector<std::pair<WORD, BYTE>>& entries, WORD count)
{
    std::vector<BYTE> bytes;
    Append(bytes, count);
    bytes.push_back(defaultFlags);
    for (const auto& [date, flags] : entries) {
        bytes.push_back(flags);
        Append(bytes, date);
    }
    return bytes;
}

TEST(CalendarOnDisk, TheEntryOfTheDayOrTheDefault)
{
    TempFolder folder;
    std::string path = folder.File("solarEx.dat");
    const WORD jan1 = CSolarCalendar::MakeDate(1, 1), feb14 = CSolarCalendar::MakeDate(2, 14),
               oct1 = CSolarCalendar::MakeDate(10, 1);
    // Three dated entries plus a default of 0x08 for every other day.
    ASSERT_TRUE(WriteCoded(path, Calendar(0x08, {{jan1, 0x07}, {feb14, 0x01}, {oct1, 0x0F}}, 3)));
    struct Case {
        WORD today;
        std::vector<BYTE> out;
    };
    const Case cases[] = {
        {jan1, {0x07, 1, 1}}, {feb14, {0x01, 14, 2}}, {oct1, {0x0F, 1, 10}},
        {CSolarCalendar::MakeDate(3, 3), {0x08, 0, 0}},  // between two entries: the default
    };
    for (const Case& c : cases) {
        CSolarCalendar calendar;
        // Each byte is preset to 0xEE, so each of the three is shown to be written.
        BYTE out[3] = {0xEE, 0xEE, 0xEE};
        // The output is flags, day, month; for example February 14 gives {0x01, 14, 2}. A day with
        // no entry gives the default flags with day and month 0.
        ASSERT_TRUE(calendar.GetEntry(c.today, out, path.c_str()));
        EXPECT_EQ(std::vector<BYTE>(out, out + 3), c.out) << c.today;
    }

    // today's own date, from the local clock
    std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    // tm_mon counts from 0, so 1 is added to get the month that MakeDate takes.
    WORD today = CSolarCalendar::MakeDate(local.tm_mon + 1, local.tm_mday);
    ASSERT_TRUE(WriteCoded(path, Calendar(0, {{today, 0x05}}, 1)));
    CSolarCalendar calendar;
    BYTE out[3];
    ASSERT_TRUE(calendar.GetTodayEntry(out, path.c_str()));
    EXPECT_EQ(std::vector<BYTE>(out, out + 3), (std::vector<BYTE>{0x05, BYTE(local.tm_mday), BYTE(local.tm_mon + 1)}));
}

TEST(CalendarOnDisk, RefusedCalendarsGiveTheDefaultsHeldSoFar)
{
    TempFolder folder;
    std::string path = folder.File("solarEx.dat");
    CSolarCalendar calendar;
    BYTE out[3];
    // A missing file returns false and leaves 0 as the flags.
    EXPECT_FALSE(calendar.GetEntry(0x0101, out, path.c_str()));  // missing
    EXPECT_EQ(out[0], 0);
    ASSERT_TRUE(WriteCoded(path, Calendar(0x08, {}, 0)));
    // A file that declares no entries is refused even though it carries a default.
    EXPECT_FALSE(calendar.GetEntry(0x0101, out, path.c_str()));  // no entry

    // 40 declared entries: the reader holds the first 32, and finds nothing beyond
    std::vector<std::pair<WORD, BYTE>> many;
    // Four days in each month: i = 31 gives MakeDate(8, 4), which lies within the 32 entries held;
    // i = 35 gives MakeDate(9, 4), which lies beyond them.
    for (int i = 0; i < 40; ++i) many.push_back({CSolarCalendar::MakeDate(1 + i / 4, 1 + i % 4), BYTE(i)});
    ASSERT_TRUE(WriteCoded(path, Calendar(0x02, many, 40)));
    ASSERT_TRUE(calendar.GetEntry(many[31].first, out, path.c_str()));
    EXPECT_EQ(out[0], 31);
    ASSERT_TRUE(calendar.GetEntry(many[35].first, out, path.c_str()));
    // Entry 35 is past the 32 held entries, so only the file's default 0x02 comes back.
    EXPECT_EQ(out[0], 0x02);
}

TEST(SkinFiles, FlagsChooseThePicturesOfTheDay)
{
    struct Case {
        BYTE flags;
        const char* background;
        const char* strip;
        const char* close;
    };
    // Flag 0x01 picks the solar background and 0x08 picks unique.png; when both are set (0x09) the
    // solar background wins. Flag 0x06 changes the strip and the close button instead, and leaves
    // the background alone.
    const Case cases[] = {
        {0x00, "ground.png", "BMblue.png", "finish.png"},
        {0x01, "solar\\back~10-1.png", "BMblue.png", "finish.png"},
        {0x08, "unique.png", "BMblue.png", "finish.png"},
        {0x09, "solar\\back~10-1.png", "BMblue.png", "finish.png"},
        {0x06, "ground.png", "solar\\blue~10-1.png", "solar\\shut~10-1.png"},
    };
    for (const Case& c : cases) {
        // Day 1 of month 10, so the solar file names end in "~10-1": month first, then day.
        BYTE entry[3] = {c.flags, 1, 10};  // 1 October
        tagSkinFiles files = ChooseSkinFiles("skin", entry);
        EXPECT_EQ(files.background, FolderFile("skin", c.background)) << int(c.flags);
        EXPECT_EQ(files.strip, FolderFile("skin", c.strip)) << int(c.flags);
        EXPECT_EQ(files.closeButton, FolderFile("skin", c.close)) << int(c.flags);
        // Whatever the flags, the normal background stays ground.png.
        EXPECT_EQ(files.normalBackground, FolderFile("skin", "ground.png"));
    }
}

}  // namespace

/*
 * Checks the file formats behind the login window. The account file stores only digests of
 * remembered passwords, and the line list comes from a binary file or from ini entries. The solar
 * calendar file gives each date its flags. Each test builds the bytes with Append or a small
 * builder, parses them and compares the result with the expected records.
 */
#include "LogonRecords.h"
#include "RecordBytes.h"
#include "SolarCalendar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Stands in for MD5: different from the password, and the same for the same input.
std::string FakeDigest(const char* password)
{
    // A reversed password padded with '#' to 32 characters: "secret" becomes "terces" followed by
    // 26 '#'.
    std::string text(password);
    text.assign(text.rbegin(), text.rend());
    text.resize(32, '#');
    return text;
}

TEST(AccountFile, OnlyRememberedPasswordsAreStoredAndOnlyAsDigests)
{
    // Alice's typed password is remembered, so it is stored as a digest. Bob's is not remembered,
    // so it is dropped. Carol's is already marked as a digest, so it is kept. The joint-logon
    // entry has no password, so it stays empty.
    std::vector<tagAccountRecord> items = {
        Record(ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER, "alice", "secret"),        // typed, remembered
        Record(ACCOUNT_FLAG_TERMS, "bob", "hunter2"),                                 // typed, not remembered
        Record(ACCOUNT_FLAG_REMEMBER | ACCOUNT_FLAG_DIGEST, "carol", "0123456789abcdef0123456789abcdef"),
        Record(ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER, "qq_joint", ""),           // joint logon: none
    };
    std::vector<BYTE> bytes = BuildAccountFile(2, items, FakeDigest);
    // A 6-byte head plus 67 bytes for each of the four records makes 274 bytes.
    ASSERT_EQ(bytes.size(), 6u + 4 * 67);
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);

    AccountFile file = ParseAccountFile(bytes);
    EXPECT_EQ(file.lineIndex, 2);
    ASSERT_EQ(file.records.size(), 4u);
    EXPECT_STREQ(file.records[0].szAccount, "alice");
    EXPECT_EQ(file.records[0].szPassword, FakeDigest("secret"));
    // The saved flags gain ACCOUNT_FLAG_DIGEST, so a later load knows the field is already hashed.
    EXPECT_EQ(WORD(file.records[0].wFlags), ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER | ACCOUNT_FLAG_DIGEST);
    EXPECT_STREQ(file.records[1].szPassword, "");
    EXPECT_EQ(WORD(file.records[1].wFlags), ACCOUNT_FLAG_TERMS);
    EXPECT_STREQ(file.records[2].szPassword, "0123456789abcdef0123456789abcdef");  // not hashed twice
    EXPECT_STREQ(file.records[3].szPassword, "");
    // An empty password gains no digest flag even when marked to be remembered.
    EXPECT_EQ(WORD(file.records[3].wFlags), ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER);
}

TEST(AccountFile, PlainPasswordsOfAnOlderFileAreConvertedAtTheNextSave)
{
    std::vector<BYTE> old;
    // The head gives line index 0 and two records. Records without the digest flag count as plain
    // passwords.
    Append(old, tagAccountFileHead{0, 2, 6});
    Append(old, Record(ACCOUNT_FLAG_REMEMBER, "dave", "plain1"));
    Append(old, Record(0, "erin", "plain2"));
    AccountFile loaded = ParseAccountFile(old);
    ASSERT_EQ(loaded.records.size(), 2u);
    AccountFile saved = ParseAccountFile(BuildAccountFile(loaded.lineIndex, loaded.records, FakeDigest));
    EXPECT_EQ(saved.records[0].szPassword, FakeDigest("plain1"));
    // A plain password that is not remembered is emptied at the save, not hashed.
    EXPECT_STREQ(saved.records[1].szPassword, "");
}

TEST(AccountFile, HeadAndLengthMustAgree)
{
    std::vector<BYTE> whole;
    Append(whole, tagAccountFileHead{7, 1, 6});
    Append(whole, Record(1, "frank", ""));
    struct Case { const char* name; std::vector<BYTE> bytes; WORD line; size_t records; };
    std::vector<BYTE> longer = whole;
    longer.push_back(0);
    std::vector<BYTE> noItems;
    Append(noItems, tagAccountFileHead{3, 0, 6});
    // The length must be exactly head plus count records. One byte short or long keeps the line
    // index but gives no records. A head cut to 5 bytes yields line index 0.
    const Case cases[] = {
        {"whole", whole, 7, 1},
        {"one byte short", std::vector<BYTE>(whole.begin(), whole.end() - 1), 7, 0},
        {"one byte long", longer, 7, 0},
        {"count 0", noItems, 3, 0},
        {"head cut", std::vector<BYTE>(whole.begin(), whole.begin() + 5), 0, 0},
    };
    for (const Case& c : cases) {
        AccountFile file = ParseAccountFile(c.bytes);
        EXPECT_EQ(file.lineIndex, c.line) << c.name;
        EXPECT_EQ(file.records.size(), c.records) << c.name;
    }
}

TEST(AccountFile, UnterminatedFieldsAreCutAtTheirWidth)
{
    std::vector<BYTE> bytes;
    Append(bytes, tagAccountFileHead{0, 1, 6});
    tagAccountRecord record;
    // Filling every byte with 'x' leaves no NUL in any field, so the parser must cut each field
    // itself: 31 account bytes and 32 password bytes.
    std::memset(&record, 'x', sizeof(record));
    record.wFlags = 0;
    Append(bytes, record);
    AccountFile file = ParseAccountFile(bytes);
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_EQ(std::strlen(file.records[0].szAccount), 31u);
    EXPECT_EQ(std::strlen(file.records[0].szPassword), 32u);
}

TEST(CopyField, NeverSplitsADoubleByteCharacter)
{
    char field[6];
    // A 6-byte field holds 5 bytes plus NUL. "ab中" takes 4, and "文" would need bytes 5 and 6, so
    // it is dropped whole.
    CopyField(field, sizeof(field), "ab中文");  // 2 + 2 + 2 bytes into 5
    EXPECT_STREQ(field, "ab中");
    CopyField(field, sizeof(field), "abc中");   // 3 + 2 fits exactly
    EXPECT_STREQ(field, "abc中");
    CopyField(field, sizeof(field), nullptr);
    EXPECT_STREQ(field, "");
}

// A WORD count at the start of a zeroed prefix of kNexusLinesOffset bytes, followed by the line
// records.
std::vector<BYTE> NexusBytes(WORD count, const std::vector<tagLoginLineRecord>& records)
{
    std::vector<BYTE> bytes(kNexusLinesOffset, 0);
    std::memcpy(bytes.data(), &count, sizeof(count));
    for (const auto& record : records) Append(bytes, record);
    return bytes;
}

TEST(LoginLines, RecordsBecomeNamedDottedAddresses)
{
    // Each record's four address bytes become the dotted address text.
    tagLoginLineRecord first{{192, 168, 1, 20}, {}}, second{{10, 0, 0, 1}, {}};
    std::strcpy(first.szName, "电信线路");
    std::memset(second.szName, 'n', sizeof(second.szName));  // unterminated, 64 bytes
    auto lines = ParseLoginLines(NexusBytes(2, {first, second}));
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].name, "电信线路");
    EXPECT_EQ((*lines)[0].address, "192.168.1.20");
    // The unterminated 64-byte name is cut to 31 characters.
    EXPECT_EQ((*lines)[1].name, std::string(31, 'n'));
    EXPECT_EQ((*lines)[1].address, "10.0.0.1");
}

TEST(LoginLines, CountBeyondTheBytesReadsOnlyWholeRecords)
{
    tagLoginLineRecord one{{127, 0, 0, 1}, "本地"};
    // The count says 5, but the bytes hold only one whole record, so only one line is read.
    auto lines = ParseLoginLines(NexusBytes(5, {one}));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), 1u);
    // A buffer of 100 zero bytes is refused.
    EXPECT_FALSE(ParseLoginLines(std::vector<BYTE>(100, 0)).has_value());
}

TEST(LoginLines, ServerIniLinesEndAtTheFirstEmptyAddress)
{
    // Get receives the Ini through the void pointer and returns an empty string for a missing key.
    struct Ini {
        std::vector<std::pair<std::string, std::string>> values;
        static std::string Get(void* self, const char* key)
        {
            for (const auto& [k, v] : static_cast<Ini*>(self)->values)
                if (k == key) return v;
            return "";
        }
    };
    Ini ini{{{"Name1", "网通"}, {"Addr1", "10.1.1.1"}, {"Name2", ""}, {"Addr2", "host.example"},
             {"Name3", "三"}, {"Name4", "never read"}, {"Addr4", "10.4.4.4"}}};
    // Every read name gains a "_" mark, even an empty one. Entry 3 has a name but no address, so
    // it ends the list; Name4 and Addr4 are never read.
    auto lines = ReadServerIniLines(Ini::Get, &ini);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, "网通_");
    EXPECT_EQ(lines[0].address, "10.1.1.1");
    EXPECT_EQ(lines[1].name, "_");
    EXPECT_EQ(lines[1].address, "host.example");
    EXPECT_EQ(lines[2].address, "");  // the entry that ends the list is kept

    Ini full;
    for (int i = 1; i <= 9; ++i) full.values.push_back({"Addr" + std::to_string(i), "a"});
    full.values.push_back({"Name1", std::string(31, 'n')});
    full.values.push_back({"Name2", std::string(29, 'n') + "名"});
    // With all nine addresses present, nine lines are read.
    lines = ReadServerIniLines(Ini::Get, &full);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].name, std::string(30, 'n') + "_");  // 31 bytes: the mark fits
    EXPECT_EQ(lines[1].name, std::string(29, 'n') + "_");  // the double-byte character is not split
}

// A WORD entry count, one byte of default flags, then the entries.
std::vector<BYTE> Calendar(WORD count, BYTE defaults, const std::vector<tagSolarEntry>& entries)
{
    std::vector<BYTE> bytes;
    Append(bytes, count);
    bytes.push_back(defaults);
    for (const auto& entry : entries) Append(bytes, entry);
    return bytes;
}

TEST(SolarCalendar, FindsTodaysEntryOrTheDefault)
{
    const WORD newYear = CSolarCalendar::MakeDate(1, 1), spring = CSolarCalendar::MakeDate(2, 10),
               summer = CSolarCalendar::MakeDate(7, 7), autumn = CSolarCalendar::MakeDate(9, 15),
               winter = CSolarCalendar::MakeDate(12, 24);
    CSolarCalendar calendar;
    // Each entry is a flags byte and a date; the default flags byte is 8.
    ASSERT_TRUE(calendar.Parse(Calendar(5, 8, {{1, newYear}, {3, spring}, {5, summer}, {6, autumn}, {7, winter}})));
    struct Case { WORD today; BYTE flags; };
    const Case cases[] = {
        {newYear, 1}, {winter, 7}, {spring, 3}, {summer, 5}, {autumn, 6},
        {CSolarCalendar::MakeDate(3, 1), 8}, {CSolarCalendar::MakeDate(12, 31), 8},
    };
    for (const Case& c : cases) {
        BYTE out[3];
        calendar.FindEntry(c.today, out);
        EXPECT_EQ(out[0], c.flags) << c.today;
        WORD date;
        std::memcpy(&date, out + 1, 2);
        // FindEntry writes the flags byte and then the 2-byte date. A day with no entry gives the
        // default flags and date 0.
        EXPECT_EQ(date, c.flags == 8 ? 0 : c.today);
    }
}

TEST(SolarCalendar, RefusedFilesKeepWhatWasHeld)
{
    CSolarCalendar calendar;
    BYTE out[3];
    calendar.FindEntry(CSolarCalendar::MakeDate(5, 1), out);
    EXPECT_EQ(out[0], 0);  // a new reader holds no defaults
    // A count of 0 is refused, as are fewer entries than the count, a zero date, and two bytes
    // with no defaults byte.
    EXPECT_FALSE(calendar.Parse(Calendar(0, 9, {})));
    EXPECT_FALSE(calendar.Parse(Calendar(2, 9, {{1, 0x0101}})));            // short of its entries
    EXPECT_FALSE(calendar.Parse(Calendar(2, 9, {{1, 0x0101}, {2, 0}})));    // a zero date
    EXPECT_FALSE(calendar.Parse({1, 0}));
    calendar.FindEntry(0x0101, out);
    // The defaults of 9 from the refused files were never taken on; the reader still gives 0.
    EXPECT_EQ(out[0], 0);
}

TEST(SolarCalendar, ReadsAtMost32Entries)
{
    std::vector<tagSolarEntry> entries;
    for (int i = 0; i < 40; ++i) entries.push_back({BYTE(i + 1), WORD(0x0101 + i)});
    CSolarCalendar calendar;
    // A count above 32 is accepted, but only the first 32 entries are held.
    ASSERT_TRUE(calendar.Parse(Calendar(40, 0x55, entries)));
    BYTE out[3];
    calendar.FindEntry(WORD(0x0101 + 31), out);
    // Entry index 31 has flags 32, the last one held.
    EXPECT_EQ(out[0], 32);
    calendar.FindEntry(WORD(0x0101 + 35), out);  // past the 32 held
    EXPECT_EQ(out[0], 0x55);
}

}  // namespace

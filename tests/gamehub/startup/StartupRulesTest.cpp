// The start-up's portable rules: the "-n" test, the free-space rule, the
// install path's comparison, the updater's command line, the check's
// addresses and "loc", the splash's fade and the log lines.
#include "SplashFade.h"
#include "StartupRules.h"
#include "SynchroLog.h"
#include "SynchroSource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each case feeds a whole command line to HasSkipSynchroFlag; the expected values show the test is
// case-sensitive, so "-N" does not skip, and an empty line does not skip either.
TEST(StartupRules, DashNAnywhereSkipsTheCheck)
{
    struct Case {
        const char* commandLine;
        bool skip;
    } cases[] = {
        {"\"C:\\trgame\\gamehub.exe\" -n", true},
        {"\"C:\\trgame\\gamehub.exe\"", false},
        {"\"C:\\my-new\\gamehub.exe\"", true},  // inside a path too, as the plain substring test finds it
        {"gamehub.exe -N", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasSkipSynchroFlag(c.commandLine), c.skip) << c.commandLine;
}

TEST(StartupRules, UpdatesNeedMoreThanOneHundredMebibytes)
{
    // The limit is strict: exactly 104857600 bytes (100 × 1048576) is refused and one byte more
    // passes, while the first argument says whether the free space could be read at all.
    EXPECT_FALSE(HasRoomForUpdate(true, 104857600));
    EXPECT_TRUE(HasRoomForUpdate(true, 104857601));
    EXPECT_FALSE(HasRoomForUpdate(true, 0));
    EXPECT_TRUE(HasRoomForUpdate(false, 0));  // unreadable passes
}

TEST(StartupRules, InstallPathIsWrittenWhenItDiffers)
{
    // With the second flag false a write is reported whatever the strings hold; with it true the
    // stored path is compared with the install path ignoring ASCII case, so "c:\\TRGAME" matches
    // but a trailing backslash or another drive does not.
    EXPECT_TRUE(InstallPathNeedsWrite(true, false, "", "C:\\trgame"));
    EXPECT_TRUE(InstallPathNeedsWrite(false, false, "", "C:\\trgame"));
    EXPECT_FALSE(InstallPathNeedsWrite(false, true, "c:\\TRGAME", "C:\\trgame"));
    EXPECT_TRUE(InstallPathNeedsWrite(false, true, "C:\\trgame\\", "C:\\trgame"));
    EXPECT_TRUE(InstallPathNeedsWrite(false, true, "D:\\trgame", "C:\\trgame"));
    // A trail byte keeps its case: 游 (D3 CE) and "觼" (D3 EE) are two characters.
    EXPECT_TRUE(InstallPathNeedsWrite(false, true, "C:\\\xD3\xCE", "C:\\\xD3\xEE"));
}

TEST(StartupRules, TheUpdaterIsStartedByItsFullPathQuoted)
{
    EXPECT_EQ(UpdaterPath("C:\\Program Files\\trgame"), "C:\\Program Files\\trgame\\update.exe");
    EXPECT_EQ(UpdaterCommandLine("C:\\Program Files\\trgame"), "\"C:\\Program Files\\trgame\\update.exe\" \\update.dat");
}

// Builds a 144-byte file image: two fixed leading bytes, the port low byte first, the UDP address,
// then two DWORD addresses and two 64-byte host fields; strncpy copies at most 63 bytes, so the
// zero fill keeps each host terminated.
std::vector<BYTE> NexusBytes(WORD port, DWORD udp, DWORD first, DWORD second, const char* host1, const char* host2)
{
    // 8 header bytes plus a 136-byte record, which is two 4-byte addresses and two 64-byte host
    // fields.
    std::vector<BYTE> bytes(8 + 136, 0);
    bytes[0] = 0x11, bytes[1] = 0x22;
    bytes[2] = BYTE(port), bytes[3] = BYTE(port >> 8);
    std::memcpy(&bytes[4], &udp, 4);
    std::memcpy(&bytes[8], &first, 4);
    std::memcpy(&bytes[12], &second, 4);
    std::strncpy(reinterpret_cast<char*>(&bytes[16]), host1, 63);
    std::strncpy(reinterpret_cast<char*>(&bytes[80]), host2, 63);
    return bytes;
}

TEST(SynchroSource, ReadsTheEndpointAndTheServerRecord)
{
    CSynchroSource source;
    ASSERT_TRUE(CSynchroSource::Parse(NexusBytes(13246, 0x0100007F, 0x0201A8C0, 0, "a.example", "b.example:8080"), source));
    EXPECT_EQ(source.m_Endpoint.wPort, 13246);
    EXPECT_EQ(source.m_Endpoint.dwAddress, 0x0100007Fu);
    EXPECT_EQ(source.m_Address.dwFirstAddress, 0x0201A8C0u);
    EXPECT_STREQ(source.m_Address.szSecondHost, "b.example:8080");

    std::vector<BYTE> shortFile = NexusBytes(1, 2, 3, 4, "a", "b");
    // Dropping the last byte leaves 143 bytes, one short of the record, which Parse must reject
    // just as it rejects an empty buffer.
    shortFile.pop_back();
    EXPECT_FALSE(CSynchroSource::Parse(shortFile, source));
    EXPECT_FALSE(CSynchroSource::Parse({}, source));
}

TEST(SynchroSource, AddressesAreTriedHostsFirstThenIPv4)
{
    CSynchroSource source;
    ASSERT_TRUE(CSynchroSource::Parse(NexusBytes(1, 2, 0x0201A8C0, 0x0A00000A, "a.example", "b.example:81"), source));
    EXPECT_EQ(source.VersionListUrls(3141205),
              (std::vector<std::string>{"http://a.example/verify.xml?loc=3141205",
                                        "http://b.example:81/verify.xml?loc=3141205",
                                        "http://192.168.1.2/verify.xml?loc=3141205",
                                        "http://10.0.0.10/verify.xml?loc=3141205"}));
    EXPECT_TRUE(source.HasHostNames());

    // Unset addresses are left out; a host that is not a plain host counts as unset.
    ASSERT_TRUE(CSynchroSource::Parse(NexusBytes(1, 2, 0, 0x0100007F, "evil@x.example/", ""), source));
    // The first address is 0, the first host is refused for its "@" and "/", and the second host
    // is empty, so only 0x0100007F remains, printed as 127.0.0.1.
    EXPECT_EQ(source.VersionListUrls(1), (std::vector<std::string>{"http://127.0.0.1/verify.xml?loc=1"}));
    EXPECT_FALSE(source.HasHostNames());
}

TEST(SynchroSource, DefaultsComeFromTheStringTable)
{
    CSynchroSource source = CSynchroSource::Defaults("update.taloria.example", "192.0.2.7", "192.0.2.8", 13246);
    EXPECT_EQ(source.m_Address.dwFirstAddress, 0x070200C0u);
    EXPECT_EQ(source.m_Address.dwSecondAddress, 0x070200C0u);
    EXPECT_STREQ(source.m_Address.szSecondHost, "update.taloria.example");
    EXPECT_EQ(source.m_Endpoint.dwAddress, 0x080200C0u);
    EXPECT_EQ(source.m_Endpoint.wPort, 13246);
    // ParseDotted returns 0 unless there are exactly four decimal parts of 0 to 255 with nothing
    // after them, the same value an unset address has.
    for (const char* bad : {"", "1.2.3", "1.2.3.256", "1.2.3.4x", "a.b.c.d"}) EXPECT_EQ(CSynchroSource::ParseDotted(bad), 0u) << bad;
}

TEST(SynchroSource, LocIsMonthDayHourMinute)
{
    // Month, day, hour and minute each take two decimal digits, so 12, 31, 23, 59 give 12312359; a
    // month below 10 has no leading zero, so 1, 2, 3, 4 give 1020304.
    EXPECT_EQ(CSynchroSource::LocNumber(12, 31, 23, 59), 12312359);
    EXPECT_EQ(CSynchroSource::LocNumber(1, 2, 3, 4), 1020304);
}

TEST(SplashFade, RisesBy15AndEndsOnceTheFadeIsDone)
{
    CSplashFade fade;
    // Before any step the delay is the 17 steps still due at 75 ms each plus 150 ms, i.e. 1425 ms.
    EXPECT_EQ(fade.EndDelayMs(), 17u * 75 + 150);
    int steps = 0;
    while (!fade.Step()) ++steps;
    // Step returns true only on the call that finishes the fade, the 17th, as 17 × 15 = 255; after
    // that it returns false again.
    EXPECT_EQ(steps, 16);  // 17 steps reach 255
    EXPECT_EQ(fade.Alpha(), 255);
    EXPECT_EQ(fade.EndDelayMs(), 0u);
    EXPECT_FALSE(fade.Step());

    CSplashFade half;
    // Eight steps give 8 × 15 = 120 and leave 9 steps, so the delay is 9 × 75 + 150 = 825 ms.
    for (int i = 0; i < 8; ++i) half.Step();
    EXPECT_EQ(half.Alpha(), 120);
    EXPECT_EQ(half.EndDelayMs(), 9u * 75 + 150);
}

TEST(SynchroLog, LinesCarryStampTagAndNumber)
{
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from zero, which the expected stamp reflects.
    local.tm_year = 112, local.tm_mon = 2, local.tm_mday = 4, local.tm_hour = 5, local.tm_min = 6, local.tm_sec = 7;
    long code = 404;
    // A non-null code is appended after "##", a null one is left out, and every line ends in CRLF;
    // CR and LF inside the text become spaces.
    EXPECT_EQ(FormatSynLogLine(local, "requested URL not found http://x/", &code),
              "2012-03-04 05:06:07 [SYN] requested URL not found http://x/##404\r\n");
    EXPECT_EQ(FormatSynLogLine(local, "http://x/verify.xml", nullptr), "2012-03-04 05:06:07 [SYN] http://x/verify.xml\r\n");
    // A text from outside cannot start a line of its own.
    EXPECT_EQ(FormatSynLogLine(local, "a\r\n2012 [SYN] forged", nullptr), "2012-03-04 05:06:07 [SYN] a  2012 [SYN] forged\r\n");
}

}  // namespace

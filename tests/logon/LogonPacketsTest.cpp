/*
 * Checks, byte by byte, how the logon request is built and how an error reply is read. It also
 * checks how alert text is split into lines and how a log line is formatted. Each test feeds fixed
 * input and compares it with exact expected bytes or strings.
 */
#include "LogonPackets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The request is 90 bytes: a zero byte, four fixed bytes, a 32-byte account field at 5, a 33-byte
// password field at 37, four more bytes at 70 and the 16-byte serial at 74 (74 + 16 = 90).
TEST(LogonRequest, LayoutOfThe90Bytes)
{
    tagClientSerial serial;
    for (int i = 0; i < 16; ++i) serial.cbSerial[i] = BYTE(0xA0 + i);
    BYTE buffer[4096];
    // Filling the buffer with 0xEE means any zero seen at a field's end was written by the
    // builder, not left over.
    std::memset(buffer, 0xEE, sizeof(buffer));
    // The password here is 37 characters, longer than its field, so the test shows the builder
    // cuts it to 32 characters.
    WORD size = BuildLogonRequest(buffer, "玩家one", "0123456789abcdef0123456789abcdefEXTRA", serial);
    ASSERT_EQ(size, 90);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(std::vector<BYTE>(buffer + 1, buffer + 5), (std::vector<BYTE>{0x08, 0x00, 0x07, 0x00}));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer + 5), "玩家one");
    EXPECT_EQ(buffer[5 + 31], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 37)), "0123456789abcdef0123456789abcdef");  // cut to 32
    EXPECT_EQ(std::vector<BYTE>(buffer + 70, buffer + 74), (std::vector<BYTE>{16, 0, 200, 0}));
    EXPECT_EQ(std::memcmp(buffer + 74, serial.cbSerial, 16), 0);
}

TEST(LogonRequest, LongAccountIsCutTo31Bytes)
{
    tagClientSerial serial{};
    BYTE buffer[4096];
    std::string account(40, 'a');
    BuildLogonRequest(buffer, account.c_str(), "", serial);
    // A 40-character account keeps 31 bytes, leaving the last of its 32 bytes for the terminating
    // NUL.
    EXPECT_EQ(std::strlen(reinterpret_cast<char*>(buffer + 5)), 31u);
}

TEST(LogonError, ReadWithSizeChecks)
{
    struct Case {
        const char* name;
        std::string payload;
        bool read;
        DWORD code;
        std::string text;
    };
    // Each payload is a 4-byte code, a 4-byte gap and then text. A payload of 4 to 8 bytes still
    // gives the code with empty text. A payload under 4 bytes gives no value.
    const Case cases[] = {
        {"code and text", std::string("\x04\0\0\0xxxx帐号已冻结\0junk", 22), true, 4, "帐号已冻结"},
        {"code only", std::string("\x02\0\0\0", 4), true, 2, ""},
        {"code and part of the gap", std::string("\x01\0\0\0ab", 6), true, 1, ""},
        {"text without NUL stops at the end", std::string("\x07\0\0\0....abc", 11), true, 7, "abc"},
        {"too short for the code", std::string("\x02\0\0", 3), false, 0, ""},
        {"empty", std::string(), false, 0, ""},
    };
    for (const Case& c : cases) {
        // a copy of exactly the payload's size, so that reading past it is caught
        std::vector<char> bytes(c.payload.begin(), c.payload.end());
        // For an empty payload a null pointer is passed with size 0, so the reader must not touch
        // the data when the size is zero.
        auto error = ReadLogonError(bytes.empty() ? nullptr : bytes.data(), WORD(bytes.size()));
        ASSERT_EQ(error.has_value(), c.read) << c.name;
        if (!error) continue;
        EXPECT_EQ(error->code, c.code) << c.name;
        EXPECT_EQ(error->text, c.text) << c.name;
    }
}

}  // namespace

#include "LogonRecords.h"

namespace {

TEST(AlertText, CutAtBackslashNPairsIntoAtMostSixLines)
{
    struct Case { const char* text; std::vector<std::string> lines; };
    // Only the two-character sequence backslash-n splits a line; a real newline stays inside the
    // line. Eight pieces keep the first six. Empty text still gives one empty line.
    const Case cases[] = {
        {"登录超时，\\n请检查您的网络", {"登录超时，", "请检查您的网络"}},
        {"one line", {"one line"}},
        {"a\\nb\\nc", {"a", "b", "c"}},
        {"1\\n2\\n3\\n4\\n5\\n6\\n7\\n8", {"1", "2", "3", "4", "5", "6"}},
        {"", {""}},
        {"real\nnewline", {"real\nnewline"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitAlertText(c.text), c.lines) << c.text;
    // A 600-character line is cut to 127 characters.
    EXPECT_EQ(SplitAlertText(std::string(600, 'x').c_str())[0].size(), 127u);
}

TEST(LogonLog, LineFormats)
{
    std::tm when{};
    // In std::tm the month counts from zero and the year from 1900, so tm_mon 11 shows as month 12
    // in the expected text.
    when.tm_year = 126; when.tm_mon = 11; when.tm_mday = 12; when.tm_hour = 9; when.tm_min = 5; when.tm_sec = 7;
    EXPECT_EQ(FormatLogonLogLine(&when, "电信127.0.0.1", "连接被拒绝", 10061),
              "2026-12-12 09:05:07 [LGN] 电信127.0.0.1@error@连接被拒绝@10061\r\n");
    // A code of 0 drops the trailing "@code" part.
    EXPECT_EQ(FormatLogonLogLine(&when, "OnClientAlter", "error", 0),
              "2026-12-12 09:05:07 [LGN] OnClientAlter@error@error\r\n");
    // Without a time, the timestamp and the "[LGN]" mark are both left out.
    EXPECT_EQ(FormatLogonLogLine(nullptr, "s", "connect!!!", 0), "s@error@connect!!!\r\n");
}

}  // namespace

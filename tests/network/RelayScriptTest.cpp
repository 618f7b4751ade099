// The relay script is downloaded code: what it may reach, how long it may run,
// and what counts as naming a relay.
#include "RelayScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class RelayScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = ::testing::TempDir() + "socket_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".lua";
    }
    void TearDown() override { std::remove(path_.c_str()); }

    void Write(const std::string& text)
    {
        FILE* file = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    bool Run(const std::string& text)
    {
        Write(text);
        return script_.EnumAgent(path_.c_str(), port_, host_);
    }

    std::string path_;
    CRelayScript script_;
    WORD port_ = 0;
    char host_[CRelayScript::kHostSizeMax] = {};
};

TEST_F(RelayScript, NamesTheRelayAndReadsAnEditedScriptAtEveryCall)
{
    ASSERT_TRUE(Run("function enumAgent() return 7000, '127.0.0.1' end"));
    EXPECT_EQ(port_, 7000);
    EXPECT_STREQ(host_, "127.0.0.1");
    ASSERT_TRUE(Run("local hosts = {'relay.example', 'b'}\n"
                    "function enumAgent() return math.floor(80.0) + 1, table.concat(hosts, '', 1, 1) end"));
    EXPECT_EQ(port_, 81);
    EXPECT_STREQ(host_, "relay.example");
}

TEST_F(RelayScript, UsesTheClockAndSkipsAFirstHashLine)
{
    ASSERT_TRUE(Run("#!/usr/bin/env lua\n"
                    "local now, spent, year = os.time(), os.clock(), os.date('!%Y', 0)\n"
                    "assert(type(now) == 'number' and type(spent) == 'number' and year == '1970')\n"
                    "assert(os.date('*t', now).year >= 2024)\n"
                    "function enumAgent() return 7000 + now % 2 - now % 2, 'h' end"));
    EXPECT_EQ(port_, 7000);
    // Only the first line is a script file's "#" line.
    EXPECT_FALSE(Run("function enumAgent() return 1, 'h' end\n#x\n"));
    // A binary chunk behind the "#" line is still refused.
    EXPECT_FALSE(Run("#x\n\x1bLua\x51\x00\x01\x04\x04\x04\x08\x00"));
}

// The port is the first result as the interpreter's integer conversion gives
// it, cut to 16 bits; a resulting 0 is no port.
TEST_F(RelayScript, ThePortIsTheLow16BitsOfTheFirstResultAsAnInteger)
{
    struct Case {
        const char* port;
        WORD expected;  // 0: no relay
    } cases[] = {
        {"7000", 7000},     {"65537", 1},       {"-1", 65535},  {"131072 + 80", 80},
        {"'7001'", 7001},   {"' 0x1F41 '", 8001}, {"7000.25", 7000},
        {"0", 0},           {"65536", 0},       {"'7000x'", 0}, {"{}", 0}, {"nil", 0},
    };
    for (const Case& c : cases) {
        port_ = 0;
        const bool named = Run(std::string("function enumAgent() return ") + c.port + ", 'h' end");
        EXPECT_EQ(named, c.expected != 0) << c.port;
        if (named) {
            EXPECT_EQ(port_, c.expected) << c.port;
        }
    }
}

TEST_F(RelayScript, AnythingButAPortAndAHostIsNoRelay)
{
    const char* scripts[] = {
        "function enumAgent() return 7000 end",
        "function enumAgent() return 7000, 127 end",
        "function enumAgent() return 7000, '' end",
        "function enumAgent() return 7000, 'a\\0b' end",
        "function enumAgent() return 7000, string.rep('h', 300) end",
        "function enumAgent() error('no relay') end",
        "enumAgent = 5",
        "x = 1",
        "this is not lua",
        "error('at load')",
        // A global lookup that runs the script's own code and fails.
        "setmetatable(_G, {__index = function() error('trap') end})",
        // Precompiled chunks are not verified by the interpreter.
        "\x1bLua\x51\x00\x01\x04\x04\x04\x08\x00",
    };
    for (const char* text : scripts) EXPECT_FALSE(Run(text)) << text;
    std::remove(path_.c_str());
    EXPECT_FALSE(script_.EnumAgent(path_.c_str(), port_, host_));
    EXPECT_FALSE(script_.EnumAgent(nullptr, port_, host_));
}

TEST_F(RelayScript, RunsWithoutFilesCommandsOrChunkLoading)
{
    // Each of these must be missing; the libraries the script may use are
    // there, and of os only the clock.
    ASSERT_TRUE(Run(
        "local banned = {io, debug, package, require, module, dofile, loadfile, load, loadstring}\n"
        "for i = 1, 9 do if banned[i] ~= nil then return end end\n"
        "local kept = {}\n"
        "for name in pairs(os) do kept[#kept + 1] = name end\n"
        "table.sort(kept)\n"
        "assert(table.concat(kept, ' ') == 'clock date time', table.concat(kept, ' '))\n"
        "assert(string.format and table.insert and math.max and pcall)\n"
        "function enumAgent() return 1, 'ok' end"));
    EXPECT_FALSE(Run("function enumAgent() io.open('x', 'w') return 1, 'h' end"));
    EXPECT_FALSE(Run("function enumAgent() os.execute('touch pwned') return 1, 'h' end"));
    EXPECT_FALSE(Run("function enumAgent() os.remove('x') return 1, 'h' end"));
    // A conversion that the C runtime does not know may end the process there.
    EXPECT_FALSE(Run("function enumAgent() return 1, os.date('%Q') end"));
    EXPECT_TRUE(Run("function enumAgent() return 1, os.date('%Y-%m-%d %H:%M:%S %%') end"));
    EXPECT_FALSE(Run("dofile('/etc/passwd') function enumAgent() return 1, 'h' end"));
}

TEST_F(RelayScript, EndlessOrGreedyScriptsAreStopped)
{
    EXPECT_FALSE(Run("while true do end"));
    EXPECT_FALSE(Run("function enumAgent() while true do end end"));
    EXPECT_FALSE(Run("local s = string.rep('x', 64 * 1024 * 1024) function enumAgent() return 1, 'h' end"));
    EXPECT_FALSE(Run("local t = {} for i = 1, 1e9 do t[i] = i end"));
    // The budget is per run: the state stays usable.
    EXPECT_TRUE(Run("function enumAgent() return 2, 'again' end"));
}

TEST_F(RelayScript, RepeatedRunsLeaveTheStackAsTheyFoundIt)
{
    ASSERT_TRUE(Run("function enumAgent() return 3, 'h' end return 1, 2, 3"));
    const int height = script_.GetStackHeight();
    for (int i = 0; i < 5; ++i) {
        Run("function enumAgent() return 3, 'h', 'extra' end return 4, 5");
        Run("error('x')");
        EXPECT_EQ(script_.GetStackHeight(), height);
    }
}

}  // namespace

namespace {

TEST(InstalledRelayScript, NamesALoopbackRelay)
{
    CRelayScript script;
    WORD port = 0;
    char host[CRelayScript::kHostSizeMax];
    ASSERT_TRUE(script.EnumAgent(HUB_SOURCE_DIR "/script/socket.lua", port, host));
    EXPECT_EQ(port, 2016);
    EXPECT_STREQ(host, "127.0.0.1");
}

}  // namespace

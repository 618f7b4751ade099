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

TEST_F(RelayScript, AnythingButAPortAndAHostIsNoRelay)
{
    const char* scripts[] = {
        "function enumAgent() return '7000', 'h' end",
        "function enumAgent() return 0, 'h' end",
        "function enumAgent() return 65536, 'h' end",
        "function enumAgent() return 1.5, 'h' end",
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
    // Each of these must be missing; the libraries the script may use are there.
    ASSERT_TRUE(Run(
        "local banned = {io, os, debug, package, require, module, dofile, loadfile, load, loadstring}\n"
        "for i = 1, 10 do if banned[i] ~= nil then return end end\n"
        "assert(string.format and table.insert and math.max and pcall)\n"
        "function enumAgent() return 1, 'ok' end"));
    EXPECT_FALSE(Run("function enumAgent() io.open('x', 'w') return 1, 'h' end"));
    EXPECT_FALSE(Run("function enumAgent() os.execute('touch pwned') return 1, 'h' end"));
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

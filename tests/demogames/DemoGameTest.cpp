// The stand-in game under Wine against a room's end of the channel: what it
// logs and sends for each of its scenarios.
#include "RoomEnd.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class DemoGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        log = std::string(temp) + "demo-game-" + name + ".log";
        DeleteFileA(log.c_str());
        room = std::make_unique<CRoomEnd>("DemoRoomToken_" + name + "_" + std::to_string(GetCurrentProcessId()));
    }
    void TearDown() override
    {
        room.reset();
        DeleteFileA(log.c_str());
    }

    bool Start(const char* scenario) { return room->Start(std::string(DEMO_GAMES) + "\\DemoCards.exe", log, scenario); }
    std::vector<std::string> Log() const
    {
        std::ifstream file(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : Log())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The lines of messages received.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Log())
            if (line.rfind("recv", 0) == 0) lines.push_back(line);
        return lines;
    }
    bool WaitReady() { return room->PumpUntil([&] { return room->game != nullptr; }, 20000); }

    std::string log;
    std::unique_ptr<CRoomEnd> room;
};

TEST_F(DemoGame, ItAnnouncesItselfTakesTheRoomsDataAndSendsWhatItsButtonsAsk)
{
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(room->WindowInBlock(), room->game);
    for (std::size_t i = 0; i < room->sendResults.size(); ++i) EXPECT_TRUE(room->sendResults[i]) << i;
    ASSERT_TRUE(room->PumpUntil([&] { return Logged("send 0/1 size=0 answer=1"); }, 5000));
    // Records are 92 bytes and their items (4 + size each): the name with its
    // NUL, and for the local user the 33-byte token.
    const std::vector<std::string> expected = {
        "recv 2/1 size=90 user=7 table=2 chair=1 kind=10 server=3 type=0 chairs=4",
        "recv 3/1 size=142 user=7 table=2 chair=1 status=2 relation=- token=1 name=演示玩家",
        "recv 3/1 size=103 user=8 table=2 chair=0 status=2 relation=- token=0 name=同桌甲",
        "recv 3/1 size=103 user=9 table=2 chair=2 status=3 relation=- token=0 name=同桌乙",
        "recv 3/1 size=103 user=10 table=2 chair=65535 status=4 relation=- token=0 name=旁观者",
        "recv 4/1 size=0 all sent",
        "recv 1/2 size=10 packet=100/4 payload=6",
        "recv 1/2 size=10 packet=100/5 payload=6",
        "recv 1/2 size=4074 packet=102/553 signs=110",
    };
    EXPECT_EQ(Received(), expected);
    EXPECT_TRUE(Logged("start token=DemoRoomToken_") && Logged(" type=1 attribute=2 scenario=none"));

    // Its buttons: a game packet, a seat, a friend, re-enrolment.
    for (int button = 100; button <= 103; ++button) SendMessageA(room->game, WM_COMMAND, button, 0);
    ASSERT_TRUE(room->PumpUntil([&] { return room->received.size() >= 5; }, 5000));
    ASSERT_EQ(room->received.size(), 5u);
    EXPECT_EQ(room->received[1].data, std::string("\x64\x00\x01\x00" "demo", 8));
    EXPECT_EQ(room->received[2].main * 10 + room->received[2].sub, 43);
    EXPECT_EQ(room->received[2].data, std::string("\x03\x00\x00\x00", 4));  // the next table, chair 0
    EXPECT_EQ(room->received[3].data, std::string("\x01\x08\x00\x00\x00", 5));  // friend of user 8
    EXPECT_EQ(room->received[4].main * 10 + room->received[4].sub, 13);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(room->received[i].sender, room->game);

    // A game packet and a status while it runs; then the room closes it: no 0/3.
    const BYTE packet[] = {101, 0, 9, 0, 1};
    EXPECT_TRUE(room->Send(1, 2, packet, sizeof(packet)));
    const tagGameUserStatus status{9, 0, 5};
    EXPECT_TRUE(room->Send(3, 2, &status, sizeof(status)));
    room->Send(4, 2);
    ASSERT_TRUE(room->Ended(5000));
    EXPECT_EQ(room->Count(0, 3), 0u);
    const std::vector<std::string> lines = Log();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "recv 1/2 size=5 packet=101/9 payload=1");
    EXPECT_EQ(lines[lines.size() - 3], "recv 3/2 size=7 user=9 status=5");
    EXPECT_EQ(lines[lines.size() - 2], "recv 4/2 size=0 close");
    EXPECT_EQ(lines.back(), "exit");
}

// A ready message that does not come from the game's own top-level window
// is refused: the room sends nothing.
TEST_F(DemoGame, AReadyFromAnotherWindowIsRefused)
{
    for (const char* scenario : {"child-ready", "foreign-ready"}) {
        SetUp();
        ASSERT_TRUE(Start(scenario));
        ASSERT_TRUE(room->PumpUntil([&] { return Logged("send 0/1"); }, 20000)) << scenario;
        EXPECT_TRUE(Logged("send 0/1 size=0 answer=0")) << scenario;
        EXPECT_EQ(room->game, nullptr) << scenario;
        EXPECT_TRUE(Received().empty()) << scenario;
        EXPECT_NE(room->WindowInBlock(), nullptr) << scenario;
        ASSERT_EQ(room->received.size(), 1u) << scenario;
        EXPECT_NE(room->received[0].sender, room->WindowInBlock()) << scenario;
        TearDown();
    }
}

TEST_F(DemoGame, WithoutReadyTheWindowIsWrittenButNothingIsSent)
{
    ASSERT_TRUE(Start("no-ready"));
    ASSERT_TRUE(room->PumpUntil([&] { return Logged("ready not sent"); }, 20000));
    EXPECT_NE(room->WindowInBlock(), nullptr);
    EXPECT_TRUE(room->received.empty());
}

// How it ends: the user's close says 0/3 (not in exit-silent); 4/2 ends it
// (not in ignore-close); in close-inside the 0/3 comes inside the 4/2.
TEST_F(DemoGame, ItsEndsFollowTheScenario)
{
    struct tagCase {
        const char* scenario;
        bool userCloses;
        bool ends;
        std::size_t closing;  // 0/3 the room received
    } const cases[] = {
        {"", true, true, 1}, {"exit-silent", true, true, 0}, {"ignore-close", false, false, 0},
        {"close-inside", false, true, 1}, {"", false, true, 0},
    };
    for (const tagCase& c : cases) {
        SetUp();
        ASSERT_TRUE(Start(c.scenario));
        ASSERT_TRUE(WaitReady()) << c.scenario;
        if (c.userCloses)
            PostMessageA(room->game, WM_CLOSE, 0, 0);
        else
            room->Send(4, 2);
        EXPECT_EQ(room->Ended(c.ends ? 5000 : 1500), c.ends) << c.scenario;
        EXPECT_EQ(room->Count(0, 3), c.closing) << c.scenario;
        if (!c.ends) {
            EXPECT_TRUE(Logged("close ignored")) << c.scenario;
        }
        TearDown();
    }
}

TEST_F(DemoGame, AHungGameCostsTheRoomsSendItsTimeOut)
{
    ASSERT_TRUE(Start("hung"));
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(room->PumpUntil([&] { return Logged("hung"); }, 5000));
    const BYTE packet[] = {100, 0, 6, 0};
    EXPECT_FALSE(room->Send(1, 2, packet, sizeof(packet)));
    ASSERT_TRUE(room->PumpUntil([&] { return Logged("awake"); }, 15000));
}

// Malformed messages from the game: the channel refuses those whose sizes
// disagree; the rest reach the room, which judges them.
TEST_F(DemoGame, MalformedMessagesAreRefusedByTheChannel)
{
    ASSERT_TRUE(Start("malformed"));
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(room->PumpUntil([&] { return Logged("send 65535/65535"); }, 10000));
    for (const char* refused : {"send short-head answer=0", "send size-disagrees answer=0", "send oversized answer=0"})
        EXPECT_TRUE(Logged(refused)) << refused;
    ASSERT_EQ(room->received.size(), 5u);
    EXPECT_EQ(room->received[1].data.size(), 1u);  // 1/1 below its head, for the room to refuse
    EXPECT_EQ(room->received[2].data.size(), 2u);
    EXPECT_EQ(room->received[3].main, 9);
    EXPECT_EQ(room->received[4].main, 0xFFFF);
}

}  // namespace

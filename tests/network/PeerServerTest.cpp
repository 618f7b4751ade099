// The platform peer, natively under the sanitizers: the server side of the
// cipher against the client's, the relay request, the control commands and a
// conversation plugged in by a later server.
#include "PeerTestClient.h"
#include "ControlTable.h"
#include "PeerControl.h"
#include "PeerServer.h"
#include "RelayRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using CTestClient = CPeerTestClient;

Bytes Pattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = BYTE(i * 7 + 3);
    return bytes;
}

// What a server's own listener answers: every packet with its sub command
// raised by 1000, so that a reply shows which conversation sent it.
class CSideConversation : public IConversation {
public:
    void OnPacket(IPeerLink& link, tagCommand command, const Bytes& payload) override
    {
        link.SendPacket(command.wMainCmdID, WORD(command.wSubCmdID + 1000), payload);
    }
};

class PlatformPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer_.AddListener("side:1", [] { return std::make_unique<CSideConversation>(); });
        peer_.Start();
        ASSERT_TRUE(control_.Connect(peer_.ControlPort()));
    }

    // The sub command of the next packet the client receives; -1 for none.
    static int NextSub(CTestClient& client)
    {
        WORD main = 0, sub = 0;
        Bytes payload;
        return client.Receive(main, sub, payload) ? sub : -1;
    }

    CPeerServer peer_{tagPeerOptions{}};
    CPeerControl control_;
};

TEST_F(PlatformPeer, TakesTheClientsKeyAndEchoesEveryPacket)
{
    CTestClient client(peer_.TcpPort());
    ASSERT_TRUE(client.connected);
    ASSERT_EQ(control_.Command("wait connections 1 5000"), "ok");
    EXPECT_EQ(control_.Command("send 1 1 -"), "error no key yet");  // the peer never speaks first

    WORD main = 0, sub = 0;
    Bytes payload;
    for (size_t size : {0, 1, 4088}) {
        ASSERT_TRUE(client.Send(3, WORD(size), Pattern(size)));
        ASSERT_TRUE(client.Receive(main, sub, payload));
        EXPECT_EQ(main, 3);
        EXPECT_EQ(sub, size);
        EXPECT_EQ(payload, Pattern(size));
    }
    EXPECT_EQ(control_.Command("packet 0"), "ok 3 0 12 -");
    EXPECT_EQ(control_.Command("packet 1"), "ok 3 1 9 03");

    ASSERT_EQ(control_.Command("conversation silent"), "ok");
    ASSERT_EQ(control_.Command("batch 2 9 9 fill:2"), "ok");
    ASSERT_EQ(control_.Command("send 8 8 hex:ABCD split"), "ok");
    for (Bytes expected : {Bytes{0, 3, 10}, Bytes{1, 3, 10}, Bytes{0xAB, 0xCD}}) {
        ASSERT_TRUE(client.Receive(main, sub, payload));
        EXPECT_EQ(payload, expected);
    }
    ASSERT_EQ(control_.Command("close"), "ok");
    EXPECT_FALSE(client.Receive(main, sub, payload));
    EXPECT_EQ(control_.Command("count faults"), "ok 0");
}

TEST_F(PlatformPeer, RecordsTheRelayRequestThenServes)
{
    CTestClient client(peer_.RelayPort());
    ASSERT_TRUE(client.connected);
    tagRelayRequest request{12, RELAY_REQUEST_CODE, htonl(0x7F000001), 2015};
    ASSERT_TRUE(client.SendRaw(&request, sizeof(request)));
    ASSERT_TRUE(client.Send(1, 2, {}));
    WORD main = 0, sub = 0;
    Bytes payload;
    ASSERT_TRUE(client.Receive(main, sub, payload));
    EXPECT_EQ(main, 1);
    EXPECT_EQ(control_.Command("relay 0"), "ok 0C00780300007F000001DF07");
}

TEST_F(PlatformPeer, FaultsEndTheConnectionAndConversationsPlugIn)
{
    // What a later server adds: a conversation of its own, chosen by name.
    class CCountingConversation : public IConversation {
    public:
        void OnPacket(IPeerLink& link, tagCommand command, const Bytes&) override
        {
            link.SendPacket(command.wMainCmdID, WORD(++m_nSeen), {});
        }

    private:
        int m_nSeen = 0;
    };
    peer_.Conversations().Add("counting", [] { return std::make_unique<CCountingConversation>(); });
    ASSERT_EQ(control_.Command("conversation counting"), "ok");
    EXPECT_EQ(control_.Command("conversation nobody"), "error unknown conversation");

    CTestClient client(peer_.TcpPort());
    WORD main = 0, sub = 0;
    Bytes payload;
    for (WORD expected = 1; expected <= 2; ++expected) {
        ASSERT_TRUE(client.Send(5, 0, {}));
        ASSERT_TRUE(client.Receive(main, sub, payload));
        EXPECT_EQ(sub, expected);
    }
    const BYTE badMark[] = {8, 0, 0, 0x44, 1, 0, 1, 0};
    ASSERT_TRUE(client.SendRaw(badMark, sizeof(badMark)));
    ASSERT_EQ(control_.Command("wait faults 1 5000"), "ok");
    EXPECT_EQ(control_.Command("fault 0"), "ok 1 bad header");
    EXPECT_FALSE(client.Receive(main, sub, payload));
}

// A server's listener has a port and a conversation of its own; the rows
// that act on a connection reach the one an "at" line chooses, by number or
// by place, else the newest.
TEST_F(PlatformPeer, RowsReachTheChosenConnection)
{
    CTestClient login(peer_.TcpPort());
    CTestClient side(peer_.ListenerPort("side:1"));
    ASSERT_TRUE(login.connected && side.connected);
    ASSERT_TRUE(login.Send(1, 1, {}) && side.Send(1, 1, {}));
    EXPECT_EQ(NextSub(login), 1);     // echoed
    EXPECT_EQ(NextSub(side), 1001);   // its own conversation
    EXPECT_EQ(control_.Command("connection 0"), "ok 1 tcp direct");
    EXPECT_EQ(control_.Command("connection 1"), "ok 2 side:1 direct");

    ASSERT_EQ(control_.Command("send 7 1 -"), "ok");  // the newest
    EXPECT_EQ(NextSub(side), 1);
    ASSERT_EQ(control_.Command("at 1 send 7 2 - split"), "ok");
    EXPECT_EQ(NextSub(login), 2);
    ASSERT_EQ(control_.Command("at side:1 batch 2 7 3 -"), "ok");
    EXPECT_EQ(NextSub(side), 3);
    EXPECT_EQ(NextSub(side), 3);
    ASSERT_EQ(control_.Command("at tcp conversation silent"), "ok");
    ASSERT_TRUE(login.Send(1, 4, {}) && side.Send(1, 4, {}));
    EXPECT_EQ(NextSub(side), 1004);
    ASSERT_EQ(control_.Command("at tcp send 7 5 -"), "ok");
    EXPECT_EQ(NextSub(login), 5);  // nothing came before it from the silent one

    EXPECT_EQ(control_.Command("at 3 send 7 6 -"), "error no connection");
    EXPECT_EQ(control_.Command("at relay close"), "error no connection");
    EXPECT_EQ(control_.Command("at nowhere close"),
              "error usage: at CONNECTION LINE: CONNECTION must be a number, newest or a place");
    EXPECT_EQ(control_.Command("at 1"), "error usage: at CONNECTION LINE");
    EXPECT_EQ(control_.Command("at 1 send 7"), "error usage: send MAIN SUB PAYLOAD [MODE]");
    ASSERT_EQ(control_.Command("at 1 close"), "ok");
    EXPECT_EQ(NextSub(login), -1);
    ASSERT_EQ(control_.Command("at newest send 7 7 -"), "ok");
    EXPECT_EQ(NextSub(side), 7);
}

// A relayed connection whose request names a server's listener talks as a
// direct one to it would, and takes its place.
TEST_F(PlatformPeer, TheRelayLeadsToAServersListener)
{
    CTestClient client(peer_.RelayPort());
    ASSERT_TRUE(client.connected);
    tagRelayRequest request{12, RELAY_REQUEST_CODE, htonl(0x7F000001), peer_.ListenerPort("side:1")};
    ASSERT_TRUE(client.SendRaw(&request, sizeof(request)));
    ASSERT_TRUE(client.Send(1, 2, {}));
    EXPECT_EQ(NextSub(client), 1002);
    EXPECT_EQ(control_.Command("connection 0"), "ok 1 side:1 relay");
    ASSERT_EQ(control_.Command("at side:1 send 7 1 -"), "ok");
    EXPECT_EQ(NextSub(client), 1);
}

// A refusing listener resets connections as a port where nothing listens,
// and takes them again on the same port.
TEST_F(PlatformPeer, AListenerRefusesAndListensAgain)
{
    const unsigned short port = peer_.ListenerPort("side:1");
    for (const char* line : {"refuse side:1 on", "refuse side:1 on"}) {
        ASSERT_EQ(control_.Command(line), "ok");
        CTestClient refused(port);
        EXPECT_FALSE(refused.connected);
    }
    ASSERT_EQ(control_.Command("refuse side:1 off"), "ok");
    CTestClient client(port);
    ASSERT_TRUE(client.connected);
    ASSERT_TRUE(client.Send(1, 3, {}));
    EXPECT_EQ(NextSub(client), 1003);

    ASSERT_EQ(control_.Command("refuse tcp on"), "ok");
    EXPECT_FALSE(CTestClient(peer_.TcpPort()).connected);
    ASSERT_EQ(control_.Command("reset"), "ok");  // listens everywhere again
    EXPECT_TRUE(CTestClient(peer_.TcpPort()).connected);
    EXPECT_EQ(control_.Command("refuse nowhere on"), "error unknown place");
    EXPECT_EQ(control_.Command("refuse tcp maybe"), "error usage: refuse PLACE on|off");
    EXPECT_NE(control_.Command("ports").find(" side:1=" + std::to_string(port)), std::string::npos);
}

// Every line is checked against its command's arguments before it acts; with
// no client connected, a good line that needs one says so.
TEST_F(PlatformPeer, ControlLinesAreCheckedBeforeTheyAct)
{
    const std::string send = "error usage: send MAIN SUB PAYLOAD [MODE]";
    const std::string payload = send + ": PAYLOAD must be -, fill:N (N up to 65535) or hex:HEX";
    const std::string wait = "error usage: wait WHAT N MS";
    const struct {
        const char* line;
        std::string reply;
    } cases[] = {
        // Good lines.
        {"", "ok"},
        {"# a note", "ok"},
        {"reset", "ok"},
        {"conversation silent", "ok"},
        {"count datagrams", "ok 0"},
        {"wait packets 0 0", "ok"},
        {"wait packets 1 0", "timeout"},
        {"send 1 2 -", "error no connection"},
        {"send 65535 0 fill:65535 corrupt", "error no connection"},
        {"send 0 0 hex:00fF split", "error no connection"},
        {"batch 2 1 1 hex:", "error no connection"},
        {"raw 0800", "error no connection"},
        {"close", "error no connection"},
        {"stall", "error no connection"},
        {"resume", "error no connection"},
        {"udpsend 1 1 -", "error no sender"},
        {"udpsend-other 1 1 fill:3", "error no sender"},
        {"udpraw 00", "error no sender"},
        {"packet 0", "error no such record"},
        {"fault 2147483647", "error no such record"},
        // Bad lines: the wrong count of arguments, then each kind of bad value.
        {"nonsense", "error unknown command"},
        {"send 1 2", send},
        {"send 1 2 - whole more", send},
        {"close now", "error usage: close"},
        {"packet", "error usage: packet I"},
        {"conversation", "error usage: conversation NAME"},
        {"udpsend-other 1 1", "error usage: udpsend-other MAIN SUB PAYLOAD"},
        {"wait packets x", wait},
        {"send 65536 2 -", send + ": MAIN must be a number from 0 to 65535"},
        {"send 1 -2 -", send + ": SUB must be a number from 0 to 65535"},
        {"send 1 2x -", send + ": SUB must be a number from 0 to 65535"},
        {"batch 0 1 1 -", "error usage: batch N MAIN SUB PAYLOAD: N must be a number from 1 to 2147483647"},
        {"wait packets -1 0", wait + ": N must be a number from 0 to 2147483647"},
        {"wait packets 1 1e3", wait + ": MS must be a number from 0 to 2147483647"},
        {"relay x", "error usage: relay I: I must be a number from 0 to 2147483647"},
        {"send 1 2 fill:65536", payload},
        {"send 1 2 fill:many", payload},
        {"send 1 2 hex:ABC", payload},
        {"send 1 2 bytes", payload},
        {"raw 0G", "error usage: raw HEX: HEX must be pairs of hexadecimal digits"},
        {"send 1 2 - sideways", send + ": MODE must be one of whole|split|corrupt"},
        {"wait nothing 1 0", wait + ": WHAT must be one of connections|packets|handled|closes|faults|relays|datagrams"},
        {"count", "error usage: count WHAT"},
        {"conversation nobody", "error unknown conversation"},
    };
    for (const auto& c : cases) EXPECT_EQ(control_.Command(c.line), c.reply) << c.line;
    EXPECT_EQ(control_.Command("ports").rfind("ok tcp=" + std::to_string(peer_.TcpPort()) + " relay=", 0), 0u);
}

// What a later server adds: rows of its own, checked like the transport's.
TEST(ControlTable, ServersAddRowsAndMistakesInThemShowAtOnce)
{
    using Argument = tagControlArgument;
    CControlTable table;
    auto echo = [](const ControlValues& values) {
        std::string reply = "ok";
        for (const tagControlValue& value : values) reply += " " + value.text;
        return reply;
    };
    table.Add({"room sit", {Argument::Number("TABLE", 1, 100), Argument::Word("SIDE", {"east", "west"}).Optional("east")},
               echo});
    table.Add({"room leave", {}, echo});
    EXPECT_EQ(table.Execute("room sit 7"), "ok 7 east");
    EXPECT_EQ(table.Execute("room  sit\t100 west"), "ok 100 west");
    EXPECT_EQ(table.Execute("room sit 0"), "error usage: room sit TABLE [SIDE]: TABLE must be a number from 1 to 100");
    EXPECT_EQ(table.Execute("room"), "error usage: room sit|leave");
    EXPECT_EQ(table.Execute("rooms"), "error unknown command");

    EXPECT_THROW(table.Add({"room sit", {}, echo}), std::invalid_argument);
    EXPECT_THROW(table.Add({"room stand", {Argument::Number("N", 1, 2).Optional("3")}, echo}), std::invalid_argument);
}

// Fails the test program when something hangs: the test's own threads could
// not be joined any more, so the program ends with the reason.
class CWatchdog {
public:
    CWatchdog(std::chrono::seconds limit, const char* why)
        : m_Thread([this, limit, why] {
              std::unique_lock lock(m_Mutex);
              if (m_Changed.wait_for(lock, limit, [this] { return m_bDone; })) return;
              std::fprintf(stderr, "watchdog: %s\n", why);
              std::fflush(stderr);
              std::_Exit(1);
          })
    {
    }
    ~CWatchdog()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_bDone = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bDone = false;
    std::thread m_Thread;
};

// Holds the peer's thread in the first packet it answers until the test lets
// it go (or a minute has passed): work that a control command posts then
// waits behind it.
struct tagHold {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false;

    bool WaitEntered()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return entered; });
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
};

class CHoldingConversation : public IConversation {
public:
    explicit CHoldingConversation(tagHold& hold) : m_Hold(hold) {}
    void OnPacket(IPeerLink&, tagCommand, const Bytes&) override
    {
        std::unique_lock lock(m_Hold.mutex);
        m_Hold.entered = true;
        m_Hold.changed.notify_all();
        m_Hold.changed.wait_for(lock, std::chrono::minutes(1), [this] { return m_Hold.released; });
    }

private:
    tagHold& m_Hold;
};

// Stopping the peer ends the control commands under way, without their
// replies, and then the peer: one whose work waits behind the held peer's
// thread and one that waits on the record for as long as a wait may.
TEST(PeerShutdown, EndsTheControlCommandsUnderWayThenThePeer)
{
    CWatchdog watchdog(std::chrono::seconds(60), "the peer's stop hung with control commands under way");
    tagHold hold;
    CPeerServer peer{tagPeerOptions{}};
    peer.Conversations().Add("holding", [&hold] { return std::make_unique<CHoldingConversation>(hold); });
    peer.Start();
    const unsigned short controlPort = peer.ControlPort();
    // Both channels are served before the peer's thread is held: a channel
    // the peer has not yet accepted would wait for the thread itself.
    CPeerControl posting, waiting;
    ASSERT_TRUE(posting.Connect(controlPort));
    ASSERT_TRUE(waiting.Connect(controlPort));
    ASSERT_EQ(posting.Command("conversation holding"), "ok");
    ASSERT_EQ(waiting.Command("count packets"), "ok 0");
    CTestClient client(peer.TcpPort());
    ASSERT_TRUE(client.Send(1, 1, {}));
    ASSERT_TRUE(hold.WaitEntered());

    auto underWay = [](CPeerControl& control, const char* line) {
        return std::async(std::launch::async, [&control, line] { return control.Command(line); });
    };
    std::future<std::string> posted = underWay(posting, "send 1 2 -");
    std::future<std::string> waited = underWay(waiting, "wait packets 2 2147483647");
    std::future<void> stopped = std::async(std::launch::async, [&peer] { peer.Stop(); });

    const auto limit = std::chrono::seconds(10);
    ASSERT_EQ(posted.wait_for(limit), std::future_status::ready);
    ASSERT_EQ(waited.wait_for(limit), std::future_status::ready);
    EXPECT_EQ(posted.get(), "error disconnected");
    EXPECT_EQ(waited.get(), "error disconnected");
    // The peer's own thread ends once the conversation lets it go.
    hold.Release();
    ASSERT_EQ(stopped.wait_for(limit), std::future_status::ready);
    CPeerControl late;
    EXPECT_FALSE(late.Connect(controlPort));
}

}  // namespace

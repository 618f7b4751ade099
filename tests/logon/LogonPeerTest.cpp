// Under Wine, against the platform peer's login server: the logon
// conversation with network.dll's socket, the window's timers fired by the
// test. Runs from a folder of its own, so that no relay script of another
// test is in its program folder.
#include "PeerControl.h"
#include "WaitFor.h"
#include "RecordingSite.h"
#include "SocketLoader.h"
#include "Utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Declared ahead because the adapter holds a reference to the site, and the adapter's methods are
// defined after the site class.
class CPeerSite;

// What the frame is to the socket: its sink, handing the events on.
class CSinkAdapter : public CComponentObject<IClientSocketSink> {
public:
    // The site owns its adapter as the member sink, so the referenced site lives as long as the
    // adapter.
    explicit CSinkAdapter(CPeerSite& site) : m_Site(site) {}
    // This returns true whatever the conversation does with the connect result.
    bool OnSocketConnect(int error, const char* text, IClientSocket*) override;
    // The read result is the conversation's own, so the socket sees its refusal of a packet.
    bool OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket*) override;
    // Closing is not forwarded to the conversation. It is only recorded as "socket closed", which
    // the tests wait for.
    bool OnSocketClose(IClientSocket*, bool) override;

private:
    CPeerSite& m_Site;
};

// Stands in for the window around a CLogonConversation: it hands out the loader's socket, its
// adapter as the socket's sink and this machine's client serial, and it records events.
class CPeerSite : public CRecordingSite {
public:
    IClientSocket* GetSocket(std::string& failure) override { return loader.Get(failure); }
    IUnknownEx* GetSocketSink() override { return &sink; }
    tagClientSerial GetClientSerial() override
    {
        tagClientSerial serial{};
        CUtility::GetClientSerial(&serial);
        return serial;
    }

    // Saw needs an exact match; Count matches by prefix, because rfind(prefix, 0) == 0 holds only
    // when an event starts with prefix.
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    int Count(const std::string& prefix) const
    {
        return int(std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

    // The adapter dereferences conversation without a check, so Use must set it before any socket
    // event arrives.
    CSinkAdapter sink{*this};
    CSocketLoader loader;
    CLogonConversation* conversation = nullptr;
};

bool CSinkAdapter::OnSocketConnect(int error, const char* text, IClientSocket*)
{
    m_Site.conversation->OnSocketConnect(error, text);
    return true;
}
bool CSinkAdapter::OnSocketRead(tagCommand command, void* data, WORD size, IClientSocket*)
{
    return m_Site.conversation->OnSocketRead(command, data, size);
}
bool CSinkAdapter::OnSocketClose(IClientSocket*, bool)
{
    m_Site.Add("socket closed");
    return true;
}

class LogonAgainstThePeer : public ::testing::Test {
protected:
    // Winsock is started once per suite for the test's own control connection to the peer.
    static void SetUpTestSuite()
    {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);  // for the control channel
    }

    void SetUp() override
    {
        // PeerPort gives 0 when the named port is not set, which happens when the test is not run
        // through the peer script.
        ASSERT_NE(PeerPort("HUB_PEER_CONTROL"), 0) << "run through scripts/with-peer.sh";
        ASSERT_TRUE(peer_.Connect(PeerPort("HUB_PEER_CONTROL")));
        ResetPeer();
        // Every test starts with one local line, aimed at the peer's login port.
        site_.SetLines({{"本地", "127.0.0.1"}});
        Use("HUB_PEER_TCP");
    }

    // No connection, nothing seen, the login server answering a logon.
    void ResetPeer()
    {
        ASSERT_EQ(peer_.Command("reset"), "ok");
        ASSERT_EQ(peer_.Command("conversation login"), "ok");
        ASSERT_EQ(peer_.Command("login reset"), "ok");
    }

    void Use(const char* portName)
    {
        // The new conversation replaces any earlier one, and the site's pointer follows it, so
        // socket events reach the current conversation.
        conversation_ = std::make_unique<CLogonConversation>(site_, PeerPort(portName));
        site_.conversation = conversation_.get();
    }

    bool PeerSawRequest()
    {
        // This pumps messages until the peer reports that exactly one logon request has arrived.
        return PumpUntil([&] { return peer_.Command("login count") == "ok 1"; });
    }

    CPeerControl peer_;
    CPeerSite site_;
    std::unique_ptr<CLogonConversation> conversation_;
};

TEST_F(LogonAgainstThePeer, AFullLogon)
{
    site_.input.account = "玩家one";
    site_.input.remember = true;
    // Remembering is on, so the account box should end up holding the digest, as the last check
    // shows.
    conversation_->LogIn();
    ASSERT_TRUE(PumpUntil([&] { return site_.Saw("host packet 1/102 0"); }));

    // the peer checked version, account, lower-case digest and the serial item
    const std::string expected = "ok valid CDE6BCD26F6E65 e10adc3949ba59abbe56e057f20f883e ";
    std::string seen = peer_.Command("login request 0");
    EXPECT_EQ(seen.substr(0, expected.size()), expected);
    // The 16-byte serial appears as 32 characters, two per byte.
    EXPECT_EQ(seen.size(), expected.size() + 32) << "a 16-byte serial: " << seen;

    Events forwarded;
    for (const std::string& event : site_.events)
        if (event.rfind("host packet", 0) == 0) forwarded.push_back(event.substr(0, 17));
    EXPECT_EQ(forwarded, (Events{"host packet 1/100", "host packet 2/102", "host packet 2/103", "host packet 2/104",
                                 "host packet 2/105", "host packet 1/102"}));

    // Finishing the logon raises host event 2, and the peer sees the connection close within its
    // wait.
    EXPECT_TRUE(conversation_->OnLogonFinish("玩家one"));
    EXPECT_TRUE(site_.Saw("host event 2"));
    EXPECT_EQ(peer_.Command("wait closes 1 5000"), "ok");
    // The first remembered item's second field holds the lower-case digest, never the typed
    // password.
    EXPECT_STREQ(site_.accountBox.GetItem(0)->szSecond, "e10adc3949ba59abbe56e057f20f883e");
}

TEST_F(LogonAgainstThePeer, FailureRepliesShowTheirTextOrTheDialogAndEndTheConnection)
{
    struct Case {
        std::string answer;
        std::string shown;
    };
    // Error code 1 opens the wrong-password dialog; the other codes show the server's text as a
    // message.
    const Case cases[] = {
        {"login answer error 4 帐号已冻结", "message 帐号已冻结"},
        {"login answer error 2 系统维护", "message 系统维护"},
        {"login answer error 1 密码错误", "wrong password dialog"},
    };
    for (const Case& c : cases) {
        // The peer is reset for each case, so "count connections" answers 1 in every round.
        ResetPeer();
        ASSERT_EQ(peer_.Command(c.answer), "ok");
        site_.Take();
        conversation_->LogIn();
        ASSERT_TRUE(PumpUntil([&] { return site_.Saw(c.shown); })) << c.answer;
        EXPECT_TRUE(PumpUntil([&] { return site_.Saw("socket closed"); })) << c.answer;
        // After a failure reply and the closed socket, the conversation is no longer logging in.
        EXPECT_FALSE(conversation_->IsLoggingIn());
        EXPECT_EQ(peer_.Command("count connections"), "ok 1");
    }
}

TEST_F(LogonAgainstThePeer, SilenceEndsInTheTimeOutAndBadPacketsEndTheConnection)
{
    ASSERT_EQ(peer_.Command("login answer silent"), "ok");
    conversation_->LogIn();
    ASSERT_TRUE(PeerSawRequest());
    // a header with a bad mark: the socket ends the connection; the logon
    // itself ends only through the time-out
    ASSERT_EQ(peer_.Command("raw 0C00004400000000"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return site_.Saw("socket closed"); }));
    // The socket has closed, yet the logon is still running, since only the time-out ends it.
    EXPECT_TRUE(conversation_->IsLoggingIn());

    site_.Take();
    // The test fires the timer itself instead of waiting for it.
    conversation_->OnTimer(IDT_LOGON_TIMEOUT);
    EXPECT_EQ(site_.events.back(), "alert 亲爱的玩家,线路繁忙请稍后尝试！");
    EXPECT_FALSE(conversation_->IsLoggingIn());

    // silence on a connection that stays up: the time-out closes it
    ResetPeer();
    ASSERT_EQ(peer_.Command("login answer silent"), "ok");
    conversation_->LogIn();
    ASSERT_TRUE(PeerSawRequest());
    // On a connection that is still open, the time-out itself closes it, and the peer confirms one
    // close.
    conversation_->OnTimer(IDT_LOGON_TIMEOUT);
    EXPECT_EQ(peer_.Command("wait closes 1 5000"), "ok");
}

// All three lines are refused by the peer. The conversation logs each failure, switches lines
// after the timer ticks, and raises the built-in alert once every line has failed.
TEST_F(LogonAgainstThePeer, RefusedLinesAreRotatedUntilTheAllFailedAlert)
{
    Use("HUB_PEER_REFUSED");
    site_.SetLines({{"一线", "127.0.0.1"}, {"二线", "127.0.0.2"}, {"三线", "127.0.0.3"}});
    conversation_->LogIn();
    for (int line = 0; line < 2; ++line) {
        // Each refused line adds one "log " event, so line n is done once n + 1 of them are
        // present.
        ASSERT_TRUE(PumpUntil([&] { return site_.Count("log ") == line + 1; })) << line;
        for (int tick = 0; tick < 7; ++tick) conversation_->OnTimer(IDT_SWITCH_LINE);
        ASSERT_TRUE(site_.Saw("post reconnect"));
        // The posted reconnect is removed so the next round's check sees only a new one. Reconnect
        // is then called, as the window would on that message.
        site_.events.erase(std::remove(site_.events.begin(), site_.events.end(), "post reconnect"), site_.events.end());
        conversation_->Reconnect();
    }
    ASSERT_TRUE(PumpUntil([&] { return site_.Saw("alert built-in"); }));
    EXPECT_EQ(site_.Count("log "), 3);
    // 10061 is the Winsock code for a refused connection, written after the line's name and
    // address.
    EXPECT_TRUE(site_.Saw("log 三线127.0.0.3@目标服务器繁忙或者没有启动！@10061"));
    EXPECT_FALSE(conversation_->IsLoggingIn());
}

}  // namespace

// The logon conversation against a recording window site and a scripted
// socket: what the window is asked to do, in order, for each path.
#include "LogonFiles.h"
#include "RecordingSite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives a CLogonConversation against a recording site, which notes each request made to the
// window as a text event and keeps what its scripted socket sent. Each test calls the
// conversation's handlers in the order the window would: LogIn, OnSocketConnect, OnSocketRead,
// OnTimer, Reconnect, OnLogonFinish and Cancel. It then compares the events drained by Take with
// the expected list. The site's input fields supply the boxes' contents, and the conversation is
// built with port 2015, which every "connect" event carries.
class LogonConversation : public ::testing::Test {
protected:
    // Drains whatever was recorded before the test, so a test's first Take holds only the events
    // its own calls caused.
    void SetUp() override { site_.Take(); }

    // The logon request's password field as it went out.
    std::string SentPassword() const
    {
        // The size check comes first; the field at offset 37 is then read as a C string, so it
        // relies on a terminator inside the sent bytes.
        EXPECT_EQ(site_.socket.sent.size(), kLogonRequestSize);
        return reinterpret_cast<const char*>(site_.socket.sent.data() + 37);
    }

    CRecordingSite site_;
    // Members are initialized in declaration order, so site_ must stay above conversation_, which
    // is given the site when it is built.
    CLogonConversation conversation_{site_, 2015};
};

TEST_F(LogonConversation, InputChecksStopBeforeConnecting)
{
    struct Case {
        const char* name;
        bool terms;
        const char* account;
        const char* password;
        const char* tip;
    };
    const Case cases[] = {
        {"terms not ticked, nothing typed", false, "", "", "tip 4"},
        {"no account", true, "", "123456", "tip 1"},
        {"no password", true, "alice", "", "tip 2"},
    };
    // One conversation serves every case; since no check gets as far as connecting, IsLoggingIn
    // stays false and the next LogIn is not ignored.
    for (const Case& c : cases) {
        site_.input.terms = c.terms, site_.input.account = c.account, site_.input.password = c.password;
        conversation_.LogIn();
        EXPECT_EQ(site_.Take(), Events{c.tip}) << c.name;
        EXPECT_FALSE(conversation_.IsLoggingIn());
    }
}

TEST_F(LogonConversation, AFullLogonSendsTheDigestForwardsPacketsAndEnds)
{
    site_.input.remember = true;
    conversation_.LogIn();
    // LogIn closes any earlier socket before connecting to the first line, then starts a 500 ms
    // timer 1000, which drives the dots, and switches the window into its logging state.
    EXPECT_EQ(site_.Take(), (Events{"close", "connect 10.0.0.1:2015", "timer+1000 500", "state on", "cancel enabled"}));
    EXPECT_EQ(conversation_.GetStatusAccount(), "alice");
    EXPECT_EQ(conversation_.GetStatusText(), "正在登陆");

    conversation_.OnSocketConnect(0, "操作执行成功");
    // Result code 0 counts as a connection; it starts a 30000 ms timer 1002 and sends the request
    // at once.
    EXPECT_EQ(site_.Take(), (Events{"timer+1002 30000", "send 1/1"}));
    // The request carries a 32-character hex digest of the typed password, never the text itself.
    EXPECT_EQ(SentPassword(), "e14fcd72fc01736928c70c08a0328de5");
    EXPECT_STREQ(reinterpret_cast<const char*>(site_.socket.sent.data() + 5), "alice");

    BYTE payload[42] = {};
    // Reads with main code 1 or 2 reach the host with their length, even with a null buffer and
    // zero length, while main code 3 gives no event; every call returns true, so the connection
    // stays open.
    EXPECT_TRUE(conversation_.OnSocketRead({1, 100}, payload, sizeof(payload)));
    EXPECT_TRUE(conversation_.OnSocketRead({3, 100}, payload, 4));  // swallowed
    EXPECT_TRUE(conversation_.OnSocketRead({2, 104}, payload, 0));
    EXPECT_TRUE(conversation_.OnSocketRead({1, 102}, nullptr, 0));
    EXPECT_EQ(site_.Take(), (Events{"host packet 1/100 42", "host packet 2/104 0", "host packet 1/102 0"}));

    // An empty name is refused and records no event, so the next Take holds only the second call's
    // events.
    EXPECT_FALSE(conversation_.OnLogonFinish(""));
    // "ALICE" is accepted, but the saved item's text is the typed "alice"; the finish stops all
    // four timers, then hides, closes and tells the host.
    EXPECT_TRUE(conversation_.OnLogonFinish("ALICE"));
    EXPECT_EQ(site_.Take(), (Events{"timer-1001", "timer-1000", "timer-1002", "timer-1003", "hide", "close", "host event 2"}));
    ASSERT_EQ(site_.accountBox.GetCount(), 1);
    const ListItem* item = site_.accountBox.GetItem(0);
    EXPECT_STREQ(item->szText, "alice");
    EXPECT_STREQ(item->szSecond, "e14fcd72fc01736928c70c08a0328de5");  // a digest, never the typed text
    EXPECT_EQ(item->wFlags, ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER | ACCOUNT_FLAG_DIGEST);
}

TEST_F(LogonConversation, AnAccountNotRememberedKeepsNoPasswordAndARememberedDigestIsSentAsItIs)
{
    conversation_.LogIn();
    conversation_.OnSocketConnect(0, "");
    conversation_.OnLogonFinish("alice");
    // Without remember ticked, the saved item keeps an empty second text and only the terms flag.
    EXPECT_STREQ(site_.accountBox.GetItem(0)->szSecond, "");
    EXPECT_EQ(site_.accountBox.GetItem(0)->wFlags, ACCOUNT_FLAG_TERMS);

    const std::string digest = "0123456789abcdef0123456789abcdef";
    site_.input.password.clear();
    // A remembered digest with an empty password box is sent unchanged instead of being hashed.
    site_.input.rememberedDigest = true, site_.input.digest = digest, site_.input.remember = true;
    conversation_.LogIn();
    conversation_.OnSocketConnect(0, "");
    EXPECT_EQ(SentPassword(), digest);
    conversation_.OnLogonFinish("alice");
    EXPECT_EQ(site_.accountBox.GetItem(0)->szSecond, digest);  // not hashed twice
}

TEST_F(LogonConversation, ALongPasswordIsCutTo32BytesBeforeItsDigest)
{
    // Forty bytes go in; only the first 32 are hashed, so the sent field equals the digest of 32
    // 'p's.
    site_.input.password = std::string(40, 'p');
    conversation_.LogIn();
    conversation_.OnSocketConnect(0, "");
    EXPECT_EQ(SentPassword(), MakePasswordDigest(std::string(32, 'p').c_str()));
}

TEST_F(LogonConversation, RefusedLinesAreEachTriedOnceThenTheBuiltInAlert)
{
    conversation_.LogIn();
    site_.Take();
    for (int line = 0; line < 2; ++line) {
        // Each refusal logs the line's name and address with the message and code, selects the
        // next line, closes, and swaps the dots timer 1000 for the switch timer 1001.
        conversation_.OnSocketConnect(10061, "目标服务器繁忙或者没有启动！");
        std::string address = "10.0.0." + std::to_string(line + 1);
        const char* names[] = {"一线", "二线"};
        EXPECT_EQ(site_.Take(), (Events{"log " + std::string(names[line]) + address + "@目标服务器繁忙或者没有启动！@10061",
                                        "select " + std::to_string(line + 1), "close", "timer-1000", "timer+1001 500"}));
        // Six ticks only add dots, giving 0 to 5 of them, and record no event; the seventh
        // restores timer 1000 and posts a reconnect.
        for (int tick = 0; tick < 6; ++tick) {
            conversation_.OnTimer(IDT_SWITCH_LINE);
            EXPECT_EQ(conversation_.GetStatusText(), "切换线路" + std::string(size_t(tick), '.'));
        }
        EXPECT_TRUE(site_.Take().empty());
        conversation_.OnTimer(IDT_SWITCH_LINE);
        EXPECT_EQ(site_.Take(), (Events{"timer-1001", "timer+1000 500", "post reconnect"}));
        conversation_.Reconnect();
        EXPECT_EQ(site_.Take(), (Events{"close", "connect 10.0.0." + std::to_string(line + 2) + ":2015"}));
    }
    // The third refusal finds every line tried, so it stops the timers, leaves the logging state
    // and shows the built-in alert instead of switching.
    conversation_.OnSocketConnect(10061, "目标服务器繁忙或者没有启动！");
    EXPECT_EQ(site_.Take(), (Events{"log 三线10.0.0.3@目标服务器繁忙或者没有启动！@10061", "timer-1002", "timer-1000",
                                    "timer-1001", "state off", "alert built-in"}));
    EXPECT_FALSE(conversation_.IsLoggingIn());
}

TEST_F(LogonConversation, RotationStartsAtTheLineChosenForThisLogon)
{
    site_.SelectLine(2);
    conversation_.LogIn();
    EXPECT_EQ(conversation_.GetLineCursor(), 2);
    conversation_.OnSocketConnect(10061, "x");
    EXPECT_EQ(conversation_.GetLineCursor(), 0);  // wraps to the first line
    conversation_.Cancel();
    site_.SelectLine(1);  // the user picks another line before the next logon
    conversation_.LogIn();
    EXPECT_EQ(conversation_.GetLineCursor(), 1);
    site_.Take();
    conversation_.OnSocketConnect(10061, "x");
    conversation_.Reconnect();
    conversation_.OnSocketConnect(10061, "x");
    conversation_.Reconnect();
    EXPECT_EQ(site_.events[site_.events.size() - 1], "connect 10.0.0.1:2015");
    conversation_.OnSocketConnect(10061, "x");
    EXPECT_FALSE(conversation_.IsLoggingIn());  // back at line 1: every line tried once
}

TEST_F(LogonConversation, AnUnresolvedLineCountsAsThatLinesFailure)
{
    site_.SetLines({{"坏线", "unresolved"}, {"好线", "10.0.0.9"}});
    conversation_.LogIn();
    // Here the site posts an unresolved notice during the connect, so it is recorded before the
    // timer and state events.
    EXPECT_EQ(site_.Take(), (Events{"close", "connect unresolved:2015", "post unresolved", "timer+1000 500", "state on",
                                    "cancel enabled"}));
    // The notice is handled like a refusal, with code 11001 and a fixed message, and selects the
    // next line.
    conversation_.OnUnresolved();
    EXPECT_EQ(site_.Take(), (Events{"log 坏线unresolved@网络中断或者网络链接失败！@11001", "select 1", "close",
                                    "timer-1000", "timer+1001 500"}));
    conversation_.Cancel();
    site_.Take();
    // After Cancel no logon runs, so a late notice records nothing.
    conversation_.OnUnresolved();  // a stale one after a cancel changes nothing
    EXPECT_TRUE(site_.Take().empty());
}

TEST_F(LogonConversation, ConnectLineFailuresAlertLogAndLeaveTheInputState)
{
    struct Case {
        const char* name;
        std::string lineName;
        std::string address;
        std::string loaderFailure;
        std::string text;
        bool connects;
    };
    const Case cases[] = {
        {"no line chosen", "", "10.0.0.1", "", "请选择登陆线路", false},
        {"no such line", "旧线", "10.0.0.1", "", "抱歉,未找到可用登录地址#旧线", false},
        {"loader failed", "一线", "10.0.0.1", "network.dll 加载失败，错误代码：126 ！", "network.dll 加载失败，错误代码：126 ！", false},
        {"connect raised", "一线", "raise", "", "SOCKET.连接异常,代码:0x2747", true},
    };
    for (const Case& c : cases) {
        site_.SetLines({{"一线", c.address}});
        site_.input.lineName = c.lineName;
        site_.loaderFailure = c.loaderFailure;
        conversation_.LogIn();
        Events expected;
        // Only the "raise" address gets as far as the connect, which throws, so close and connect
        // come before the alert; the other failures show the alert and log without touching the
        // socket.
        if (c.connects) expected = {"close", "connect raise:2015"};
        expected.push_back("alert " + c.text);
        expected.push_back("log " + c.text + "@connect!!!@0");
        EXPECT_EQ(site_.Take(), expected) << c.name;
        EXPECT_FALSE(conversation_.IsLoggingIn()) << c.name;
    }
}

TEST_F(LogonConversation, FailureRepliesEndTheLogonAndTheConnection)
{
    struct Case {
        std::string payload;
        const char* shown;
    };
    const Case cases[] = {
        {std::string("\x04\0\0\0....帐号已冻结", 18), "message 帐号已冻结"},
        {std::string("\x02\0\0\0....维护中\0", 15), "message 维护中"},
        {std::string("\x01\0\0\0....wrong", 13), "wrong password dialog"},
        {std::string("\x04\0", 2), "wrong password dialog"},  // too short for its code
    };
    for (const Case& c : cases) {
        conversation_.LogIn();
        conversation_.OnSocketConnect(0, "");
        site_.Take();
        std::vector<char> bytes(c.payload.begin(), c.payload.end());
        // Returning false ends the connection; the password box is then reset to its placeholder.
        EXPECT_FALSE(conversation_.OnSocketRead({1, 101}, bytes.data(), WORD(bytes.size())));
        EXPECT_EQ(site_.Take(), (Events{"timer-1003", "timer-1002", "timer-1000", "timer-1001", "state off", c.shown,
                                        "password placeholder"}));
        EXPECT_FALSE(conversation_.IsLoggingIn());
    }
}

TEST_F(LogonConversation, TheTimeOutClosesTheSocketBeforeItsAlertAndCancelStopsEveryTimer)
{
    conversation_.LogIn();
    conversation_.OnSocketConnect(0, "");
    site_.Take();
    conversation_.OnTimer(IDT_LOGON_TIMEOUT);
    Events events = site_.Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "alert 亲爱的玩家,线路繁忙请稍后尝试！");
    // The socket is closed just before the alert, so the alert never opens while the connection is
    // still up.
    EXPECT_EQ(events[events.size() - 2], "close");
    EXPECT_FALSE(conversation_.IsLoggingIn());

    conversation_.LogIn();
    site_.Take();
    conversation_.Cancel();
    // Cancel stops the timers before leaving the logging state and closes the socket last.
    EXPECT_EQ(site_.Take(), (Events{"timer-1002", "timer-1003", "timer-1000", "timer-1001", "state off",
                                    "cancel disabled", "close"}));
}

TEST_F(LogonConversation, LogInAndWebResultsAreIgnoredWhileALogonRuns)
{
    conversation_.LogIn();
    site_.Take();
    conversation_.LogIn();
    tagWebLogonResult result{1, "qq", "credential"};
    // While a logon runs, a second LogIn and a web result both record nothing and leave the kind
    // ordinary.
    conversation_.OnWebResult(result);
    EXPECT_TRUE(site_.Take().empty());
    EXPECT_EQ(conversation_.GetLogonKind(), LOGON_KIND_ORDINARY);
}

TEST_F(LogonConversation, AJointLogonSendsItsCredentialAndIsRememberedWithTheTerms)
{
    site_.input.remember = true;
    tagWebLogonResult result{1, "qq_user", ""};
    std::memset(result.szPassword, 'C', sizeof(result.szPassword));  // the page left no terminator
    conversation_.OnWebResult(result);
    // A web result fills the boxes, clears remember and starts a 500 ms timer 1003, and its tick
    // starts the logon.
    EXPECT_EQ(site_.Take(), (Events{"fill", "timer+1003 500"}));
    EXPECT_FALSE(site_.input.remember);
    conversation_.OnTimer(IDT_AUTO_LOGON);
    conversation_.OnSocketConnect(0, "");
    // A joint credential is sent as it came, not hashed, and only its first 32 bytes go out, since
    // it has no terminator.
    EXPECT_EQ(SentPassword(), std::string(32, 'C'));  // unchanged, cut to 32
    conversation_.OnLogonFinish("qq_user");
    ASSERT_EQ(site_.accountBox.GetCount(), 1);
    // It is saved with only the terms flag and no second text, even though remember was ticked
    // before the result.
    EXPECT_EQ(site_.accountBox.GetItem(0)->wFlags, ACCOUNT_FLAG_TERMS);
    EXPECT_STREQ(site_.accountBox.GetItem(0)->szSecond, "");
}

TEST_F(LogonConversation, ASignUpResultLogsOnHalfASecondLaterWithTheDigest)
{
    tagWebLogonResult result{LOGON_KIND_ORDINARY, "new_user", "pass123"};
    conversation_.OnWebResult(result);
    EXPECT_EQ(site_.Take(), (Events{"fill", "timer+1003 500"}));
    conversation_.OnTimer(IDT_AUTO_LOGON);
    EXPECT_TRUE(conversation_.IsLoggingIn());
    conversation_.OnSocketConnect(0, "");
    // An ordinary-kind result is hashed like typed text.
    EXPECT_EQ(SentPassword(), MakePasswordDigest("pass123"));
}

TEST_F(LogonConversation, TheKindReturnsToOrdinarySoATypedPasswordIsNeverSentPlain)
{
    tagWebLogonResult result{1, "qq_user", "credential"};
    // the user edits the password box before the automatic logon
    conversation_.OnWebResult(result);
    // An edit of the boxes turns the kind back to ordinary, so the typed password is hashed.
    conversation_.OnInputEdited();
    site_.input.password = "typed";
    conversation_.OnTimer(IDT_AUTO_LOGON);
    conversation_.OnSocketConnect(0, "");
    EXPECT_EQ(SentPassword(), MakePasswordDigest("typed"));
    conversation_.Cancel();

    // an attempt that stops at a check before connecting
    conversation_.OnWebResult(result);
    site_.input.terms = false;
    // A check that fails before connecting also leaves the kind ordinary.
    conversation_.OnTimer(IDT_AUTO_LOGON);
    EXPECT_EQ(conversation_.GetLogonKind(), LOGON_KIND_ORDINARY);
}

TEST_F(LogonConversation, ChoosingARememberedAccountFillsTheBoxesFromItsFlags)
{
    const std::string digest = "0123456789abcdef0123456789abcdef";
    CComboItems& box = site_.accountBox;
    box.AddItem("guest", "", ACCOUNT_FLAG_TERMS);
    // Although added second, this item is found at index 0, so that is where the box keeps it.
    box.AddItem("Alice", digest.c_str(), ACCOUNT_FLAG_REMEMBER | ACCOUNT_FLAG_DIGEST);  // first
    struct Case {
        int selection;
        std::string text;
        std::string event;
        bool remember, terms;
    };
    const Case cases[] = {
        {0, "alice", "password remembered " + digest, true, false},
        {1, "guest", "password empty", false, true},
        {-1, "nobody", "password placeholder", false, true},
        {0, "someone else", "log OnClientAlter@error@0", false, true},  // boxes left as they were
    };
    for (const Case& c : cases) {
        conversation_.OnAccountSelect(c.selection, c.text);
        EXPECT_EQ(site_.Take(), Events{c.event}) << c.text;
        EXPECT_EQ(site_.input.remember, c.remember) << c.text;
        EXPECT_EQ(site_.input.terms, c.terms) << c.text;
    }
}

TEST_F(LogonConversation, TheDotsMoveWhileALogonRuns)
{
    conversation_.LogIn();
    std::vector<std::string> texts;
    for (int tick = 0; tick < 7; ++tick) {
        conversation_.OnTimer(IDT_LOGON_DOTS);
        texts.push_back(conversation_.GetStatusText());
    }
    // The first tick shows no dots, the sixth shows five, and the seventh wraps back to none.
    EXPECT_EQ(texts, (std::vector<std::string>{"正在登陆", "正在登陆.", "正在登陆..", "正在登陆...", "正在登陆....",
                                               "正在登陆.....", "正在登陆"}));
}

}  // namespace

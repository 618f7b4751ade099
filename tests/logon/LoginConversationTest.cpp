// The platform peer's login server, natively: the checks of the logon
// request, each scripted answer, and the control commands that script it.
#include "DemoList.h"
#include "LoginConversation.h"
#include "LogonPackets.h"
#include "PacketItem.h"
#include "PeerServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One packet the conversation sent: its main command, its sub command and its payload.
struct tagSent {
    WORD main, sub;
    Bytes payload;
};

// Records each packet the conversation sends, in order, and whether it closed the link.
class CFakeLink : public IPeerLink {
public:
    void SendPacket(WORD main, WORD sub, const Bytes& payload) override { sent.push_back({main, sub, payload}); }
    void Close() override { closed = true; }
    std::vector<tagSent> sent;
    bool closed = false;
};

// A digest of 32 lowercase hexadecimal digits, the form the request check accepts as a password.
// An upper-case copy is refused below.
const char* const kDigest = "e10adc3949ba59abbe56e057f20f883e";

Bytes Request(const char* account, const char* password)
{
    tagClientSerial serial;
    // Serial bytes 1 to 16, which the control channel later prints as
    // 0102030405060708090A0B0C0D0E0F10.
    for (int i = 0; i < 16; ++i) serial.cbSerial[i] = BYTE(i + 1);
    BYTE buffer[PACKET_PAYLOAD_MAX];
    // BuildLogonRequest fills buffer and returns the size it used, and only that many bytes are
    // copied into the request.
    WORD size = BuildLogonRequest(buffer, account, password, serial);
    return Bytes(buffer, buffer + size);
}

class LoginServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login server is registered with the peer's conversations and commands before the
        // peer starts. The conversation is then made by its name.
        CLoginServer::Register(peer_.Conversations(), peer_.Commands());
        peer_.Start();
        conversation_ = peer_.Conversations().Create("login");
        ASSERT_NE(conversation_, nullptr);
    }

    std::vector<tagSent> Logon(const Bytes& request)
    {
        // A fresh link for each logon, so the result holds only this request's answers and closed_
        // reflects only this link.
        CFakeLink link;
        conversation_->OnPacket(link, tagCommand{MAIN_LS_LOGON, SUB_LS_LOGON_ACCOUNT}, request);
        closed_ = link.closed;
        return link.sent;
    }

    // The control channel's commands, as the Windows tests send them.
    std::string Control(const std::string& line) { return peer_.Execute(line); }

    // gtest builds a new fixture for each test, so every test starts with no scripted answer and
    // no counted requests.
    CPeerServer peer_{tagPeerOptions{}};
    std::unique_ptr<IConversation> conversation_;
    bool closed_ = false;
};

TEST_F(LoginServer, AValidRequestGetsTheAccountDataTheListAndTheEndOfLogon)
{
    // Scripts a logon answer with user id 4242, which then appears at payload offset 6 of the
    // account data.
    ASSERT_EQ(Control("login answer logon 4242"), "ok");
    std::vector<tagSent> sent = Logon(Request("玩家one", kDigest));
    std::vector<std::pair<WORD, WORD>> commands;
    for (const tagSent& s : sent) commands.push_back({s.main, s.sub});
    // The account data comes first, then the demo list's types, kinds and rooms (sub commands 102
    // to 104), then (2,105), (3,100) and finally (1,102).
    EXPECT_EQ(commands, (std::vector<std::pair<WORD, WORD>>{{1, 100}, {2, 102}, {2, 103}, {2, 104}, {2, 105}, {3, 100}, {1, 102}}));
    // The account data's fixed part is 42 bytes and its items follow it, so this size check guards
    // the reads below.
    ASSERT_GE(sent[0].payload.size(), 42u);
    DWORD userId;
    std::memcpy(&userId, sent[0].payload.data() + 6, 4);
    EXPECT_EQ(userId, 4242u);
    // the account item (type 2) names the account of the request
    EXPECT_EQ(std::vector<BYTE>(sent[0].payload.begin() + 42, sent[0].payload.begin() + 46), (std::vector<BYTE>{8, 0, 2, 0}));
    EXPECT_STREQ(reinterpret_cast<const char*>(sent[0].payload.data() + 46), "玩家one");
    // the demo list's types, kinds and rooms, whole records each
    tagDemoList demo;
    std::string error;
    ASSERT_TRUE(ParseDemoList(kDemoListSource, demo, error)) << error;
    EXPECT_EQ(sent[1].payload, demo.types);
    EXPECT_EQ(sent[2].payload, demo.kinds);
    EXPECT_EQ(sent[3].payload, demo.servers);
    // A room record is 92 bytes, so the rooms run must hold whole records.
    EXPECT_EQ(demo.servers.size() % 92, 0u);

    // Every logon request is counted and kept, and request 0 is the first one.
    EXPECT_EQ(Control("login count"), "ok 1");
    // account in hex (GBK bytes of the literal), the digest, the serial 01..10
    EXPECT_EQ(Control("login request 0"), "ok valid CDE6BCD26F6E65 " + std::string(kDigest) +
                                              " 0102030405060708090A0B0C0D0E0F10");
}

TEST_F(LoginServer, ScriptedAnswers)
{
    // The text is the rest of the line as it stands.
    ASSERT_EQ(Control("login answer error 4 帐号  已冻结 "), "ok");
    std::vector<tagSent> sent = Logon(Request("a", kDigest));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, SUB_LS_LOGON_ERROR);
    // The error's text keeps the double space and the trailing space of the control line.
    auto error = ReadLogonError(sent[0].payload.data(), WORD(sent[0].payload.size()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 4u);
    EXPECT_EQ(error->text, "帐号  已冻结 ");

    ASSERT_EQ(Control("login answer silent"), "ok");
    // silent sends nothing and keeps the link open, while close sends nothing and closes the link.
    EXPECT_TRUE(Logon(Request("a", kDigest)).empty());
    EXPECT_FALSE(closed_);

    ASSERT_EQ(Control("login answer close"), "ok");
    EXPECT_TRUE(Logon(Request("a", kDigest)).empty());
    EXPECT_TRUE(closed_);

    // reset empties the request count, among other things.
    EXPECT_EQ(Control("login reset"), "ok");
    EXPECT_EQ(Control("login count"), "ok 0");
}

TEST_F(LoginServer, ControlLinesAreChecked)
{
    const std::string answer = "error usage: login answer logon|error|silent|close";
    const std::string logon = "error usage: login answer logon [USERID]";
    const std::string error = "error usage: login answer error CODE [TEXT]";
    // Each line goes through Execute. Numbers are range-checked: 4294967295 passes, while
    // 4294967296 or -1 fails with the allowed range appended to the usage text.
    const struct {
        const char* line;
        std::string reply;
    } cases[] = {
        {"login answer logon", "ok"},
        {"login answer logon 4294967295", "ok"},
        {"login answer error 0", "ok"},
        {"login expect credential", "ok"},
        {"login count", "ok 0"},
        {"login request 0", "error no such request"},
        {"login", "error usage: login answer|expect|count|request|reset|data"},
        {"login nonsense", "error usage: login answer|expect|count|request|reset|data"},
        {"login answer", answer},
        {"login answer nonsense", answer},
        {"login answer logon 1 2", logon},
        {"login answer logon -1", logon + ": USERID must be a number from 0 to 4294967295"},
        {"login answer logon 4294967296", logon + ": USERID must be a number from 0 to 4294967295"},
        {"login answer error", error},
        {"login answer error x", error + ": CODE must be a number from 0 to 4294967295"},
        {"login expect", "error usage: login expect digest|credential"},
        {"login expect sideways", "error usage: login expect digest|credential"},
        {"login count 1", "error usage: login count"},
        {"login request", "error usage: login request I"},
        {"login request x", "error usage: login request I: I must be a number from 0 to 2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(Control(c.line), c.reply) << c.line;
}

// The account data's items as the plaza reads them: type and text.
std::vector<std::pair<WORD, std::string>> Items(const Bytes& data)
{
    std::vector<std::pair<WORD, std::string>> items;
    // The items begin after the 42-byte fixed part. The reader walks them as a type-and-size head
    // followed by data.
    CRecvPacketHelper reader(data.data() + 42, WORD(data.size() - 42));
    tagPackItem head;
    // A head of type 0 ends the run, and the loop stops there without adding an item.
    for (const void* item = reader.GetData(head); head.wDataDescribe != 0; item = reader.GetData(head))
        items.emplace_back(head.wDataDescribe, std::string(static_cast<const char*>(item), head.wDataSize));
    return items;
}

template <class T>
T At(const Bytes& data, size_t offset)
{
    // memcpy reads a value at any offset, aligned or not.
    T value;
    std::memcpy(&value, data.data() + offset, sizeof(T));
    return value;
}

TEST_F(LoginServer, TheAccountDataSaysWhatTheTestSets)
{
    using ItemList = std::vector<std::pair<WORD, std::string>>;
    const std::string nul(1, '\0');
    // Unset: the request's account as account, name and name for rooms, a
    // token's source of 32 random hexadecimal digits, new at each logon.
    std::vector<ItemList> unset;
    // Two logons with no data set, so the test can show that the token source changes between
    // them.
    for (int i = 0; i < 2; ++i) {
        std::vector<tagSent> sent = Logon(Request("player1", kDigest));
        ASSERT_FALSE(sent.empty());
        unset.push_back(Items(sent[0].payload));
        // Offset 26 holds the days value, which is 0 while unset.
        EXPECT_EQ(At<DWORD>(sent[0].payload, 26), 0u);
    }
    for (const ItemList& items : unset) {
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(ItemList(items.begin(), items.begin() + 3),
                  (ItemList{{2, "player1" + nul}, {3, "player1" + nul}, {4, "player1" + nul}}));
        EXPECT_EQ(items[3].first, 6);
        // 33 bytes: 32 lowercase hex digits plus the terminating zero, as find_first_not_of
        // returning 32 confirms.
        EXPECT_EQ(items[3].second.size(), 33u);
        EXPECT_EQ(items[3].second.find_first_not_of("0123456789abcdef"), 32u);
    }
    EXPECT_NE(unset[0][3], unset[1][3]);

    for (const char* line : {"login data gender 1", "login data days 30", "login data coins 4294967295",
                             "login data address 61.155.1.2", "login data name 玩家 一号", "login data token secret",
                             "login data text400 四百", "login data text401", "login data account other",
                             "login data roomname 房间里的我"})
        ASSERT_EQ(Control(line), "ok") << line;
    std::vector<tagSent> sent = Logon(Request("player1", kDigest));
    const Bytes& data = sent[0].payload;
    // Offset 2 is the gender byte set to 1 above. With no logon answer scripted, the user id at
    // offset 6 is 10001.
    EXPECT_EQ(data[2], 1);
    EXPECT_EQ(At<DWORD>(data, 6), 10001u);
    // The address occupies offsets 10 to 13 in dotted order: 61, 155, 1, 2.
    EXPECT_EQ((std::vector<BYTE>(data.begin() + 10, data.begin() + 14)), (std::vector<BYTE>{61, 155, 1, 2}));
    EXPECT_EQ(At<DWORD>(data, 26), 30u);
    EXPECT_EQ(At<DWORD>(data, 34), 4294967295u);
    // The items come in type order: account 2, name 3, room name 4, token 6, then 400 and 401.
    // text401 was set with no text, so its item holds only the zero byte.
    EXPECT_EQ(Items(data), (ItemList{{2, "other" + nul}, {3, "玩家 一号" + nul}, {4, "房间里的我" + nul},
                                     {6, "secret" + nul}, {400, "四百" + nul}, {401, nul}}));

    EXPECT_EQ(Control("login reset"), "ok");
    sent = Logon(Request("player1", kDigest));
    const ItemList reset = Items(sent[0].payload);
    ASSERT_EQ(reset.size(), 4u);
    EXPECT_EQ(ItemList(reset.begin(), reset.begin() + 3),
              (ItemList{{2, "player1" + nul}, {3, "player1" + nul}, {4, "player1" + nul}}));
    EXPECT_NE(reset[3].second, "secret" + nul);
    // reset also returns the gender to 0 and the token to a random source.
    EXPECT_EQ(sent[0].payload[2], 0);

    const struct {
        const char* line;
        std::string reply;
    } bad[] = {
        {"login data gender 256", "error usage: login data gender N: N must be a number from 0 to 255"},
        {"login data days -1", "error usage: login data days N: N must be a number from 0 to 4294967295"},
        {"login data address 1.2.3", "error usage: login data address A.B.C.D"},
        {"login data address 1.2.3.4.5", "error usage: login data address A.B.C.D"},
        {"login data address 256.1.1.1", "error usage: login data address A.B.C.D"},
        {"login data address 1.2.3.4x", "error usage: login data address A.B.C.D"},
        {"login data", "error usage: login data gender|days|coins|address|account|name|roomname|token|text400|text401"},
    };
    for (const auto& c : bad) EXPECT_EQ(Control(c.line), c.reply) << c.line;
}

TEST_F(LoginServer, ABadRequestIsRefusedWithCode3AndNamesTheCheck)
{
    Bytes noSerial = Request("a", kDigest);
    // Cut to the fixed request size, so no serial item follows.
    noSerial.resize(sizeof(tagLogonAccount));
    Bytes badVersion = Request("a", kDigest);
    // Changing byte 1 is what the check reports as a bad version.
    badVersion[1] = 9;
    Bytes wrongSerialSize = Request("a", kDigest);
    wrongSerialSize[70] = 15;  // the item then claims 15 bytes and the run ends after it
    Bytes unterminatedAccount = Request("a", kDigest);
    // Fills 32 bytes of the account, from offset 5, with 'x', leaving no zero byte among them.
    std::memset(unterminatedAccount.data() + 5, 'x', 32);
    struct Case {
        const char* name;
        Bytes request;
        std::string verdict;
    };
    const Case cases[] = {
        {"short", Bytes(69, 0), "size"},
        {"version", badVersion, "version"},
        {"empty account", Request("", kDigest), "account"},
        {"unterminated account", unterminatedAccount, "account"},
        {"plain password", Request("a", "123456"), "password"},
        {"upper-case digest", Request("a", "E1DB6F0379E148A24BE84916D1457BD0"), "password"},
        {"no serial item", noSerial, "serial"},
        {"serial of 15 bytes", wrongSerialSize, "serial"},
    };
    for (const Case& c : cases) {
        std::vector<tagSent> sent = Logon(c.request);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        auto error = ReadLogonError(sent[0].payload.data(), WORD(sent[0].payload.size()));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code, 3u) << c.name;
        EXPECT_EQ(error->text, "bad request: " + c.verdict) << c.name;
    }
    // Refused requests are still recorded: request 0 is the short one, and request 1 is the one
    // with the bad version.
    EXPECT_EQ(Control("login request 1").substr(0, 10), "ok version");
}

TEST_F(LoginServer, AJointLogonCredentialPassesOnlyWhenExpected)
{
    // A credential that is not a digest is refused until the expect command allows it. The kept
    // account is then shown in hex, where 7171 is "qq".
    EXPECT_EQ(Logon(Request("qq", "opaque-credential")).at(0).sub, SUB_LS_LOGON_ERROR);
    ASSERT_EQ(Control("login expect credential"), "ok");
    EXPECT_EQ(Logon(Request("qq", "opaque-credential")).at(0).sub, SUB_LS_LOGON_USER_DATA);
    EXPECT_EQ(Control("login request 1"), "ok valid 7171 opaque-credential 0102030405060708090A0B0C0D0E0F10");
}

TEST_F(LoginServer, OtherPacketsGetNoAnswer)
{
    CFakeLink link;
    // Only the logon command gets an answer: other commands are neither answered nor counted.
    conversation_->OnPacket(link, tagCommand{1, 2}, Request("a", kDigest));
    conversation_->OnPacket(link, tagCommand{2, 1}, Bytes());
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(Control("login count"), "ok 0");
}

}  // namespace

// The platform peer's demo list, read from its readable rows and taken by the
// plaza's packet reader as the login server sends it.
#include "DemoList.h"
#include "ListServer.h"
#include "PlazaLogonPackets.h"
#include "ServerListManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct CQuietHost : IPlazaLogonHost {
    bool LoadUserProfile() override { return true; }
    void LookUpPlace(DWORD, char* place, std::size_t size) override { place[0] = '\0'; }
    IServerListSink* GetListSink() override { return nullptr; }
    bool ExpandServerList() override { return true; }
    void OnLogonFinished(const char*) override {}
};

TEST(DemoList, ItsRecordsFillTheListThroughThePlazasReader)
{
    tagDemoList demo;
    std::string error;
    ASSERT_TRUE(ParseDemoList(kDemoListSource, demo, error)) << error;
    tagLogonUserData user{};
    CServerListManager list;
    CQuietHost host;
    CPlazaLogonPackets packets(user, list, host);
    BYTE account[42] = {};
    account[6] = 1;  // user id 1: the account data binds the list first, as at a logon
    ASSERT_TRUE(packets.OnLogonPacket(1, 100, account, sizeof(account)));
    EXPECT_TRUE(packets.OnLogonPacket(2, 102, demo.types.data(), WORD(demo.types.size())));
    EXPECT_TRUE(packets.OnLogonPacket(2, 103, demo.kinds.data(), WORD(demo.kinds.size())));
    EXPECT_TRUE(packets.OnLogonPacket(2, 104, demo.servers.data(), WORD(demo.servers.size())));
    EXPECT_TRUE(packets.OnLogonPacket(2, 105, nullptr, 0));
    EXPECT_EQ(demo.types.size(), 3 * sizeof(tagGameTypeItem));
    EXPECT_EQ(demo.kinds.size(), 5 * sizeof(tagGameKindItem));
    ASSERT_EQ(list.GetServerCount(), 7);

    // One room of each tag; names in GBK, the client a plain module name.
    const CListServer* phone = list.SearchServerItem(101, 3);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->GetItemRecord()->wRoomType, 20);
    EXPECT_STREQ(phone->GetItemRecord()->szServerName, "话费赛场");
    EXPECT_STREQ(phone->GetItemRecord()->szProcessName, "DouDiZhu.exe");
    EXPECT_EQ(phone->GetItemRecord()->dwClientVersion, 0x0D000307u);  // 7.3.0.13, part 1 in byte 0
    ASSERT_NE(list.SearchKindItem(201, 2), nullptr);
    ASSERT_NE(list.SearchServerItem(301, 7), nullptr);
    EXPECT_EQ(list.SearchServerItem(301, 7)->GetItemRecord()->wRoomType, 4);
}

TEST(DemoList, RowsThatAreNotRowsNameTheirLine)
{
    struct Case {
        const char* source;
        const char* line;
    } cases[] = {
        {"type 1 1 \"a\"\nbogus 1\n", "line 2"},
        {"type 70000 1 \"a\"\n", "line 1"},
        {"kind 1 2 3 4 5 \"0123456789012345678901234567890123\" M\n", "line 1"},  // a name over 31 bytes
        {"room 1 2 3 4 5 6 7 1.2.3 A.exe \"r\"\n", "line 1"},
        {"type 1 1 \"a\" extra\n", "line 1"},
    };
    for (const Case& c : cases) {
        tagDemoList demo;
        std::string error;
        EXPECT_FALSE(ParseDemoList(c.source, demo, error)) << c.source;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
    }
}

}  // namespace

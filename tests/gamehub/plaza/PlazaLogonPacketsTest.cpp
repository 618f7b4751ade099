// The plaza's reading of the login server's packets: the account data's
// fixed part and items into the user's record, the end of logon, the list.
#include "ListRecords.h"
#include "MD5Checksum.h"
#include "PlazaLogonPackets.h"
#include "ServerListManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

struct CHostDouble : IPlazaLogonHost {
    std::vector<std::string> calls;
    IServerListSink* sink = nullptr;
    bool LoadUserProfile() override
    {
        calls.push_back("profile");
        return true;
    }
    void LookUpPlace(DWORD address, char* place, std::size_t size) override
    {
        calls.push_back("place " + std::to_string(address));
        // Every looked-up place reads "somewhere", cut to the buffer size by snprintf, so the
        // record's place shows whether the lookup ran.
        std::snprintf(place, size, "somewhere");
    }
    IServerListSink* GetListSink() override
    {
        calls.push_back("sink");
        return sink;
    }
    bool ExpandServerList() override
    {
        calls.push_back("expand");
        return true;
    }
    void OnLogonFinished(const char* account) override { calls.push_back(std::string("finished ") + account); }
};

// The fixed part written byte by byte, as the server sends it.
Bytes FixedPart()
{
    // All multi-byte fields are little-endian. For example, bytes 0x11,0x27 at offset 6 give
    // 0x2711 = 10001, and 0x40,0x42,0x0F at offset 34 give 0x0F4240 = 1000000.
    Bytes bytes(42, 0);
    auto put = [&](std::size_t at, std::initializer_list<int> values) {
        for (int v : values) bytes[at++] = BYTE(v);
    };
    put(0, {0x34, 0x12});                // wUserInfo0
    put(2, {1, 3, 7, 0xEE});             // gender, info3, member order, not used
    put(6, {0x11, 0x27, 0, 0});          // user id 10001
    // Read back as one DWORD, these four bytes become 0x090200C0, the value the place lookup
    // receives.
    put(10, {192, 0, 2, 9});             // client address
    put(14, {1, 0, 0, 0});
    put(18, {5, 0, 0, 0});               // city index
    put(22, {2, 0, 0, 0});
    put(26, {30, 0, 0, 0});              // member days
    put(30, {3, 0, 0, 0});
    put(34, {0x40, 0x42, 0x0F, 0});      // coins 1000000
    put(38, {9, 0, 0, 0});               // cards
    return bytes;
}

// An item's header is its data length and then its type, each two bytes with the low byte first.
// The data follows with no terminator added, so a test that wants a NUL must put one in the
// string.
void AddItem(Bytes& bytes, WORD type, const std::string& data)
{
    bytes.push_back(BYTE(data.size())), bytes.push_back(BYTE(data.size() >> 8));
    bytes.push_back(BYTE(type)), bytes.push_back(BYTE(type >> 8));
    bytes.insert(bytes.end(), data.begin(), data.end());
}

// Each test gets a fresh record, list and host, all bound to one packet reader; the reader writes
// into them directly.
struct PlazaLogonPackets : ::testing::Test {
    tagLogonUserData user{};
    CServerListManager list;
    CHostDouble host;
    CPlazaLogonPackets packets{user, list, host};

    bool Send(WORD main, WORD sub, const Bytes& bytes)
    {
        // The length is narrowed to WORD, so the tests keep packets well under 65536 bytes.
        return packets.OnLogonPacket(main, sub, bytes.data(), WORD(bytes.size()));
    }
};

TEST_F(PlazaLogonPackets, TheFixedPartFillsTheRecord)
{
    // The fixed part alone is enough: it fills every numeric field and then calls profile, place
    // lookup and sink, in that order.
    ASSERT_TRUE(Send(1, 100, FixedPart()));  // exactly 42 bytes: texts stay empty
    EXPECT_EQ(user.wUserInfo0, 0x1234);
    EXPECT_EQ(user.cbGender, 1);
    EXPECT_EQ(user.cbUserInfo3, 3);
    EXPECT_EQ(user.cbMemberOrder, 7);
    EXPECT_EQ(user.dwUserID, 10001u);
    EXPECT_EQ(user.dwClientIP, 0x090200C0u);
    EXPECT_EQ(user.dwUserInfo14, 1u);
    EXPECT_EQ(user.dwCityIndex, 5u);
    EXPECT_EQ(user.dwUserInfo22, 2u);
    EXPECT_EQ(user.dwMemberDays, 30u);
    EXPECT_EQ(user.dwUserInfo30, 3u);
    EXPECT_EQ(user.dwCoins, 1000000u);
    EXPECT_EQ(user.dwCards, 9u);
    EXPECT_STREQ(user.szAccount, "");
    EXPECT_STREQ(user.szToken, "");
    EXPECT_STREQ(user.szPlace, "somewhere");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"profile", "place " + std::to_string(0x090200C0u), "sink"}));
    // Even with a null sink, the account data puts the hall's entry at inside slot 0.
    ASSERT_NE(list.GetInsideItemAt(0), nullptr);  // the hall entry

    Bytes shortPacket = FixedPart();
    // One byte short of the fixed part, the packet is refused.
    shortPacket.pop_back();
    EXPECT_FALSE(Send(1, 100, shortPacket));
}

TEST_F(PlazaLogonPackets, ItemsAreTakenOnlyWhenTheyFitTheirField)
{
    Bytes bytes = FixedPart();
    // Per the expectations below, each field takes an item only if it fits; oversized data is
    // either skipped or cut to the field, and type 6 is hashed with MD5 after being cut to 32
    // characters.
    AddItem(bytes, 2, std::string(33, 'a'));                    // 33 > 32: skipped
    AddItem(bytes, 3, std::string("display") + '\0');
    AddItem(bytes, 4, std::string(33, 'r'));                    // 33 fits: cut at the field's last byte
    AddItem(bytes, 5, "ignored");
    AddItem(bytes, 6, std::string(33, 't'));                    // the token source, cut to 32 characters
    AddItem(bytes, 400, std::string(32, 'x'));
    AddItem(bytes, 401, "y");                                   // without NUL
    AddItem(bytes, 999, "other");
    // Skipping an item does not end the walk: this later account item is still read and is the one
    // the record keeps.
    AddItem(bytes, 2, "late");                                  // after a skipped one: taken
    ASSERT_TRUE(Send(1, 100, bytes));
    EXPECT_STREQ(user.szAccount, "late");
    EXPECT_STREQ(user.szDisplayName, "display");
    EXPECT_EQ(std::string(user.szRoomName), std::string(32, 'r'));
    char expected[33];
    CMD5Encrypt::EncryptData(std::string(32, 't').c_str(), expected);
    EXPECT_STREQ(user.szToken, expected);
    EXPECT_EQ(std::string(user.szUserText400), std::string(31, 'x'));
    EXPECT_STREQ(user.szUserText401, "y");
}

TEST_F(PlazaLogonPackets, AnItemRunningPastThePacketEndsTheWalk)
{
    Bytes bytes = FixedPart();
    AddItem(bytes, 2, "acct");
    Bytes broken = bytes;
    // This header announces 200 bytes but only four follow, so the walk stops here. The packet is
    // still accepted, and the earlier account item is kept.
    broken.push_back(200), broken.push_back(0), broken.push_back(3), broken.push_back(0);  // 200 bytes announced
    broken.insert(broken.end(), {'n', 'a', 'm', 'e'});
    ASSERT_TRUE(Send(1, 100, broken));
    EXPECT_STREQ(user.szAccount, "acct");
    EXPECT_STREQ(user.szDisplayName, "");
}

TEST_F(PlazaLogonPackets, ASecondAccountDataBindsTheListOnce)
{
    ASSERT_TRUE(Send(1, 100, FixedPart()));
    // Repeating the account data must not add a second hall entry.
    ASSERT_TRUE(Send(1, 100, FixedPart()));
    EXPECT_NE(list.GetInsideItemAt(0), nullptr);
    EXPECT_EQ(list.GetInsideItemAt(1), nullptr);
}

TEST_F(PlazaLogonPackets, TheNextLogonAfterASwitchOfAccountBindsTheListAgain)
{
    ASSERT_TRUE(Send(1, 100, FixedPart()));
    // Once the list is cleared, the next account data has to bind the hall entry again.
    list.ClearAllItems(false);  // what a switch of account does
    ASSERT_EQ(list.GetInsideItemAt(0), nullptr);
    ASSERT_TRUE(Send(1, 100, FixedPart()));
    EXPECT_NE(list.GetInsideItemAt(0), nullptr);
    EXPECT_EQ(list.GetInsideItemAt(1), nullptr);
}

TEST_F(PlazaLogonPackets, TheEndOfLogonNeedsTheAccountData)
{
    // The end of logon is refused and makes no host call until account data has arrived. After
    // that it expands the list and then reports the account.
    EXPECT_FALSE(Send(1, 102, {}));
    EXPECT_TRUE(host.calls.empty());
    Bytes bytes = FixedPart();
    AddItem(bytes, 2, "player");
    ASSERT_TRUE(Send(1, 100, bytes));
    host.calls.clear();
    EXPECT_TRUE(Send(1, 102, {}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"expand", "finished player"}));
    // Unknown sub-commands and main commands are accepted and ignored.
    EXPECT_TRUE(Send(1, 55, {}));
    EXPECT_TRUE(Send(7, 1, {}));
}

// Turns record structs into packet bytes exactly as they lie in memory.
Bytes RecordBytes(const void* records, std::size_t size)
{
    const BYTE* bytes = static_cast<const BYTE*>(records);
    return Bytes(bytes, bytes + size);
}

TEST_F(PlazaLogonPackets, ListPacketsOfWholeRecordsFillTheList)
{
    ASSERT_TRUE(Send(1, 100, FixedPart()));
    tagGameTypeItem types[] = {TypeRecord(1)};
    tagGameKindItem kinds[] = {KindRecord(10, 1, 0, 0, "ddz.exe"), KindRecord(11, 1)};
    tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1, 5), RoomRecord(11, 2, 11, 1, 7)};
    EXPECT_TRUE(Send(2, 102, RecordBytes(types, sizeof(types))));
    EXPECT_TRUE(Send(2, 103, RecordBytes(kinds, sizeof(kinds))));
    EXPECT_TRUE(Send(2, 104, RecordBytes(rooms, sizeof(rooms))));
    // An empty room list is accepted and adds nothing, so the count below still comes only from
    // the two rooms.
    EXPECT_TRUE(Send(2, 104, {}));  // no record: accepted, nothing added
    EXPECT_TRUE(Send(2, 105, {}));
    EXPECT_EQ(list.GetServerCount(), 2);
    EXPECT_NE(list.SearchServerItem(11, 2), nullptr);
    // Sub-command 106 is accepted whatever bytes it carries.
    EXPECT_TRUE(Send(2, 106, {1, 2, 3}));

    struct Case {
        WORD sub;
        std::size_t size;
    } refused[] = {{102, 43}, {103, 77}, {104, 93}, {104, 91}};
    for (const Case& c : refused) EXPECT_FALSE(Send(2, c.sub, Bytes(c.size, 0))) << c.sub << " " << c.size;
}

}  // namespace

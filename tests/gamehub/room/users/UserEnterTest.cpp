// The user records of 2/100 as the room keeps them.
#include "DemoRoom.h"
#include "PacketItem.h"
#include "RoomGameRecords.h"
#include "RoomTestUsers.h"
#include "UserEnter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Logon user ID put into every context, so a record with this ID is the one ReadUserEnter treats
// as the local user.
constexpr DWORD kLocal = 500;

// One packet item as the test writes it: a type tag and raw bytes, which need no terminator and
// may be wider than the field the reader fills.
struct tagItem {
    WORD wType;
    std::string strData;
};

// A record whose fixed part is the demo's writer's and whose items are the
// test's own, sized as it says.
std::vector<BYTE> Record(const tagRoomUserRecord& user, const std::vector<tagItem>& items, DWORD address = 0)
{
    // Only the encoder's fixed head is kept; whatever items it appended are dropped so that the
    // items below are the only ones after the head.
    std::vector<BYTE> record = EncodeUserEnter(user, address);
    record.resize(ROOM_USER_ENTER_HEAD);
    BYTE packed[4096];
    CSendPacketHelper writer(packed, sizeof(packed));
    // Each item goes through the same packet writer the room uses; the 4096-byte buffer holds the
    // largest case here, a 1025-byte data block.
    for (const tagItem& item : items) writer.AddPacket(item.strData.data(), WORD(item.strData.size()), item.wType);
    record.insert(record.end(), packed, packed + writer.GetDataSize());
    const WORD size = WORD(record.size());
    // A record's first two bytes are its size, rewritten after the items are appended so the size
    // counts head plus items; tests overwrite it again to make sizes that do not fit.
    std::memcpy(record.data(), &size, 2);
    return record;
}

// Records sit back to back in one payload, each found by the size at its start.
std::vector<BYTE> Join(const std::vector<std::vector<BYTE>>& records)
{
    std::vector<BYTE> payload;
    for (const auto& record : records) payload.insert(payload.end(), record.begin(), record.end());
    return payload;
}

// Distinct non-zero values in most fields, so a test can tell which fields a read copied, hid or
// zeroed.
tagRoomUserRecord Full(DWORD id, const char* name)
{
    tagRoomUserRecord user = TestUser(id, name);
    user.wFaceID = 12;
    user.wSignID = 3;
    user.dwClubID = 77;
    user.cbMemberFlag = 1;
    user.lScore = -4200;
    user.lWinCount = 30;
    user.lFleeCount = 2;
    user.dwExtraValue3 = 99;
    user.dwUserRight = 0x08000001;
    user.dwMatchNumber = 8;
    user.wTableID = 4;
    user.wChairID = 1;
    user.cbUserStatus = 2;
    return user;
}

// Every user passed to the add callback is recorded in order, even when refuseAdds makes the
// callback report failure.
struct UserEnter : ::testing::Test {
    tagUserEnterContext context;
    std::vector<tagRoomUserRecord> added;
    bool refuseAdds = false;

    UserEnter() { context.dwLogonUserID = kLocal; }

    bool Read(const std::vector<BYTE>& payload)
    {
        // The callback's bool argument is ignored; only the order and content of the users are
        // checked.
        return ReadUserEnter(payload.data(), payload.size(), context, [&](const tagRoomUserRecord& user, bool) {
            added.push_back(user);
            return !refuseAdds;
        });
    }
    std::vector<DWORD> Ids() const
    {
        std::vector<DWORD> ids;
        for (const auto& user : added) ids.push_back(user.dwUserID);
        return ids;
    }
};

TEST_F(UserEnter, TheLocalUserComesFirstAndOthersFollowHim)
{
    tagRoomUserRecord me = Full(kLocal, "me"), other = Full(7, "other");
    // The local record must come first; the second record is only taken because the first made the
    // local user known.
    EXPECT_TRUE(Read(Join({Record(me, {{2, "me"}, {3, "我"}}), Record(other, {{2, "other"}, {3, "他"}})})));
    EXPECT_EQ(Ids(), (std::vector<DWORD>{kLocal, 7}));
    EXPECT_TRUE(context.bLocalUserKnown);
    // The other user's fields come from the fixed part, while items 2 and 3 fill the name and
    // nickname.
    const tagRoomUserRecord& read = added[1];
    EXPECT_STREQ(read.szName, "other");
    EXPECT_STREQ(read.szNickname, "他");
    EXPECT_EQ(read.wFaceID, 12);
    EXPECT_EQ(read.lScore, -4200);
    EXPECT_EQ(read.lFleeCount, 2);
    EXPECT_EQ(read.dwExtraValue3, 99u);
    EXPECT_EQ(read.dwUserRight, 0x08000001u);
    EXPECT_EQ(read.wTableID, 4);
    EXPECT_EQ(read.cbUserStatus, 2);
}

// Whatever stops the reading adds nobody from there on.
TEST_F(UserEnter, RecordsThatCannotBeTakenEndTheReading)
{
    tagRoomUserRecord me = Full(kLocal, "me");
    std::vector<BYTE> good = Record(Full(8, "later"), {{2, "later"}});
    std::vector<BYTE> shortSize = Record(Full(9, "short"), {});
    // A declared size of 95, smaller than the fixed part, stops the reading at this record, so
    // `good` after it is never added.
    const WORD ninetyFive = 95;
    std::memcpy(shortSize.data(), &ninetyFive, 2);
    std::vector<BYTE> pastEnd = Record(Full(9, "long"), {});
    // One byte more than the record holds, so the declared size reaches past the payload's end.
    const WORD tooLong = WORD(pastEnd.size() + 1);
    std::memcpy(pastEnd.data(), &tooLong, 2);

    struct {
        const char* name;
        std::vector<BYTE> payload;
        bool known;
        std::vector<DWORD> ids;
    } cases[] = {
        {"another user before the local one", Join({Record(Full(7, "x"), {}), Record(me, {})}), false, {}},
        {"a size below the fixed part", Join({Record(me, {}), shortSize, good}), true, {kLocal}},
        {"a size past the payload", Join({Record(me, {}), pastEnd}), true, {kLocal}},
        {"a tail shorter than a fixed part", Join({Record(me, {}), std::vector<BYTE>(95, 0xFF)}), true, {kLocal}},
    };
    // Each case gets a fresh context because a read sets bLocalUserKnown.
    for (auto& c : cases) {
        context = tagUserEnterContext{};
        context.dwLogonUserID = kLocal;
        added.clear();
        // In each of these cases Read still returns true; the bad record only ends the reading and
        // keeps the users already added.
        EXPECT_TRUE(Read(c.payload)) << c.name;
        EXPECT_EQ(Ids(), c.ids) << c.name;
        EXPECT_EQ(context.bLocalUserKnown, c.known) << c.name;
    }
    // Only a payload shorter than one fixed part makes Read itself return false.
    EXPECT_FALSE(Read(std::vector<BYTE>(95, 0))) << "a payload below one fixed part ends the connection";
}

TEST_F(UserEnter, AFailedAddOfTheLocalUserLeavesHimUnknown)
{
    // The callback still sees the local user, but a false result keeps bLocalUserKnown false, so
    // the next record is not taken.
    refuseAdds = true;
    Read(Join({Record(Full(kLocal, "me"), {}), Record(Full(7, "x"), {})}));
    EXPECT_FALSE(context.bLocalUserKnown);
    EXPECT_EQ(Ids(), (std::vector<DWORD>{kLocal})) << "the next user still waits for the local one";
}

TEST_F(UserEnter, HiddenIdentitiesShowNoNameFaceOrScoreOfOthers)
{
    // Items 400, 401 and 403 are sent to both users so hiding can be checked per field.
    context.bHideIdentity = true;
    const std::vector<tagItem> items = {{2, "secret"}, {3, "nick"}, {400, "门派"}, {401, "职位"}, {403, "\x5A"}};
    Read(Join({Record(Full(kLocal, "me"), items), Record(Full(7, "other"), items)}));
    ASSERT_EQ(added.size(), 2u);
    const tagRoomUserRecord &me = added[0], &other = added[1];
    EXPECT_STREQ(me.szName, "secret") << "the local user keeps his own record";
    EXPECT_EQ(me.lScore, -4200);
    EXPECT_STREQ(me.szText400, "门派");
    // Even the local user loses his nickname item while identities are hidden.
    EXPECT_STREQ(me.szNickname, "") << "a nickname only where identities show";
    EXPECT_STREQ(other.szName, kHiddenUserName);
    EXPECT_STREQ(other.szNickname, "");
    EXPECT_STREQ(other.szText401, "");
    EXPECT_EQ(other.wFaceID, 0);
    EXPECT_EQ(other.lScore, 0);
    EXPECT_EQ(other.lWinCount, 0);
    EXPECT_EQ(other.dwClubID, 0u);
    EXPECT_EQ(other.dwUserRight, 0x08000001u) << "rights, seat and status always";
    EXPECT_EQ(other.wTableID, 4);
    EXPECT_EQ(other.cbDataBlock[0], 0x5A) << "the data block always";
    EXPECT_TRUE(context.bHideIdentity);
}

TEST_F(UserEnter, ALocalUserOfSpecialRankTwoSeesEveryIdentity)
{
    context.bHideIdentity = true;
    tagRoomUserRecord me = Full(kLocal, "me");
    // Special rank 2 on the local user clears bHideIdentity in the context, so the record after
    // his keeps its name, nickname and score.
    me.cbSpecialRank = 2;
    Read(Join({Record(me, {}), Record(Full(7, "other"), {{2, "other"}, {3, "nick"}})}));
    EXPECT_FALSE(context.bHideIdentity);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_STREQ(added[1].szName, "other");
    EXPECT_STREQ(added[1].szNickname, "nick");
    EXPECT_EQ(added[1].lScore, -4200);

    // A fresh context with identities hidden; rank 1 must leave the flag set.
    context = tagUserEnterContext{kLocal, false, true, nullptr};
    me.cbSpecialRank = 1;
    Read(Join({Record(me, {})}));
    EXPECT_TRUE(context.bHideIdentity) << "rank 1 does not";
}

TEST_F(UserEnter, ItemsGoIntoTheirFieldsCutAndTerminated)
{
    // 32 bytes without a NUL fit into the 32-byte name field only as 31 bytes plus a terminator.
    const std::string thirtyTwo(32, 'n');
    // Thirty single bytes then a double-byte character at bytes 30 and 31; keeping it would leave
    // no room for the terminator, so the name stops after the thirty bytes.
    const std::string gbk = std::string(30, 'a') + "\xD6\xD0";  // a double-byte character across byte 31
    std::string block(1024, '\x11'), tooLarge(1025, '\x22');
    struct {
        const char* name;
        std::vector<tagItem> items;
        const char* nameField;
        BYTE blockByte;
    } cases[] = {
        {"32 bytes without a NUL", {{2, thirtyTwo}}, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", 0},
        {"a character that does not fit whole", {{2, gbk}}, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0},
        {"an item wider than its field", {{2, std::string(33, 'w')}}, "", 0},
        {"a data block of 1024 bytes", {{403, block}}, "", 0x11},
        {"a data block above 1024 bytes", {{403, tooLarge}}, "", 0},
        {"an item of type 0 ends the items", {{0, "xx"}, {2, "late"}}, "", 0},
        {"an empty item", {{2, ""}, {3, "n"}}, "", 0},
    };
    for (auto& c : cases) {
        // Identities shown, so the name item lands in szName unchanged apart from cutting.
        context = tagUserEnterContext{kLocal, false, false, nullptr};
        added.clear();
        tagRoomUserRecord me = Full(kLocal, "me");
        Read(Record(me, c.items));
        ASSERT_EQ(added.size(), 1u) << c.name;
        EXPECT_STREQ(added[0].szName, c.nameField) << c.name;
        EXPECT_EQ(added[0].cbDataBlock[0], c.blockByte) << c.name;
        // First and last block bytes show the whole 1024 bytes were copied, or none at all for the
        // oversized block.
        EXPECT_EQ(added[0].cbDataBlock[1023], c.blockByte) << c.name;
    }
}

TEST_F(UserEnter, ThePlaceTextIsCutIntoItsFieldOnACharacterBoundary)
{
    std::vector<DWORD> asked;
    // 128 characters of place text, a double-byte one across the field's end.
    context.GetPlace = [&](DWORD address) {
        asked.push_back(address);
        std::string place(30, 'p');
        // 30 bytes of 'p' plus 49 two-byte characters make 128 bytes.
        for (int i = 0; i < 49; ++i) place += "\xB1\xB1";
        return place;
    };
    tagRoomUserRecord me = Full(kLocal, "me");
    // Only the local record carries a non-zero address; the other carries 0.
    Read(Join({Record(me, {}, 0x0100007F), Record(Full(7, "x"), {}, 0)}));
    ASSERT_EQ(added.size(), 2u);
    // Address 0 gets no lookup and leaves the place empty.
    EXPECT_EQ(asked, (std::vector<DWORD>{0x0100007Fu})) << "no place for address 0";
    EXPECT_EQ(std::string(added[0].szPlace), std::string(30, 'p')) << "the character at bytes 30 and 31 does not fit";
    EXPECT_EQ(added[1].szPlace[0], '\0');
}

}  // namespace

// The demo room that the host program shows and the platform peer serves.
#include "DemoRoom.h"
#include "PacketItem.h"
#include "UserListOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// The demo room lists its local user first. Among the other users it covers four groups and seven
// buckets as CUserListOrder classifies them, eight distinct low-nibble statuses, each sign ID and
// member level from 0 to 6, and the right 0x40000000.
TEST(DemoRoom, HoldsEveryGroupBucketStatusAndTableState)
{
    tagDemoRoom room = MakeDemoRoom();
    ASSERT_FALSE(room.Users.empty());
    EXPECT_EQ(room.Users.front().dwUserID, room.dwLocalUserID);
    tagUserListContext context;
    context.dwLocalUserID = room.dwLocalUserID;
    context.dwLocalClubID = room.dwLocalClubID;
    std::set<int> groups, buckets, statuses, signs, levels;
    std::set<DWORD> rights;
    for (const tagRoomUserRecord& user : room.Users) {
        CUserListOrder::tagRowClass row = CUserListOrder::Classify(user, context);
        // The local user's row is classified apart, so it adds to neither the group set nor the
        // bucket set.
        if (!row.bLocal) groups.insert(row.cbGroup), buckets.insert(row.cbBucket);
        statuses.insert(user.cbUserStatus & 0x0F);
        signs.insert(user.wSignID);
        levels.insert(user.cbMemberLevel);
        rights.insert(user.dwUserRight);
        // A table ID of 0xFFFF marks a user at no table; any other table ID must fall below the
        // room's table count.
        EXPECT_TRUE(user.wTableID == 0xFFFF || user.wTableID < room.wTableCount) << user.szName;
    }
    EXPECT_EQ(groups.size(), 4u);
    EXPECT_EQ(buckets.size(), 7u);
    EXPECT_EQ(statuses.size(), 8u);
    for (int sign = 0; sign <= 6; ++sign) EXPECT_EQ(signs.count(sign), 1u) << sign;
    for (int level = 0; level <= 6; ++level) EXPECT_EQ(levels.count(level), 1u) << level;
    EXPECT_EQ(rights.count(0x40000000), 1u);
    bool playing = false, locked = false, watched = false;
    // Playing, locked and watched may each come from a different table; the room needs only one
    // table of each.
    for (const tagDemoTable& table : room.Tables) playing |= table.bPlaying, locked |= table.bLocked, watched |= table.wWatchCount > 0;
    EXPECT_TRUE(playing && locked && watched);
    EXPECT_EQ(room.Columns.size(), 12u);
    EXPECT_EQ(room.Server.wServerID, 1);
}

// The room has 500 users over 60 tables. Users with a table and a status other than 4 sit at
// chairs below 4, no chair is shared, and over 100 seats are taken. The same arguments give
// byte-identical records, checked at user 321.
TEST(DemoRoom, GeneratedRoomsSeatTheirUsersAndRepeat)
{
    tagDemoRoom room = MakeGeneratedRoom(500, 60, 7);
    ASSERT_EQ(room.Users.size(), 500u);
    std::set<std::pair<WORD, WORD>> seats;
    for (const tagRoomUserRecord& user : room.Users) {
        BYTE status = user.cbUserStatus & 0x0F;
        if (user.wTableID == 0xFFFF || status == 4) continue;
        EXPECT_LT(user.wTableID, 60);
        EXPECT_LT(user.wChairID, 4);
        EXPECT_TRUE(seats.insert({user.wTableID, user.wChairID}).second) << "two on one chair";
    }
    EXPECT_GT(seats.size(), 100u);
    tagDemoRoom again = MakeGeneratedRoom(500, 60, 7);
    EXPECT_EQ(std::memcmp(&again.Users[321], &room.Users[321], sizeof(tagRoomUserRecord)), 0);
}

// The encoded record starts with a 96-byte head: the record's own size at 0, sign at 4, user ID at
// 6, right at 26, table at 37, status byte at 41, 64-bit score at 42 and the given address at 90.
// The items follow the head.
TEST(DemoRoom, UserEnterRecordsCarryTheFieldsAndItems)
{
    tagRoomUserRecord user = MakeDemoRoom().Users[4];
    user.cbDataBlock[0] = 0x5A;
    std::vector<BYTE> record = EncodeUserEnter(user, 0x0100007F);
    ASSERT_GE(record.size(), 96u);
    WORD size, sign, table;
    DWORD id, right, address;
    std::int64_t score;
    std::memcpy(&size, &record[0], 2);
    std::memcpy(&sign, &record[4], 2);
    std::memcpy(&id, &record[6], 4);
    std::memcpy(&right, &record[26], 4);
    std::memcpy(&table, &record[37], 2);
    std::memcpy(&score, &record[42], 8);
    std::memcpy(&address, &record[90], 4);
    EXPECT_EQ(size, record.size());
    EXPECT_EQ(sign, user.wSignID);
    EXPECT_EQ(id, user.dwUserID);
    EXPECT_EQ(right, user.dwUserRight);
    EXPECT_EQ(table, user.wTableID);
    EXPECT_EQ(score, user.lScore);
    EXPECT_EQ(address, 0x0100007Fu);
    EXPECT_EQ(record[41], user.cbUserStatus);

    CRecvPacketHelper items(record.data() + 96, WORD(record.size() - 96));
    tagPackItem head;
    std::vector<WORD> types;
    // Items come back in turn, each with its head, until GetData returns null. The name item (type
    // 2) is read by its size, and item 403 starts with the user's data block byte.
    while (const void* data = items.GetData(head)) {
        types.push_back(head.wDataDescribe);
        if (head.wDataDescribe == 2) {
            EXPECT_EQ(std::string(static_cast<const char*>(data), head.wDataSize), user.szName);
        }
        if (head.wDataDescribe == 403) {
            EXPECT_EQ(static_cast<const BYTE*>(data)[0], 0x5A);
        }
    }
    EXPECT_EQ(types, (std::vector<WORD>{2, 3, 400, 403}));
}

// The block has a two-byte head whose first byte counts the columns, then 20 bytes for each
// column, so 12 columns give 242 bytes.
TEST(DemoRoom, TheColumnBlockReadsBack)
{
    tagDemoRoom room = MakeDemoRoom();
    std::vector<BYTE> block = EncodeColumnBlock(room.Columns);
    EXPECT_EQ(block.size(), 2 + 20 * room.Columns.size());
    EXPECT_EQ(block[0], room.Columns.size());
}

}  // namespace

// The stand-in game's reading of what its room sends and of its command line.
#include "DemoCommandLine.h"
#include "DemoGameBoard.h"
#include "FramekitInterface.h"
#include "PacketItem.h"
#include "RoomGameRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> UserRecord(DWORD userId, WORD table, WORD chair, BYTE status, const char* name, bool token)
{
    // A record is the fixed tagGameUserInfo head followed by tagged items; the 64 spare bytes
    // bound the space CSendPacketHelper may fill.
    std::vector<BYTE> bytes(sizeof(tagGameUserInfo) + 64);
    tagGameUserInfo info{};
    info.dwUserID = userId;
    info.wTableID = table;
    info.wChairID = chair;
    info.cbUserStatus = status;
    std::memcpy(bytes.data(), &info, sizeof(info));
    CSendPacketHelper items(bytes.data() + sizeof(info), WORD(bytes.size() - sizeof(info)));
    // The length includes the terminating NUL, which the board reads as part of the name item.
    items.AddPacket(name, WORD(std::strlen(name) + 1), USER_ITEM_NAME);
    const BYTE relation = 1;
    items.AddPacket(&relation, 1, USER_ITEM_RELATION);
    // A 32-character token plus its NUL gives the 33-byte item, which the board reports as
    // token=1.
    if (token) items.AddPacket("0123456789abcdef0123456789abcdef", 33, USER_ITEM_PASSWORD);
    // The size is trimmed to the head plus the items actually written, so the logged size matches
    // the bytes sent.
    bytes.resize(sizeof(info) + items.GetDataSize());
    return bytes;
}

TEST(DemoGameBoard, TheRoomsDataAndTheTableShowOnTheBoard)
{
    CDemoGameBoard board;
    tagRoomGameInfo room{};
    room.dwUserID = 7;
    room.wTableID = 2;
    room.wChairID = 1;
    room.wKindID = 10;
    room.wServerID = 3;
    room.wChairCount = 4;
    std::strcpy(room.szKindName, "斗地主");
    std::strcpy(room.szServerName, "新手场");
    EXPECT_EQ(board.OnRoomMessage(2, 1, &room, sizeof(room)),
              "recv 2/1 size=90 user=7 table=2 chair=1 kind=10 server=3 type=0 chairs=4");
    const std::vector<BYTE> self = UserRecord(7, 2, 1, 2, "我", true);
    EXPECT_EQ(board.OnRoomMessage(3, 1, self.data(), WORD(self.size())),
              "recv 3/1 size=" + std::to_string(self.size()) + " user=7 table=2 chair=1 status=2 relation=1 token=1 name=我");
    const std::vector<BYTE> mate = UserRecord(8, 2, 0, 2, "mate", false);
    board.OnRoomMessage(3, 1, mate.data(), WORD(mate.size()));
    const std::vector<BYTE> watcher = UserRecord(11, 2, 0, 4, "看客", false);
    board.OnRoomMessage(3, 1, watcher.data(), WORD(watcher.size()));
    // User 9 sits at table 5 while the local user is at table 2, so the user is kept but not
    // drawn.
    const std::vector<BYTE> elsewhere = UserRecord(9, 5, 0, 2, "far", false);
    board.OnRoomMessage(3, 1, elsewhere.data(), WORD(elsewhere.size()));
    EXPECT_EQ(board.OnRoomMessage(4, 1, nullptr, 0), "recv 4/1 size=0 all sent");
    EXPECT_TRUE(board.IsAllSent());

    // The head is two little-endian WORDs, 100 and 4; the payload is 7 - 4 = 3 bytes.
    const BYTE packet[] = {100, 0, 4, 0, 1, 2, 3};
    EXPECT_EQ(board.OnRoomMessage(1, 2, packet, sizeof(packet)), "recv 1/2 size=7 packet=100/4 payload=3");
    std::vector<BYTE> signs(4 + 110 * sizeof(tagSignItem));
    // The 4-byte head carries 102 and sub 553, split into its low and high byte; 4074 - 4 = 4070
    // bytes, and 4070 / 37 gives 110 signs.
    signs[0] = 102, signs[2] = BYTE(553 & 0xFF), signs[3] = BYTE(553 >> 8);
    EXPECT_EQ(board.OnRoomMessage(1, 2, signs.data(), WORD(signs.size())), "recv 1/2 size=4074 packet=102/553 signs=110");
    EXPECT_EQ(board.GetSignCount(), 110u);

    const std::vector<std::string> lines = board.Describe();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "房间：斗地主 · 新手场");
    // The stored table 2 and chair 1 are shown as 3 and 2, so the board displays both one-based.
    EXPECT_EQ(lines[1], "我的座位：3 号桌 2 号位");
    EXPECT_EQ(lines[3], "  2 号位  我（我）");
    EXPECT_EQ(lines[4], "  1 号位  mate");  // the user at another table is not on the board
    // The user with status 4 is listed as watching, without a chair number.
    EXPECT_EQ(lines[5], "  旁观    看客");
    EXPECT_EQ(lines[6], "标志：110 个");
    EXPECT_EQ(lines[8], "  100/4  3 字节");

    // tagGameUserStatus is 7 bytes; status 0 removes user 8, so 4 known users become 3, and user 9
    // from another table still counts.
    tagGameUserStatus left{8, 0, 0};
    EXPECT_EQ(board.OnRoomMessage(3, 2, &left, sizeof(left)), "recv 3/2 size=7 user=8 status=0");
    EXPECT_EQ(board.GetUsers().size(), 3u);
}

TEST(DemoGameBoard, MessagesThatDisagreeWithTheirRecordsAreRefused)
{
    CDemoGameBoard board;
    const std::vector<BYTE> bytes(200, 0x41);
    struct tagCase {
        WORD main, sub, size;
    } const cases[] = {
        {2, 1, 89}, {2, 1, 91}, {3, 1, 91}, {3, 2, 6}, {3, 2, 8}, {3, 3, 51}, {3, 3, 53},
        {1, 2, 3},  {3, 4, 1},  {3, 5, 1},  {4, 1, 1}, {4, 2, 1},
    };
    for (const tagCase& c : cases) {
        const std::string line = board.OnRoomMessage(c.main, c.sub, bytes.data(), c.size);
        EXPECT_NE(line.find(" refused"), std::string::npos) << line;
    }
    // One byte more than a single 37-byte sign item after the head, so the table does not divide
    // into whole items.
    std::vector<BYTE> signs(4 + 37 + 1);
    signs[0] = 102, signs[2] = BYTE(553 & 0xFF), signs[3] = BYTE(553 >> 8);
    EXPECT_NE(board.OnRoomMessage(1, 2, signs.data(), WORD(signs.size())).find(" refused"), std::string::npos);
    EXPECT_EQ(board.OnRoomMessage(9, 9, nullptr, 0), "recv 9/9 size=0 unknown");
    // Refused and unknown messages leave no trace: no local user, no users, no signs, no end of
    // sending.
    EXPECT_EQ(board.GetLocalUserID(), 0u);
    EXPECT_TRUE(board.GetUsers().empty());
    EXPECT_EQ(board.GetSignCount(), 0u);
    EXPECT_FALSE(board.IsAllSent());
}

TEST(DemoCommandLine, TheRoomsSwitchesAreRead)
{
    CDemoCommandLine line;
    // The quoted program path contains a space; the switches follow it, and a negative attribute
    // is kept as is.
    ASSERT_TRUE(line.Read("\"C:\\games folder\\DemoCards.exe\" /RoomToken:Room_1_2 /ServerType:3 /Attribute:-4"));
    EXPECT_EQ(line.GetRoomToken(), "Room_1_2");
    EXPECT_EQ(line.GetServerType(), 3);
    EXPECT_EQ(line.GetAttribute(), -4);
    EXPECT_FALSE(line.Read("DemoCards.exe"));
    // An empty token makes the whole line fail, even though ServerType is present.
    EXPECT_FALSE(line.Read("DemoCards.exe /RoomToken: /ServerType:1"));
    // Switch text inside the quoted program path is not taken as a switch.
    EXPECT_FALSE(line.Read("\"C:\\x /RoomToken:inside the quotes\\DemoCards.exe\""));
}

}  // namespace

// What the room and its game client say to each other over the channel.
#include "GameChannelPackets.h"
#include "PacketItem.h"
#include "RoomTestUsers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads a T at a byte offset with memcpy, since the records' fields sit at odd offsets such as 37,
// where a cast would be misaligned; offset plus sizeof(T) must lie within bytes.
template <class T>
T At(const RoomBytes& bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

TEST(GameChannelPackets, AUsersRecordAndItsItemsInOrder)
{
    tagRoomUserRecord user = TestUser(42, "player");
    // Bit 30 is set so that the record's copy, which clears it, differs from the input.
    user.dwUserRight = 0x48000001;
    user.wTableID = 3;
    user.wChairID = 2;
    user.cbUserStatus = 5;
    user.lScore = -7;
    user.lFleeCount = 4;
    user.dwMatchNumber = 9;
    user.cbMatchFlag = 1;
    user.cbRelation = 2;
    std::snprintf(user.szPlace, sizeof(user.szPlace), "杭州");
    user.cbDataBlock[1023] = 0xAB;

    struct {
        const char* name;
        const char* digest;
        std::vector<WORD> types;
    } cases[] = {
        {"another user", nullptr, {2, 3, 402, 400, 401, 404, 403}},
        {"the local user", "0123456789abcdef0123456789abcdef", {2, 3, 402, 400, 401, 404, 403, 6}},
    };
    // The record is a fixed 92-byte part read at fixed offsets, followed by tagged items; the
    // local user's digest adds item 6 at the end, while another user's record has none.
    for (auto& c : cases) {
        RoomBytes bytes = BuildGameUserInfo(user, c.digest);
        ASSERT_GE(bytes.size(), 92u) << c.name;
        EXPECT_EQ(At<DWORD>(bytes, 6), 42u);
        EXPECT_EQ(At<DWORD>(bytes, 26), 0x08000001u) << "bit 30 cleared";
        EXPECT_EQ(At<WORD>(bytes, 37), 3);
        EXPECT_EQ(At<WORD>(bytes, 39), 2);
        EXPECT_EQ(bytes[41], 5);
        EXPECT_EQ(At<std::int64_t>(bytes, 42), -7);
        EXPECT_EQ(At<std::int32_t>(bytes, 70), 4);
        EXPECT_EQ(At<DWORD>(bytes, 82), 9u);
        EXPECT_EQ(bytes[91], 1);

        // The items start right after the fixed part and run to the end; GetData returns null once
        // none is left, which ends the loop.
        CRecvPacketHelper items(bytes.data() + 92, WORD(bytes.size() - 92));
        std::vector<WORD> types;
        tagPackItem head{};
        while (const void* data = items.GetData(head)) {
            types.push_back(head.wDataDescribe);
            std::string text(static_cast<const char*>(data), head.wDataSize);
            // Text items keep their terminating NUL in their size, so each is compared with one.
            if (head.wDataDescribe == 2) {
                EXPECT_EQ(text, std::string("player", 7)) << "with its NUL";
            }
            if (head.wDataDescribe == 402) {
                EXPECT_EQ(text, "\x02");
            }
            if (head.wDataDescribe == 404) {
                EXPECT_EQ(text, std::string("杭州") + '\0');
            }
            if (head.wDataDescribe == 403) {
                // The data block goes whole, all 1024 bytes, as the last byte set above shows.
                EXPECT_EQ(head.wDataSize, 1024);
                EXPECT_EQ(BYTE(text[1023]), 0xAB);
            }
            if (head.wDataDescribe == 6) {
                EXPECT_EQ(text, std::string(c.digest) + '\0');
            }
        }
        EXPECT_EQ(types, c.types) << c.name;
    }
}

TEST(GameChannelPackets, TheRoomsData)
{
    tagRoomUserRecord local = TestUser(7, "me");
    local.wTableID = 3;
    local.wChairID = 1;
    tagGameKindItem kind{};
    kind.wKindID = 10;
    std::snprintf(kind.szKindName, sizeof(kind.szKindName), "斗地主");
    tagGameServerItem server{};
    server.wServerID = 2;
    std::memset(server.szServerName, 'r', sizeof(server.szServerName));  // a full field, no NUL
    tagRoomGameContext context{0x0104, 0x12345678, 4, true, false};
    // The record is 90 bytes: the local user's id, table and chair, then the kind and server
    // numbers, the context's five values at 12 to 21, and the kind and server names from 26 and
    // 58.
    RoomBytes bytes = RoomRecordBytes(MakeRoomGameInfo(local, kind, server, context));
    ASSERT_EQ(bytes.size(), 90u);
    EXPECT_EQ(At<DWORD>(bytes, 0), 7u);
    EXPECT_EQ(At<WORD>(bytes, 4), 3);
    EXPECT_EQ(At<WORD>(bytes, 8), 10);
    EXPECT_EQ(At<WORD>(bytes, 10), 2);
    EXPECT_EQ(At<WORD>(bytes, 12), 0x0104);
    EXPECT_EQ(At<DWORD>(bytes, 14), 0x12345678u);
    EXPECT_EQ(At<WORD>(bytes, 18), 4);
    EXPECT_EQ(bytes[20], 1);
    EXPECT_EQ(bytes[21], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[26])), "斗地主");
    // The server name, filled to its end, comes out as 31 characters: it is cut one byte early so
    // it ends within its 32-byte field, 58 to 90.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[58])), std::string(31, 'r')) << "terminated in its field";
}

TEST(GameChannelPackets, StatusScoreAndRelation)
{
    RoomBytes status = RoomRecordBytes(MakeGameUserStatus(42, 0x25));
    // Seven bytes: the user id, two zero bytes and the status.
    EXPECT_EQ(status, (RoomBytes{42, 0, 0, 0, 0, 0, 0x25}));

    tagUserUpdateNotice update{};
    update.dwUserID = 42;
    update.dwExtraValue1 = 1;
    update.dwExtraValue2 = 2;
    update.dwMatchNumber = 3;
    update.Score.lScore = 500;
    update.Score.lWinCount = 6;
    RoomBytes score = RoomRecordBytes(MakeGameUserScore(update));
    // The score record carries the two extra values at 4 and 8, then the score from 12 and the win
    // count from 28.
    ASSERT_EQ(score.size(), 52u);
    EXPECT_EQ(At<DWORD>(score, 4), 1u);
    EXPECT_EQ(At<DWORD>(score, 8), 2u);
    EXPECT_EQ(At<std::int64_t>(score, 12), 500);
    EXPECT_EQ(At<std::int32_t>(score, 28), 6);

    tagRoomUserRecord user = TestUser(42, "friend");
    user.wFaceID = 9;
    RoomBytes relation = RoomRecordBytes(MakeRelationRecord(user, 1));
    // Only the id, face, relation value and name are set; the 128 bytes between 12 and 140 stay
    // zero.
    ASSERT_EQ(relation.size(), 172u);
    EXPECT_EQ(At<DWORD>(relation, 0), 42u);
    EXPECT_EQ(At<WORD>(relation, 4), 9);
    EXPECT_EQ(At<DWORD>(relation, 8), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&relation[140])), "friend");
    EXPECT_EQ(std::count(relation.begin() + 12, relation.begin() + 140, 0), 128) << "every other byte zero";
}

TEST(GameChannelPackets, TheSignTableInPiecesOf110)
{
    struct {
        std::size_t signs;
        std::vector<std::size_t> pieces;
    } cases[] = {{250, {110, 110, 30}}, {110, {110}}, {111, {110, 1}}, {1, {1}}, {0, {}}};
    for (auto& c : cases) {
        std::vector<tagSignItem> signs(c.signs);
        for (std::size_t i = 0; i < signs.size(); ++i) {
            signs[i].wSignID = WORD(i + 1);
            signs[i].wKind = 1;
        }
        std::vector<RoomBytes> pieces = BuildSignTableData(signs);
        std::vector<std::size_t> counts;
        WORD next = 1;
        for (const RoomBytes& piece : pieces) {
            // Each piece is a 4-byte head, 102 then 553, followed by whole sign records, and the
            // sign numbers keep their order across pieces.
            ASSERT_EQ((piece.size() - 4) % sizeof(tagSignItem), 0u);
            EXPECT_EQ(At<WORD>(piece, 0), 102);
            EXPECT_EQ(At<WORD>(piece, 2), 553);
            counts.push_back((piece.size() - 4) / sizeof(tagSignItem));
            for (std::size_t at = 4; at < piece.size(); at += sizeof(tagSignItem))
                EXPECT_EQ(At<WORD>(piece, at), next++) << "in order";
        }
        EXPECT_EQ(counts, c.pieces) << c.signs;
    }
}

TEST(GameChannelPackets, WhatTheClientSendsIsReadAtItsSize)
{
    // Main and sub command come as two 16-bit values, then the payload, which is pointed to inside
    // the input rather than copied.
    const BYTE relay[] = {100, 0, 7, 0, 'a', 'b'};
    tagRelayPacket packet;
    ASSERT_TRUE(ReadRelayData(relay, sizeof(relay), packet));
    EXPECT_EQ(packet.wMainCmdID, 100);
    EXPECT_EQ(packet.wSubCmdID, 7);
    EXPECT_EQ(packet.wPayloadSize, 2);
    EXPECT_EQ(packet.pcbPayload, relay + 4);
    ASSERT_TRUE(ReadRelayData(relay, 4, packet));
    EXPECT_EQ(packet.pcbPayload, nullptr) << "a header-only packet";
    // Three bytes cannot hold the head, so they are refused.
    EXPECT_FALSE(ReadRelayData(relay, 3, packet));

    const BYTE bytes[] = {5, 0, 2, 0, 9, 9};
    struct {
        std::size_t size;
        bool sit, relation;
    } cases[] = {{3, false, false}, {4, true, false}, {5, false, true}, {6, false, false}};
    for (auto& c : cases) {
        tagGameSitRequest sit;
        tagGameRelation relation;
        EXPECT_EQ(ReadGameSitRequest(bytes, c.size, sit), c.sit) << c.size;
        EXPECT_EQ(ReadGameRelation(bytes, c.size, relation), c.relation) << c.size;
        if (c.sit) {
            const WORD chair = sit.wChairID;
            // The chair comes from bytes 2 and 3.
            EXPECT_EQ(chair, 2);
        }
        if (c.relation) {
            const DWORD userId = relation.dwUserID;
            // The user id is read from bytes 1 to 4 (0, 2, 0, 9) taken low byte first, giving
            // 0x09000200.
            EXPECT_EQ(userId, 0x09000200u);
        }
    }
}

}  // namespace

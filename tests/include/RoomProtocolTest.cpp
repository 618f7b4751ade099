/*
 * Checks the room protocol. IsRoomPayloadSizeAllowed judges a payload for a main/sub command pair
 * using the rule FindRoomSizeRule returns, falling back from the pair to the main command and then
 * to Any. The Make and Build helpers produce payloads whose layout is checked byte by byte. The
 * local helpers build zero payloads, count-prefixed payloads, and heads with a hand-set length, so
 * each rule can be probed just below, at and just above its boundary.
 */
#include "RoomPackets.h"
#include "RoomProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct tagSizeCase {
    WORD main;
    WORD sub;
    RoomBytes payload;
    bool allowed;
};

RoomBytes Zeros(std::size_t size)
{
    return RoomBytes(size, 0);
}

// recordBytes of zeros behind the prefix RoomCountedBytes writes for count. The cases imply
// 20-byte records for 3/103 (2 records need 40) and 2-byte records for 4/100 (65535 need 131070).
RoomBytes Counted(WORD count, std::size_t recordBytes)
{
    RoomBytes records(recordBytes, 0);
    return RoomCountedBytes(count, records.data(), records.size());
}

// A system message head claiming length n, followed by actual bytes.
RoomBytes SystemHead(WORD length, std::size_t textBytes)
{
    // Bytes 2 and 3 carry the claimed text length, little-endian, ahead of textBytes of text.
    RoomBytes bytes = Zeros(4 + textBytes);
    bytes[2] = BYTE(length);
    bytes[3] = BYTE(length >> 8);
    return bytes;
}

RoomBytes ChatHead(WORD length, std::size_t textBytes)
{
    // Here the length sits at bytes 0 and 1 of a 14-byte head.
    RoomBytes bytes = Zeros(14 + textBytes);
    bytes[0] = BYTE(length);
    bytes[1] = BYTE(length >> 8);
    return bytes;
}

TEST(RoomProtocol, SizeRulesAtTheirBoundaries)
{
    // A sample of the boundaries: 1/102 takes exactly 8 bytes, refusing 7 and 9, and 2/300 takes
    // at most 6. Main 5 refuses subs it does not list, even with no data. A system head with
    // length 0 is refused, as is one whose text is shorter or longer than its length.
    const tagSizeCase cases[] = {
        {1, 100, Zeros(0), true},
        {1, 101, Zeros(3), false},
        {1, 101, Zeros(4), true},
        {1, 102, Zeros(7), false},
        {1, 102, Zeros(8), true},
        {1, 102, Zeros(9), false},
        {1, 103, Zeros(1000), true},
        {2, 100, Zeros(95), false},
        {2, 100, Zeros(96), true},
        {2, 101, Zeros(8), false},
        {2, 102, Zeros(51), false},
        {2, 107, Zeros(56), true},
        {2, 200, ChatHead(3, 3), true},
        {2, 200, ChatHead(3, 2), false},
        {2, 200, Zeros(13), false},
        {2, 300, Zeros(6), true},
        {2, 300, Zeros(7), false},
        {2, 302, Zeros(5), false},
        {2, 999, Zeros(1), true},
        {3, 100, Zeros(13), false},
        {3, 100, Zeros(14), true},
        {3, 100, Zeros(40), true},
        {3, 103, Zeros(1), false},
        {3, 103, Counted(0, 0), true},
        {3, 103, Counted(2, 40), true},
        {3, 103, Counted(2, 39), false},
        {3, 103, Counted(200, 4000), true},
        {3, 105, Zeros(11), false},
        {3, 105, Zeros(12), true},
        {4, 100, Counted(3, 5), false},
        {4, 100, Counted(3, 6), true},
        {4, 100, Counted(0, 0), true},
        {4, 100, Counted(65535, 131070), true},
        {4, 101, Zeros(5), false},
        {4, 101, Zeros(6), true},
        {5, 6, Zeros(15), true},
        {5, 6, Zeros(14), false},
        {5, 3, Zeros(4), false},
        {5, 99, Zeros(0), false},
        {10, 100, Zeros(4), false},
        {10, 100, SystemHead(0, 0), false},
        {10, 100, SystemHead(1, 1), true},
        {10, 100, SystemHead(5, 4), false},
        {10, 100, SystemHead(5, 6), false},
        {10, 7, Zeros(0), true},
        {12, 100, Zeros(76 * 2), true},
        {12, 100, Zeros(75), false},
        {12, 101, Zeros(0), true},
        {12, 101, Zeros(93), false},
        {12, 102, Zeros(30), true},
        {12, 103, Zeros(6), true},
        {12, 103, Zeros(12), false},
        {100, 1, Zeros(4080), true},
        {101, 9, Zeros(4081), false},
        {102, 550, Zeros(15), false},
        {102, 550, Zeros(16), true},
        {102, 551, Zeros(4081), false},
        {500, 101, Zeros(8), true},
        {500, 101, Zeros(7), false},
        {500, 104, Zeros(6), false},
        {500, 104, Zeros(8), true},
        {500, 105, Zeros(4), true},
        {500, 109, Zeros(1), true},
        {500, 109, Zeros(2), false},
        {500, 102, Zeros(3), true},
        {77, 1, Zeros(5), true},
    };
    for (const tagSizeCase& c : cases) {
        EXPECT_EQ(IsRoomPayloadSizeAllowed(c.main, c.sub, c.payload.data(), c.payload.size()), c.allowed)
            << c.main << "/" << c.sub << " with " << c.payload.size() << " bytes";
    }
}

TEST(RoomProtocol, AnEmptyPayloadHasNoCountToRead)
{
    // Counted(0, 0) passes 4/100 above, so what fails here is the missing count itself.
    EXPECT_FALSE(IsRoomPayloadSizeAllowed(4, 100, nullptr, 0));
    EXPECT_FALSE(IsRoomPayloadSizeAllowed(10, 100, nullptr, 0));
}

TEST(RoomProtocol, FindRuleFallsBackToTheMainThenToAny)
{
    // Lookup tries the exact pair first, then the main command's default (Refused for 5, AtMost
    // for 102), then Any.
    EXPECT_EQ(FindRoomSizeRule(5, 6).Rule, enRoomSizeRule::Exactly);
    EXPECT_EQ(FindRoomSizeRule(5, 1).Rule, enRoomSizeRule::Refused);
    EXPECT_EQ(FindRoomSizeRule(102, 550).Rule, enRoomSizeRule::AtLeast);
    EXPECT_EQ(FindRoomSizeRule(102, 1).Rule, enRoomSizeRule::AtMost);
    EXPECT_EQ(FindRoomSizeRule(12, 104).Rule, enRoomSizeRule::Any);
    EXPECT_EQ(FindRoomSizeRule(600, 1).Rule, enRoomSizeRule::Any);
}

TEST(RoomProtocol, RoomLogonPlacesAndCutsItsTexts)
{
    // 33 bytes of name: the last one does not fit; a GBK pair across the
    // 32-byte limit is dropped whole.
    std::string name(31, 'n');
    name += "\xB0\xA1";
    tagRoomLogon logon = MakeRoomLogon(2, 10001, name, "0123456789abcdef0123456789abcdef");
    RoomBytes bytes = RoomRecordBytes(logon);
    // 74 bytes: byte 0 holds the first argument and bytes 4-5 hold 10001. A name field runs from 8
    // to 40, and the next field from 41 to 73, whose 32 characters end at the NUL in byte 73.
    ASSERT_EQ(bytes.size(), 74u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 10001);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8])), std::string(31, 'n'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[41])), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(bytes[73], 0);
}

TEST(RoomProtocol, SystemMessageAndLogonErrorWithAndWithoutTheirNul)
{
    // Bytes 0-1 hold the combined flags 0x05 and bytes 2-3 the length, which counts the NUL (4)
    // or, in the bare form, does not (3). Both forms pass the 10/100 rule.
    RoomBytes withNul = BuildSystemMessage(SMT_INFO | SMT_NOTICE, "abc");
    EXPECT_EQ(withNul, (RoomBytes{0x05, 0, 4, 0, 'a', 'b', 'c', 0}));
    EXPECT_TRUE(IsRoomPayloadSizeAllowed(10, 100, withNul.data(), withNul.size()));
    RoomBytes bare = BuildSystemMessage(SMT_INFO, "abc", false);
    EXPECT_EQ(bare, (RoomBytes{0x01, 0, 3, 0, 'a', 'b', 'c'}));
    EXPECT_TRUE(IsRoomPayloadSizeAllowed(10, 100, bare.data(), bare.size()));

    // A 2-byte code, a 2-byte length, then the text; with its NUL, "x" makes 4 + 2 = 6 bytes.
    EXPECT_EQ(BuildLogonError(7, "", false), (RoomBytes{7, 0, 0, 0}));
    EXPECT_EQ(BuildLogonError(1, "x").size(), 6u);
}

TEST(RoomProtocol, SitRequestCarriesThePasswordWithItsNul)
{
    // Byte 4 is the password length including its NUL: 1 for an empty password, and 33 when 40
    // characters are cut to 32.
    EXPECT_EQ(BuildSitRequest(3, 1, ""), (RoomBytes{3, 0, 1, 0, 1, 0}));
    RoomBytes full = BuildSitRequest(0xFFFF, 2, std::string(40, 'p'));
    ASSERT_EQ(full.size(), 5u + 33u);
    EXPECT_EQ(full[4], 33);
    EXPECT_EQ(full.back(), 0);
}

TEST(RoomProtocol, ReadRecordNeedsTheWholeRecord)
{
    tagTableStatusNotice status{3, 2, 1, 0};
    RoomBytes bytes = RoomRecordBytes(status);
    CByteReader whole(bytes.data(), bytes.size());
    tagTableStatusNotice read{};
    ASSERT_TRUE(ReadRoomRecord(whole, read));
    // The unary + makes gtest print byte-sized fields as numbers.
    EXPECT_EQ(+read.wTableID, 3);
    EXPECT_EQ(+read.wWatchCount, 2);
    EXPECT_EQ(+read.cbPlayStatus, 1);

    CByteReader shorter(bytes.data(), bytes.size() - 1);
    // One byte short fails, and the target is cleared, so wTableID reads 0 instead of the 3 left
    // by the earlier read.
    EXPECT_FALSE(ReadRoomRecord(shorter, read));
    EXPECT_EQ(+read.wTableID, 0);
}

}  // namespace

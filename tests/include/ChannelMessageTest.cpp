/*
 * Checks the channel message codec: WriteChannelMessage produces a head followed by the data, and
 * ReadChannelMessage accepts those bytes only with CHANNEL_COPYDATA_TAG, the expected version and
 * a length matching the head exactly. One test round-trips messages with and without data. The
 * other changes a good message in a single way per case and expects refusal, with the command in
 * the output reset to 0.
 */
#include "ChannelMessage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ChannelMessage, RoundTripKeepsCommandsAndData)
{
    const char data[] = "\x01\x02\x03";
    std::vector<BYTE> bytes = WriteChannelMessage(1, 2, data, 3);
    // 8 head bytes plus 3 data bytes; the data size sits at bytes 2 and 3.
    ASSERT_EQ(bytes.size(), 11u);
    EXPECT_EQ(bytes[0], 1);  // version
    EXPECT_EQ(bytes[2], 3);  // data size
    tagChannelMessage message;
    ASSERT_TRUE(ReadChannelMessage(CHANNEL_COPYDATA_TAG, bytes.data(), bytes.size(), message));
    EXPECT_EQ(message.wMainCmdID, 1);
    EXPECT_EQ(message.wSubCmdID, 2);
    ASSERT_EQ(message.wDataSize, 3);
    EXPECT_EQ(std::memcmp(message.pcbData, data, 3), 0);

    std::vector<BYTE> empty = WriteChannelMessage(4, 2, nullptr, 0);
    ASSERT_TRUE(ReadChannelMessage(CHANNEL_COPYDATA_TAG, empty.data(), empty.size(), message));
    // A message without data yields a null pcbData rather than a pointer to zero bytes.
    EXPECT_EQ(message.pcbData, nullptr);
    EXPECT_EQ(message.wMainCmdID, 4);
}

TEST(ChannelMessage, AnythingElseIsNoChannelMessage)
{
    std::vector<BYTE> good = WriteChannelMessage(1, 1, "abcd", 4);
    struct tagCase {
        const char* name;
        std::uintptr_t tag;
        std::vector<BYTE> bytes;
        std::size_t size;
    };
    std::vector<BYTE> otherVersion = good;
    otherVersion[0] = 2;
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    std::vector<BYTE> claimsMore = good;
    claimsMore[2] = 5;
    std::vector<BYTE> tooLarge = WriteChannelMessage(1, 1, nullptr, 0);
    // Claims 0xFFFF data bytes and is padded to match, so only the size limit can refuse it.
    tooLarge[2] = 0xFF, tooLarge[3] = 0xFF;
    tooLarge.resize(8 + 0xFFFF);
    const tagCase cases[] = {
        {"another tag", 0x1234, good, good.size()},
        {"another version", CHANNEL_COPYDATA_TAG, otherVersion, otherVersion.size()},
        {"a byte more than the head says", CHANNEL_COPYDATA_TAG, longer, longer.size()},
        {"a head claiming more", CHANNEL_COPYDATA_TAG, claimsMore, claimsMore.size()},
        {"shorter than a head", CHANNEL_COPYDATA_TAG, good, 7},
        {"beyond the limit", CHANNEL_COPYDATA_TAG, tooLarge, tooLarge.size()},
    };
    for (const tagCase& c : cases) {
        tagChannelMessage message;
        EXPECT_FALSE(ReadChannelMessage(c.tag, c.bytes.data(), c.size, message)) << c.name;
        // The output is expected to read 0 after every refusal.
        EXPECT_EQ(message.wMainCmdID, 0) << c.name;
    }
    tagChannelMessage message;
    EXPECT_FALSE(ReadChannelMessage(CHANNEL_COPYDATA_TAG, nullptr, 8, message));
    // Data one byte over CHANNEL_DATA_MAX yields an empty vector instead of a message.
    EXPECT_TRUE(WriteChannelMessage(1, 1, "x", CHANNEL_DATA_MAX + 1u).empty());
}

}  // namespace

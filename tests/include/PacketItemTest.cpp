/*
 * Checks the packed item format. CSendPacketHelper appends items into a caller's buffer, each
 * behind a 4-byte head holding the data size and then the type as little-endian 16-bit values.
 * CRecvPacketHelper hands items back one GetData call at a time. Walk drains a reader until it
 * reports type 0, which marks both the end and any malformed bytes. The cases cover exact
 * capacity, sums past 16 bits, truncated runs, a sticky end, and copying an item into a fixed text
 * field.
 */
#include "PacketItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
    WORD type;
    std::string data;
};

// Stops only on type 0, where both the pointer and the size must be empty. For real items the
// pointer is null exactly when the size is 0, and a null pointer is turned into "" so a
// zero-length item still builds a string.
std::vector<Item> Walk(const BYTE* data, WORD size)
{
    CRecvPacketHelper reader(data, size);
    std::vector<Item> items;
    for (;;) {
        tagPackItem head;
        const void* item = reader.GetData(head);
        if (head.wDataDescribe == 0) {
            EXPECT_EQ(item, nullptr);
            EXPECT_EQ(head.wDataSize, 0);
            break;
        }
        EXPECT_EQ(item == nullptr, head.wDataSize == 0);
        items.push_back({head.wDataDescribe, std::string(static_cast<const char*>(item ? item : ""), head.wDataSize)});
    }
    return items;
}

TEST(PacketItems, WrittenItemsReadBack)
{
    BYTE buffer[64];
    CSendPacketHelper writer(buffer, sizeof(buffer));
    const char name[] = "玩家";
    EXPECT_TRUE(writer.AddPacket(name, sizeof(name), 2));
    EXPECT_TRUE(writer.AddPacket(nullptr, 0, 400));
    EXPECT_TRUE(writer.AddPacket("x", 1, 200));
    // Three heads plus the data; the item with no data adds only its head.
    EXPECT_EQ(writer.GetDataSize(), 4 + sizeof(name) + 4 + 4 + 1);
    // little-endian item head on the wire
    EXPECT_EQ(buffer[0], sizeof(name));
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], 2);
    EXPECT_EQ(buffer[3], 0);

    std::vector<Item> items = Walk(buffer, writer.GetDataSize());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].type, 2);
    EXPECT_EQ(items[0].data, std::string(name, sizeof(name)));
    EXPECT_EQ(items[1].type, 400);
    EXPECT_EQ(items[1].data, "");
    EXPECT_EQ(items[2].data, "x");
}

TEST(PacketItems, CapacityIsExact)
{
    BYTE buffer[16];
    CSendPacketHelper writer(buffer, 10);
    // 4 + 6 = 10 fills the buffer, and even an item with no data needs 4 more bytes.
    EXPECT_TRUE(writer.AddPacket("abcdef", 6, 1));  // fills all 10 bytes
    EXPECT_FALSE(writer.AddPacket(nullptr, 0, 2));
    EXPECT_EQ(writer.GetDataSize(), 10);

    CSendPacketHelper other(buffer, 10);
    // 4 + 7 = 11 exceeds 10, and nothing is written.
    EXPECT_FALSE(other.AddPacket("abcdefg", 7, 1));  // one byte more
    EXPECT_EQ(other.GetDataSize(), 0);
}

TEST(PacketItems, CapacityTestDoesNotWrapAround)
{
    std::vector<BYTE> buffer(0xFFFF);
    CSendPacketHelper writer(buffer.data(), 0xFFFF);
    std::vector<BYTE> big(0xFFF0);
    // 4 + 0xFFF0 = 0xFFF4 bytes used.
    EXPECT_TRUE(writer.AddPacket(big.data(), WORD(big.size()), 1));
    // 0xFFF4 + 0x20 + 4 passes 0xFFFF; in 16 bits it would wrap to a small number
    EXPECT_FALSE(writer.AddPacket(big.data(), 0x20, 2));
    EXPECT_EQ(writer.GetDataSize(), 0xFFF4);
}

TEST(PacketItems, MalformedRunsEndTheWalk)
{
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        size_t delivered;
    };
    // Fewer than 4 bytes cannot form a head. The truncated case's second head claims 5 bytes and
    // only 2 follow. A first head of type 0 ends the walk even though a valid item follows it.
    const Case cases[] = {
        {"empty", {}, 0},
        {"one trailing byte", {1}, 0},
        {"three trailing bytes", {1, 0, 2}, 0},
        {"item then three trailing bytes", {1, 0, 7, 0, 'a', 9, 9, 9}, 1},
        {"truncated last item", {1, 0, 7, 0, 'a', 5, 0, 8, 0, 'b', 'c'}, 1},
        {"size beyond the buffer", {0xFF, 0xFF, 1, 0}, 0},
        {"type zero ends the reader's loop", {0, 0, 0, 0, 1, 0, 3, 0, 'z'}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Item> items = Walk(c.bytes.data(), WORD(c.bytes.size()));
        EXPECT_EQ(items.size(), c.delivered) << c.name;
    }
}

TEST(PacketItems, EndOfWalkIsSticky)
{
    // One item 'a', then 2 bytes too short for a head.
    const BYTE bytes[] = {1, 0, 7, 0, 'a', 9, 0};
    CRecvPacketHelper reader(bytes, sizeof(bytes));
    tagPackItem head;
    EXPECT_NE(reader.GetData(head), nullptr);
    for (int i = 0; i < 3; ++i) {
        // The head is reset to nonzero each time, so the zeros below must come from GetData
        // itself.
        head = tagPackItem{5, 5};
        EXPECT_EQ(reader.GetData(head), nullptr);
        EXPECT_EQ(head.wDataSize, 0);
        EXPECT_EQ(head.wDataDescribe, 0);
    }
}

TEST(PacketItems, CopyTextIsBoundedByTheField)
{
    char field[4];
    // Six bytes into a 4-byte field keep 3 characters and the terminator.
    CRecvPacketHelper::CopyText(field, sizeof(field), "abcdef", 6);
    EXPECT_STREQ(field, "abc");
    CRecvPacketHelper::CopyText(field, sizeof(field), "ab", 2);  // unterminated item
    EXPECT_STREQ(field, "ab");
    CRecvPacketHelper::CopyText(field, sizeof(field), nullptr, 0);
    EXPECT_STREQ(field, "");
}

}  // namespace

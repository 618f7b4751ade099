// Framing of a received byte stream: pieces of any size in, whole packets out,
// a bad header refused as soon as its 8 bytes are in.
#include "PacketStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes the size little-endian into bytes 0 and 1 and the mark into byte 3, and always makes at
// least 8 bytes, so a header claiming 7 still arrives whole; the fill byte lets a test tell the
// packets' last bytes apart.
std::vector<BYTE> RawPacket(WORD size, BYTE mark = PACKET_VERSION_MARK, BYTE fillByte = 0)
{
    std::vector<BYTE> bytes(size < 8 ? 8 : size, fillByte);
    bytes[0] = BYTE(size), bytes[1] = BYTE(size >> 8), bytes[2] = 0, bytes[3] = mark;
    return bytes;
}

TEST(PacketStream, SplitAndBatchedPacketsComeOutWholeAndInOrder)
{
    CPacketStream stream;
    BYTE work[PACKET_SIZE_MAX];
    WORD length = 0;
    PacketHeadFault fault;
    auto first = RawPacket(4096, PACKET_VERSION_MARK, 1);
    EXPECT_EQ(stream.Append(first.data(), 5), 5);
    // Five bytes are not yet a header, so nothing comes out and nothing is refused.
    EXPECT_EQ(stream.Next(work, length, fault), CPacketStream::Result::Incomplete);
    stream.Append(first.data() + 5, first.size() - 5);
    ASSERT_EQ(stream.Next(work, length, fault), CPacketStream::Result::Packet);
    EXPECT_EQ(length, 4096);
    EXPECT_EQ(work[4095], 1);

    std::vector<BYTE> batch;
    // Three packets of 9, 10 and 11 bytes, each filled with its own number.
    for (BYTE i = 1; i <= 3; ++i) {
        auto packet = RawPacket(WORD(8 + i), PACKET_VERSION_MARK, i);
        batch.insert(batch.end(), packet.begin(), packet.end());
    }
    batch.push_back(0x0A);  // the start of a fourth
    stream.Append(batch.data(), batch.size());
    for (BYTE i = 1; i <= 3; ++i) {
        ASSERT_EQ(stream.Next(work, length, fault), CPacketStream::Result::Packet);
        EXPECT_EQ(length, 8 + i);
        EXPECT_EQ(work[length - 1], i);
    }
    EXPECT_EQ(stream.Next(work, length, fault), CPacketStream::Result::Incomplete);
    // The lone byte of the fourth packet stays buffered for the next Append.
    EXPECT_EQ(stream.GetSize(), 1);
}

TEST(PacketStream, BadHeadersAreRefusedOnTheirEightBytes)
{
    struct Case {
        WORD size;
        BYTE mark;
        PacketHeadFault fault;
    } cases[] = {
        {7, PACKET_VERSION_MARK, PacketHeadFault::TooSmall},
        {4097, PACKET_VERSION_MARK, PacketHeadFault::TooLarge},
        {5000, 0x44, PacketHeadFault::TooLarge},
        {20, 0x44, PacketHeadFault::BadMark},
    };
    for (const Case& c : cases) {
        CPacketStream stream;
        auto header = RawPacket(c.size, c.mark);
        // Only the 8 header bytes go in, so the fault must come before any body, even for the
        // 20-byte case.
        stream.Append(header.data(), 8);
        BYTE work[PACKET_SIZE_MAX];
        WORD length = 0;
        PacketHeadFault fault;
        EXPECT_EQ(stream.Next(work, length, fault), CPacketStream::Result::Fault) << c.size;
        EXPECT_EQ(fault, c.fault) << c.size;
    }
}

TEST(PacketStream, AppendStopsAtTheBufferEnd)
{
    CPacketStream stream;
    std::vector<BYTE> bytes(5000, 0);
    // Of 5000 bytes offered, only the 4096 that fit are taken; the caller keeps the rest.
    EXPECT_EQ(stream.Append(bytes.data(), bytes.size()), PACKET_SIZE_MAX);
    EXPECT_EQ(stream.FreeSize(), 0);
}

}  // namespace

// The game packets the room keeps for its client until it announces itself.
#include "GamePacketQueue.h"

#include "GameChannelPackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr tagSeat kSeat{3, 1}, kOther{4, 0}, kNone{};

struct GamePacketQueue : ::testing::Test {
    CGamePacketQueue queue;

    enRelayAction Packet(WORD sub, bool clientKnown = false, const tagSeat& seat = kSeat, std::string payload = "p")
    {
        return queue.OnServerPacket(100, sub, payload.data(), WORD(payload.size()), clientKnown, seat);
    }
    // The subs handed over, in order; each piece read back as 1/2 data.
    std::vector<int> Flush()
    {
        std::vector<int> subs;
        queue.Flush([&](const void* data, WORD size) {
            const BYTE* bytes = static_cast<const BYTE*>(data);
            EXPECT_EQ(size, 5);
            EXPECT_EQ(bytes[0] | bytes[1] << 8, 100);
            EXPECT_EQ(bytes[4], 'p');
            subs.push_back(bytes[2] | bytes[3] << 8);
        });
        return subs;
    }
};

TEST_F(GamePacketQueue, KeepsPacketsInArrivalOrderForTheSeat)
{
    EXPECT_EQ(Packet(1), enRelayAction::Queued);
    EXPECT_EQ(Packet(2), enRelayAction::Queued);
    EXPECT_EQ(Packet(3, true), enRelayAction::Forward) << "the client's window is known";
    EXPECT_EQ(Packet(4, false, kNone), enRelayAction::Dropped) << "the local user sits nowhere";
    EXPECT_EQ(Packet(5, false, tagSeat{3, 0xFFFF}), enRelayAction::Dropped) << "at a table without a chair";
    EXPECT_TRUE(queue.GetQueueSeat() == kSeat);
    EXPECT_EQ(Flush(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue.GetQueueSeat().IsSet());
    EXPECT_EQ(Flush(), std::vector<int>{}) << "handed over once";
}

TEST_F(GamePacketQueue, RefusesPacketsAboveWhatAPacketCarries)
{
    EXPECT_EQ(Packet(1, true, kSeat, std::string(4081, 'p')), enRelayAction::Refuse);
    EXPECT_EQ(Packet(1, false, kSeat, std::string(4080, 'p')), enRelayAction::Queued);
}

TEST_F(GamePacketQueue, ANewGameNeverGetsTheOldGamesPackets)
{
    struct {
        const char* name;
        void (*end)(CGamePacketQueue&);
    } cases[] = {
        {"the local user moved", [](CGamePacketQueue& q) { q.OnLocalSeat(kOther); }},
        {"he stood up", [](CGamePacketQueue& q) { q.OnLocalSeat(kNone); }},
        {"reconnect, switch or lost connection", [](CGamePacketQueue& q) { q.Reset(); }},
    };
    for (auto& c : cases) {
        Packet(1);
        c.end(queue);
        EXPECT_EQ(queue.GetCount(), 0) << c.name;
        EXPECT_FALSE(queue.GetQueueSeat().IsSet()) << c.name;
        Packet(2, false, kOther);
        EXPECT_EQ(Flush(), (std::vector<int>{2})) << c.name;
    }
    Packet(1);
    queue.OnLocalSeat(kSeat);
    EXPECT_EQ(queue.GetCount(), 1) << "the queue's own seat keeps it";
    Packet(2, false, kOther);
    EXPECT_EQ(Flush(), (std::vector<int>{2})) << "a packet for another seat drops the old seat's";
}

// What waits is bounded by each packet's cost, its head and the store's
// bookkeeping beside its bytes, and by the number of packets, which bounds
// what the client's ready hands over at once. A packet past the bound is
// dropped, and so is every later one until the queue is emptied: the game
// gets the first of its packets, never a stream with a hole.
TEST_F(GamePacketQueue, WhatWaitsIsBoundedByEachPacketsCostAndByTheirNumber)
{
    const DWORD largeCost = CHANNEL_RELAY_HEAD + ROOM_RELAY_PAYLOAD_MAX + CGamePacketQueue::kPacketOverhead;
    const struct {
        const char* name;
        std::string payload;
        int fit;
    } cases[] = {
        {"empty packets", "", CGamePacketQueue::kMaxPackets},
        {"packets of 4,080 bytes", std::string(ROOM_RELAY_PAYLOAD_MAX, 'p'),
         int(CGamePacketQueue::kMaxCost / largeCost)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int queued = 0;
        while (queued <= CGamePacketQueue::kMaxPackets && Packet(1, false, kSeat, c.payload) == enRelayAction::Queued)
            ++queued;
        EXPECT_EQ(queued, c.fit);
        EXPECT_EQ(Packet(2, false, kSeat, ""), enRelayAction::Dropped) << "a smaller one after the drop";
        int handed = 0;
        queue.Flush([&](const void*, WORD) { ++handed; });
        EXPECT_EQ(handed, c.fit);
        EXPECT_EQ(Packet(3), enRelayAction::Queued) << "emptied, it takes packets again";
        queue.Reset();
    }
}

}  // namespace

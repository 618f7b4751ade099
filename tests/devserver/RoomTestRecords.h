#pragma once
// What the room servers' tests read back from the packets they get.

#include "Conversation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

using Commands = std::vector<std::pair<WORD, WORD>>;

inline Commands CommandsOf(const std::vector<tagPeerPacket>& packets)
{
    Commands commands;
    for (const tagPeerPacket& p : packets) commands.push_back({p.wMainCmdID, p.wSubCmdID});
    return commands;
}

// A record copied out of the bytes at offset; a test fails when they are too
// short for it.
template <class Record>
Record RecordAt(const Bytes& bytes, std::size_t offset = 0)
{
    Record record{};
    EXPECT_LE(offset + sizeof(Record), bytes.size());
    if (offset + sizeof(Record) <= bytes.size()) std::memcpy(&record, bytes.data() + offset, sizeof(Record));
    return record;
}

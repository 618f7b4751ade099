#pragma once
// A packet a recording room sent: its command and its payload.

#include "PlatformTypes.h"

#include <vector>

struct tagSentRoomPacket {
    WORD main;
    WORD sub;
    std::vector<BYTE> payload;
};

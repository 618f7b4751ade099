#pragma once
// Which of a game client's channel messages the room acts on: who may send
// each (the client's readiness only from a top-level window of the process
// the room started, everything after it only from the window it announced)
// and the size each must have before a byte of it is read. Anything else is
// refused without effect.

#include "PlatformTypes.h"

#include <cstddef>

enum class enGameMessage : BYTE {
    Refused,
    Ready,     // 0/1
    Closing,   // 0/3
    Relay,     // 1/1: a packet for the room server
    ReEnrol,   // 1/3
    Sit,       // 4/3
    Relation,  // 4/4
};

struct tagGameSender {
    // A top-level window of the process the room started.
    bool bStartedProcessTopLevel = false;
    // The window that announced itself with 0/1.
    bool bAnnounced = false;
};

enGameMessage ClassifyGameMessage(WORD main, WORD sub, std::size_t size, const tagGameSender& sender);

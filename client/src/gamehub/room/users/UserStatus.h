#pragma once
// A room user's status byte: the status proper in its low four bits, the
// server's flags in the high four. Every rule that reads a status reads it
// through these.

#include "PlatformTypes.h"

// Status values: the low four bits of the status byte.
enum enUserStatus : BYTE {
    US_NULL = 0,
    US_FREE = 1,     // standing
    US_SIT = 2,
    US_READY = 3,
    US_LOOKON = 4,   // watching
    US_PLAY = 5,
    US_OFFLINE = 6,
    US_SLEEP = 7,
};

// The status proper of a status byte.
constexpr BYTE LowStatus(BYTE status) { return BYTE(status & 0x0F); }
// The server's flags of a status byte.
constexpr BYTE HighStatus(BYTE status) { return BYTE(status >> 4); }
// The flag of a user who left a running game under auto-play.
constexpr BYTE kStatusTrusteeLeft = 2;

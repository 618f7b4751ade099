#pragma once
// What the library's objects share: the fresh key's system sources and the
// failure log.

#include "PacketCipher.h"

// A new GUID and two readings of the millisecond tick count.
void SystemKeySeed(tagKeySeed& seed);

// Appends "text#line" to "\trgame.log" in "\trgame Files" of the user's
// documents folder, creating the folder when missing.
void WriteFailureLog(const char* text, int line);

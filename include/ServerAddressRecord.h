#pragma once
// The server record of nexusEx.dat (after the 8-byte UDP endpoint record):
// the version and update servers' two IPv4 addresses and two host names. The
// lobby's start-up check and the updater read the same record.

#include "PlatformTypes.h"

struct tagServerAddress {
    DWORD dwFirstAddress = 0;   // first octet in the low byte
    DWORD dwSecondAddress = 0;
    char szFirstHost[64] = "";
    char szSecondHost[64] = "";
};

#pragma once
// The quick seat search as the room runs it: which tables fit, where the
// search starts and what it found (0xFFFF: nothing).

#include "PlatformTypes.h"

struct tagSeatSearch {
    BYTE cbOneFree = 0;     // tables with one free chair
    BYTE cbTwoFree = 0;     // tables with two free chairs
    BYTE cbAllFree = 0;     // empty tables
    BYTE cbPartlyFree = 0;  // tables not empty
    BYTE cbSkipLocked = 0;
    WORD wStartTable = 0;
    WORD wFoundTable = 0xFFFF;
    WORD wFoundChair = 0xFFFF;
};

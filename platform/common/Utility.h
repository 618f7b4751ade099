#pragma once
// Small services of the machine.

#include "CommonExport.h"
#include "PlatformTypes.h"

// The 16-byte machine serial that the logon request carries.
struct tagClientSerial {
    BYTE cbSerial[16];
};

class COMMON_CLASS CUtility {
public:
    // Fills the serial; false for a null pointer.
    static bool GetClientSerial(tagClientSerial* serial);
};

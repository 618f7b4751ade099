#pragma once
// The sending end of the channel: one channel message (ChannelMessage.h) to
// a window, sent and handled before the call returns.

#include "ChannelApi.h"

#include <windows.h>

class CHANNEL_CLASS CIPCSendCopyData {
public:
    // False when the target is no window, the data is too large or the
    // receiver did not take the message.
    static bool SendData(HWND target, HWND sender, WORD main, WORD sub, const void* data = nullptr, WORD size = 0);
};

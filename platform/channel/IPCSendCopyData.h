#pragma once
// The sending end of the channel: one channel message (ChannelMessage.h) to
// a window, sent and handled before the call returns. A receiver that does
// not answer within a few seconds (a hung game) is given up on, so a room is
// never held by its game.

#include "ChannelApi.h"

#include <windows.h>

class CHANNEL_CLASS CIPCSendCopyData {
public:
    static constexpr UINT kSendTimeout = 3000;  // milliseconds

    // The target receives; the source is named to it as the sender.
    CIPCSendCopyData(HWND target, HWND source);

    // False when the target is no window, the data is too large, the
    // receiver hangs past the time-out or did not take the message.
    bool SendData(WORD main, WORD sub);
    bool SendData(WORD main, WORD sub, const void* data, WORD size);

    // One message without an object: a thin call of the forms above.
    static bool SendData(HWND target, HWND sender, WORD main, WORD sub, const void* data = nullptr, WORD size = 0);

private:
    HWND m_hTarget;
    HWND m_hSource;
};

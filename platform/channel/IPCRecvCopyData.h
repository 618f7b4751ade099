#pragma once
// The receiving end of the channel between a room and its game client: its
// owner's window hands it every WM_COPYDATA it gets, and it passes each
// channel message (ChannelMessage.h) to the owner's IChannelMessageSink,
// with every size checked before a byte is read.

#include "ChannelApi.h"
#include "IChannelMessageSink.h"

class CHANNEL_CLASS CIPCRecvCopyData {
public:
    CIPCRecvCopyData();

    // The sink is the object's IChannelMessageSink; false (and no sink) when
    // it has none. Null clears it.
    bool SetChannelMessageSink(IUnknownEx* sink);
    // A WM_COPYDATA of the owner's window (wParam the sender, lParam the
    // data): true when it was a channel message that the sink took.
    bool OnCopyData(WPARAM wParam, LPARAM lParam);

private:
    IChannelMessageSink* m_pSink;
};

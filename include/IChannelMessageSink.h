#pragma once
// What a channel receiver (CIPCRecvCopyData of channel.dll) hands its owner:
// each channel message (ChannelMessage.h) with its sender's window. A room
// view implements it; the receiver finds it by QueryInterface on the object
// it is given.

#include "IUnknownEx.h"

#ifdef _WIN32
#include <windows.h>
#else
struct HWND__;
using HWND = HWND__*;
#endif

struct IChannelMessageSink : public IUnknownEx {
    static constexpr GUID kId{0x7A672DCA, 0x141E, 0x45A6, {0x95, 0xC4, 0x43, 0x79, 0x23, 0x7F, 0x29, 0x73}};

    // Slot 3: a message, its data valid only during the call; false when
    // the owner does not take it.
    virtual bool OnChannelMessage(WORD main, WORD sub, const void* data, WORD size, HWND sender) = 0;
};

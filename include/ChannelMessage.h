#pragma once
// Our form of the messages between a room and its game client (channel.dll:
// CIPCSendCopyData sends them, CIPCRecvCopyData reads them).
//
// One message is one WM_COPYDATA, sent (never posted) to the receiver's
// window with the sender's window in wParam:
//   dwData  CHANNEL_COPYDATA_TAG, which marks the message as ours
//   lpData  an 8-byte head, little-endian: u16 version (CHANNEL_VERSION),
//           u16 data size n, u16 main command, u16 sub command; then n bytes
//   cbData  8 + n exactly, n at most CHANNEL_DATA_MAX
// The receiver reads the bytes only while the message is handled and checks
// every size before it reads; anything else is not a channel message.

#include "ByteReader.h"
#include "ByteWriter.h"
#include "PlatformTypes.h"

#include <cstddef>
#include <vector>

constexpr DWORD CHANNEL_COPYDATA_TAG = 0x4C4E4843;  // "CHNL"
constexpr WORD CHANNEL_VERSION = 1;
constexpr std::size_t CHANNEL_HEAD_SIZE = 8;
constexpr WORD CHANNEL_DATA_MAX = 8192 - CHANNEL_HEAD_SIZE;

struct tagChannelMessage {
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    const BYTE* pcbData = nullptr;  // into the received bytes; null when n is 0
    WORD wDataSize = 0;
};

// A received WM_COPYDATA's tag and bytes as a channel message; false for
// anything that is not one (another tag or version, a size that disagrees).
inline bool ReadChannelMessage(std::uintptr_t tag, const void* bytes, std::size_t size, tagChannelMessage& message)
{
    message = tagChannelMessage{};
    if (tag != CHANNEL_COPYDATA_TAG || bytes == nullptr) return false;
    CByteReader reader(bytes, size);
    WORD version = 0, length = 0, main = 0, sub = 0;
    if (!reader.ReadU16(version) || !reader.ReadU16(length) || !reader.ReadU16(main) || !reader.ReadU16(sub))
        return false;
    if (version != CHANNEL_VERSION || length > CHANNEL_DATA_MAX || reader.GetRemaining() != length) return false;
    const BYTE* data = nullptr;
    if (length != 0 && !reader.View(length, data)) return false;
    message = tagChannelMessage{main, sub, data, length};
    return true;
}

// The bytes of a message to send; empty when the data is too large.
inline std::vector<BYTE> WriteChannelMessage(WORD main, WORD sub, const void* data, std::size_t size)
{
    if (size > CHANNEL_DATA_MAX || (size != 0 && data == nullptr)) return {};
    std::vector<BYTE> bytes(CHANNEL_HEAD_SIZE + size);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(CHANNEL_VERSION);
    writer.WriteU16(WORD(size));
    writer.WriteU16(main);
    writer.WriteU16(sub);
    if (size != 0) writer.Write(data, size);
    return bytes;
}

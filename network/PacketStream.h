#pragma once
// The receive buffer of one connection: bytes come in pieces of any size,
// whole packets go out one at a time, and a bad header is reported as soon
// as its 8 bytes are in. Portable; the client sockets and the platform peer
// frame their streams with it.

#include "PacketHead.h"

class CPacketStream {
public:
    enum class Result { Incomplete, Packet, Fault };

    CPacketStream() : m_wRecvSize(0) {}

    BYTE* FreeSpace() { return m_cbRecvBuf + m_wRecvSize; }
    WORD FreeSize() const { return WORD(PACKET_SIZE_MAX - m_wRecvSize); }
    // count bytes were written at FreeSpace().
    void Commit(WORD count) { m_wRecvSize = WORD(m_wRecvSize + (count < FreeSize() ? count : FreeSize())); }
    // Appends as much of data as fits; returns how much was taken.
    WORD Append(const void* data, size_t size);
    void Clear() { m_wRecvSize = 0; }
    WORD GetSize() const { return m_wRecvSize; }

    // Moves the next whole packet into work (PACKET_SIZE_MAX bytes) and sets
    // length. A refused header sets fault and leaves the buffer as it was.
    Result Next(BYTE* work, WORD& length, PacketHeadFault& fault);

private:
    WORD m_wRecvSize;
    BYTE m_cbRecvBuf[PACKET_SIZE_MAX];
};

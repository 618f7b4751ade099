/*
 * Buffers received bytes up to PACKET_SIZE_MAX and cuts whole packets from the front, checking
 * each header as soon as it is complete.
 */
#include "PacketStream.h"

#include <cstring>

WORD CPacketStream::Append(const void* data, size_t size)
{
    // The count is clamped to the free space, so even a size_t beyond 65535 becomes a valid WORD
    // count.
    WORD count = WORD(size < FreeSize() ? size : FreeSize());
    if (count != 0) std::memcpy(FreeSpace(), data, count);
    m_wRecvSize = WORD(m_wRecvSize + count);
    return count;
}

CPacketStream::Result CPacketStream::Next(BYTE* work, WORD& length, PacketHeadFault& fault)
{
    fault = PacketHeadFault::None;
    tagPacketHead head;
    CByteReader received(m_cbRecvBuf, m_wRecvSize);
    if (!ReadPacketHead(received, head)) return Result::Incomplete;
    fault = CheckPacketHead(head);
    if (fault != PacketHeadFault::None) return Result::Fault;
    // A second reader starts again at offset 0. View fails until all wPacketSize bytes have
    // arrived.
    CByteReader packet(m_cbRecvBuf, m_wRecvSize);
    const BYTE* whole = nullptr;
    if (!packet.View(head.wPacketSize, whole)) return Result::Incomplete;
    length = head.wPacketSize;
    std::memcpy(work, whole, length);
    m_wRecvSize = WORD(m_wRecvSize - length);
    // The rest shifts to the front, so the next header always starts at offset 0.
    std::memmove(m_cbRecvBuf, m_cbRecvBuf + length, m_wRecvSize);
    return Result::Packet;
}

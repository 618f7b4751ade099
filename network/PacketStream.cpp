#include "PacketStream.h"

#include <cstring>

WORD CPacketStream::Append(const void* data, size_t size)
{
    WORD count = WORD(size < FreeSize() ? size : FreeSize());
    if (count != 0) std::memcpy(FreeSpace(), data, count);
    m_wRecvSize = WORD(m_wRecvSize + count);
    return count;
}

CPacketStream::Result CPacketStream::Next(BYTE* work, WORD& length, PacketHeadFault& fault)
{
    fault = PacketHeadFault::None;
    if (m_wRecvSize < PACKET_HEAD_SIZE) return Result::Incomplete;
    const tagPacketHead head = ReadPacketHead(m_cbRecvBuf);
    fault = CheckPacketHead(head);
    if (fault != PacketHeadFault::None) return Result::Fault;
    if (m_wRecvSize < head.wPacketSize) return Result::Incomplete;
    length = head.wPacketSize;
    std::memcpy(work, m_cbRecvBuf, length);
    m_wRecvSize = WORD(m_wRecvSize - length);
    std::memmove(m_cbRecvBuf, m_cbRecvBuf + length, m_wRecvSize);
    return Result::Packet;
}

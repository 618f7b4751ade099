/*
 * Keeps the room server's game packets for one seat until the client is known. OnServerPacket
 * forwards, queues or drops each packet, and Flush replays the kept ones in arrival order.
 * OnLocalSeat and Reset drop them when the seat no longer matches.
 */
#include "GamePacketQueue.h"

#include "GameChannelPackets.h"

namespace {

constexpr WORD kQueuedPacket = 0;

}  // namespace

enRelayAction CGamePacketQueue::OnServerPacket(WORD main, WORD sub, const void* payload, WORD size, bool clientKnown,
                                               const tagSeat& localSeat)
{
    if (size > ROOM_RELAY_PAYLOAD_MAX) return enRelayAction::Refuse;
    if (clientKnown) return enRelayAction::Forward;
    // A chair of 0xFFFF counts as no seat, so nothing is kept for it.
    if (!localSeat.IsSet() || localSeat.wChairID == 0xFFFF) return enRelayAction::Dropped;
    if (!(m_QueueSeat == localSeat)) {
        // Packets kept for another seat belong to another game.
        Empty();
        m_QueueSeat = localSeat;
    }
    const RoomBytes data = BuildRelayData(main, sub, payload, size);
    const DWORD cost = DWORD(data.size()) + kPacketOverhead;
    // m_bFull sticks: once a packet misses the bound (the 1025th, say), every later one is dropped
    // until Empty. The cost is compared against what is left, so the sum cannot overflow.
    m_bFull = m_bFull || m_nPackets >= kMaxPackets || cost > kMaxCost - m_dwCost ||
              !m_DataStorage.AddData(kQueuedPacket, data.data(), WORD(data.size()));
    if (m_bFull) return enRelayAction::Dropped;
    ++m_nPackets;
    m_dwCost += cost;
    return enRelayAction::Queued;
}

int CGamePacketQueue::Flush(const std::function<void(const void* data, WORD size)>& send)
{
    if (!m_QueueSeat.IsSet()) return 0;
    // The queue seat is cleared before replaying, and the store is emptied after it.
    m_QueueSeat = tagSeat{};
    int sent = 0;
    BYTE buffer[CHANNEL_RELAY_HEAD + ROOM_RELAY_PAYLOAD_MAX];
    tagDataHead head{};
    while (m_DataStorage.GetData(head, buffer, sizeof(buffer))) {
        send(buffer, head.wDataSize);
        ++sent;
    }
    Empty();
    return sent;
}

void CGamePacketQueue::OnLocalSeat(const tagSeat& seat)
{
    if (m_QueueSeat.IsSet() && !(m_QueueSeat == seat)) Reset();
}

void CGamePacketQueue::Reset()
{
    m_QueueSeat = tagSeat{};
    Empty();
}

void CGamePacketQueue::Empty()
{
    m_DataStorage.RemoveData(false);
    m_nPackets = 0;
    m_dwCost = 0;
    m_bFull = false;
}

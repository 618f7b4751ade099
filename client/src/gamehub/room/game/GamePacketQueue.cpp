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
    if (!localSeat.IsSet() || localSeat.wChairID == 0xFFFF) return enRelayAction::Dropped;
    if (!(m_QueueSeat == localSeat)) {
        // Packets kept for another seat belong to another game.
        m_DataStorage.RemoveData(false);
        m_QueueSeat = localSeat;
    }
    const RoomBytes data = BuildRelayData(main, sub, payload, size);
    if (!m_DataStorage.AddData(kQueuedPacket, data.data(), WORD(data.size()))) return enRelayAction::Dropped;
    return enRelayAction::Queued;
}

int CGamePacketQueue::Flush(const std::function<void(const void* data, WORD size)>& send)
{
    if (!m_QueueSeat.IsSet()) return 0;
    m_QueueSeat = tagSeat{};
    int sent = 0;
    BYTE buffer[CHANNEL_RELAY_HEAD + ROOM_RELAY_PAYLOAD_MAX];
    tagDataHead head{};
    while (m_DataStorage.GetData(head, buffer, sizeof(buffer))) {
        send(buffer, head.wDataSize);
        ++sent;
    }
    m_DataStorage.RemoveData(false);
    return sent;
}

void CGamePacketQueue::OnLocalSeat(const tagSeat& seat)
{
    if (m_QueueSeat.IsSet() && !(m_QueueSeat == seat)) Reset();
}

void CGamePacketQueue::Reset()
{
    m_QueueSeat = tagSeat{};
    m_DataStorage.RemoveData(false);
}

int CGamePacketQueue::GetCount()
{
    tagBurthenInfo info{};
    m_DataStorage.GetBurthenInfo(info);
    return int(info.dwDataPacketCount);
}

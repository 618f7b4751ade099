#pragma once
// The room server's packets for the game client (mains 100 to 102): passed
// on at once while the client's window is known; while it is not, kept in
// order for the local user's seat (the queue seat) and handed over when the
// client announces itself; otherwise dropped. The queue belongs to one game
// on one seat: a seat change, a reconnect, a switch of room and a lost
// connection empty it, so a new client never gets an old game's packets.

#include "DataStorage.h"
#include "RoomPackets.h"
#include "UserStatusDecision.h"

#include <functional>

enum class enRelayAction : BYTE {
    Refuse,   // too large: the connection ends
    Forward,  // send it to the client as 1/2 now
    Queued,
    Dropped,  // no client and no seat to keep it for
};

class CGamePacketQueue {
public:
    // What waits at most: kMaxPackets packets, which bounds what the
    // client's ready hands over in one handler, costing kMaxCost bytes at
    // most, a packet's cost being its bytes and kPacketOverhead beside them
    // (its head and the store's bookkeeping), so that empty packets count.
    static constexpr int kMaxPackets = 1024;
    static constexpr DWORD kMaxCost = 4u << 20;
    static constexpr DWORD kPacketOverhead = 32;

    CGamePacketQueue() = default;
    CGamePacketQueue(const CGamePacketQueue&) = delete;
    CGamePacketQueue& operator=(const CGamePacketQueue&) = delete;

    // A packet of the server. clientKnown: the client's window is known;
    // localSeat: the local user's seat (none when he sits nowhere).
    enRelayAction OnServerPacket(WORD main, WORD sub, const void* payload, WORD size, bool clientKnown,
                                 const tagSeat& localSeat);
    // The client announced itself: with a queue seat set, each kept packet
    // (kMaxPackets at most) goes to send as 1/2 data in arrival order and the
    // queue is emptied. Returns how many were sent.
    int Flush(const std::function<void(const void* data, WORD size)>& send);
    // The local user's seat became seat: another seat's packets go.
    void OnLocalSeat(const tagSeat& seat);
    // Nothing kept, no queue seat.
    void Reset();

    const tagSeat& GetQueueSeat() const { return m_QueueSeat; }
    int GetCount() const { return m_nPackets; }

private:
    // Every kept packet dropped; the queue seat stays.
    void Empty();

    tagSeat m_QueueSeat;
    CDataStorage m_DataStorage;
    int m_nPackets = 0;
    DWORD m_dwCost = 0;
    // A packet was dropped for the bound: the later ones are too, until the
    // queue is emptied, so that the game never gets a stream with a hole.
    bool m_bFull = false;
};

/*
 * Keeps what the peer saw: its connections, packets with a count of those handled, relay requests,
 * faults, closes and datagrams. Every change, including the flag that ends waits, goes through
 * Update.
 */
#include "PeerRecord.h"

void CPeerRecord::AddConnection(int id, const std::string& place, bool relayed)
{
    Update([&] { connections.push_back(tagSeenConnection{id, place, relayed}); });
}

void CPeerRecord::SetConnectionPlace(int id, const std::string& place)
{
    Update([&] {
        // Every entry with that id takes the new place.
        for (tagSeenConnection& connection : connections)
            if (connection.id == id) connection.place = place;
    });
}

void CPeerRecord::AddPacket(tagSeenPacket packet) { Update([&] { packets.push_back(std::move(packet)); }); }
void CPeerRecord::PacketHandled() { Update([&] { ++handledPackets; }); }
void CPeerRecord::AddRelayRequest(const Bytes& request) { Update([&] { relayRequests.push_back(request); }); }
void CPeerRecord::AddFault(int connection, const std::string& why)
{
    // A fault is kept as text, the connection id then the reason, for example "3 bad header".
    Update([&] { faults.push_back(std::to_string(connection) + " " + why); });
}
void CPeerRecord::AddClose(int connection) { Update([&] { closes.push_back(connection); }); }
void CPeerRecord::AddDatagram(const Bytes& datagram) { Update([&] { datagrams.push_back(datagram); }); }

void CPeerRecord::Clear()
{
    // Clear leaves alone the flag that EndWaits sets.
    Update([&] {
        connections.clear();
        packets.clear();
        handledPackets = 0;
        relayRequests.clear();
        faults.clear();
        closes.clear();
        datagrams.clear();
    });
}

void CPeerRecord::EndWaits() { Update([&] { m_bWaitsEnded = true; }); }

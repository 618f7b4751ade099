#pragma once
// What the peer saw, for the tests to ask about; shared between the peer's
// network thread and the control connections.

#include "Conversation.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct tagSeenConnection {
    int id;
    std::string place;  // the listener, or where a relay request led
    bool relayed;
};

struct tagSeenPacket {
    int connection;
    WORD main;
    WORD sub;
    WORD wireSize;  // as sent, the first packet's key included
    Bytes payload;
};

class CPeerRecord {
public:
    void AddConnection(int id, const std::string& place, bool relayed);
    void SetConnectionPlace(int id, const std::string& place);
    void AddPacket(tagSeenPacket packet);
    // The newest packet's conversation has handled it.
    void PacketHandled();
    void AddRelayRequest(const Bytes& request);
    void AddFault(int connection, const std::string& why);
    void AddClose(int connection);
    void AddDatagram(const Bytes& datagram);
    void Clear();

    // Waits until what(record) holds, at most timeoutMs; true when it held.
    // Once the waits are ended, false at once unless it holds.
    template <class Condition>
    bool WaitFor(int timeoutMs, Condition what)
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_bWaitsEnded || what(*this); });
        return what(*this);
    }
    // The peer stops: every wait, present and to come, ends.
    void EndWaits();

    // Read under the lock (WaitFor's condition) or through Snapshot.
    std::vector<tagSeenConnection> connections;
    std::vector<tagSeenPacket> packets;
    std::size_t handledPackets = 0;  // of packets, those their conversation has handled
    std::vector<Bytes> relayRequests;
    std::vector<std::string> faults;
    std::vector<int> closes;
    std::vector<Bytes> datagrams;

    template <class Reader>
    auto Read(Reader reader)
    {
        std::lock_guard lock(m_Mutex);
        return reader(*this);
    }

private:
    template <class Change>
    void Update(Change change)
    {
        {
            std::lock_guard lock(m_Mutex);
            change();
        }
        m_Changed.notify_all();
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bWaitsEnded = false;
};

#pragma once
// A conversation is what the peer says on one TCP connection once the
// transport has framed and deciphered a packet: the login, room, version and
// update servers each plug one in by name. The transport handles the cipher,
// the relay request and the misbehaviours.

#include "PacketHead.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// One packet as a server sends it.
struct tagPeerPacket {
    WORD wMainCmdID;
    WORD wSubCmdID;
    Bytes payload;
};

// What a conversation may do on its connection.
class IPeerLink {
public:
    virtual ~IPeerLink() = default;
    virtual void SendPacket(WORD main, WORD sub, const Bytes& payload) = 0;
    virtual void Close() = 0;
    // The connection's number on the control channel (0: none).
    virtual int GetId() const { return 0; }
    // Packets asked to be sent that have not all gone onto the wire yet.
    virtual std::size_t GetUnsent() const { return 0; }
};

class IConversation {
public:
    virtual ~IConversation() = default;
    virtual void OnPacket(IPeerLink& link, tagCommand command, const Bytes& payload) = 0;
};

using ConversationFactory = std::function<std::unique_ptr<IConversation>()>;

// The conversations by name: "echo" answers every packet with itself,
// "silent" never answers. The servers (the login server, ...) add their own
// at start, and the control rows that script them to the peer's table of
// commands.
class CConversationRegistry {
public:
    CConversationRegistry();
    void Add(const std::string& name, ConversationFactory factory) { m_Factories[name] = std::move(factory); }
    bool Has(const std::string& name) const { return m_Factories.count(name) != 0; }
    std::unique_ptr<IConversation> Create(const std::string& name) const;

private:
    std::map<std::string, ConversationFactory> m_Factories;
};

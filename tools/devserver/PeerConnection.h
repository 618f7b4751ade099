#pragma once
// One TCP connection of the platform peer: the server side of the packet
// cipher (the client's fresh key comes with its first packet; the peer never
// speaks first), the optional relay request in front, the conversation, and
// the misbehaviours a test asks for.

#include "Conversation.h"
#include "PacketCipher.h"
#include "PacketStream.h"

#include <asio.hpp>

#include <deque>
#include <functional>
#include <memory>

class CPeerRecord;
struct tagRelayRequest;

// How a packet goes onto the wire.
enum class SendMode {
    Whole,    // one write
    Split,    // two writes, the second after a pause
    Corrupt,  // one enciphered byte flipped
};

class CPeerConnection : public IPeerLink, public std::enable_shared_from_this<CPeerConnection> {
public:
    // Where a relayed connection goes once its request is read: the router
    // may Route it to the place the request names.
    using RelayRouter = std::function<void(CPeerConnection& connection, const tagRelayRequest& request)>;

    // place: the listener that accepted it ("tcp", "relay", "room:8").
    CPeerConnection(asio::ip::tcp::socket socket, std::string place, bool relay, int id, CPeerRecord& record,
                    std::unique_ptr<IConversation> conversation, RelayRouter router = {});

    void Start();
    int GetId() const override { return m_nId; }
    std::size_t GetUnsent() const override { return m_Writes.size(); }
    // The listener it came through, or for a relayed one the place its
    // request was routed to.
    const std::string& GetPlace() const { return m_strPlace; }
    void Route(std::string place, std::unique_ptr<IConversation> conversation);
    // A server speaks only after the client's first packet brought the key.
    bool HasKey() const { return m_Cipher.HasReceivedKey(); }
    bool IsOpen() const { return m_Socket.is_open() && !m_bCloseWhenWritten; }

    // IPeerLink, and the test's own sends; all run on the peer's thread.
    void SendPacket(WORD main, WORD sub, const Bytes& payload) override;
    void Close() override;
    void SendPacket(WORD main, WORD sub, const Bytes& payload, SendMode mode);
    void SendBatch(int count, WORD main, WORD sub, const Bytes& payload);
    void SendRaw(const Bytes& bytes);
    // A stalled connection reads nothing, so that the client's sends back up.
    void Stall(bool stalled);
    void SetConversation(std::unique_ptr<IConversation> conversation) { m_pConversation = std::move(conversation); }

private:
    struct tagWrite {
        Bytes bytes;
        int pauseBeforeMs;
    };

    Bytes Encipher(WORD main, WORD sub, const Bytes& payload);
    void Queue(Bytes bytes, int pauseBeforeMs = 0);
    void WriteNext();
    void ReadNext();
    void OnBytes(const BYTE* data, size_t size);
    void Fail(const std::string& why);

    asio::ip::tcp::socket m_Socket;
    asio::steady_timer m_PauseTimer;
    std::string m_strPlace;
    bool m_bRelay;
    RelayRouter m_Router;
    int m_nId;
    CPeerRecord& m_Record;
    std::unique_ptr<IConversation> m_pConversation;
    CPacketCipher m_Cipher;
    CPacketStream m_Stream;
    Bytes m_RelayRequest;
    std::deque<tagWrite> m_Writes;
    bool m_bWriting = false;
    bool m_bReading = false;
    bool m_bStalled = false;
    bool m_bCloseWhenWritten = false;
    BYTE m_cbReadBuffer[8192];
};

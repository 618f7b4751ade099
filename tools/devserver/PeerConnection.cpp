/*
 * Runs one accepted TCP connection on the peer's thread. Reads come through ReadNext into OnBytes,
 * which first gathers the relay request when the listener relays, then cuts the stream into
 * packets, deciphers each one, records it and hands it to the conversation. Sends go the other
 * way: each packet is enciphered and queued as a write with an optional pause before it, and
 * WriteNext drains that queue one async write at a time. Every handler holds a shared pointer to
 * the connection, so a shared_ptr must own it before Start.
 */
#include "PeerConnection.h"

#include "ByteReader.h"

#include "PeerRecord.h"
#include "RelayRequest.h"

#include <cstring>

namespace {

// The server never makes a fresh key: it takes the client's.
void NoKeySeed(tagKeySeed& seed) { seed = tagKeySeed{}; }

// The gap between the two halves of a Split send, so the client gets one packet over two reads.
constexpr int kSplitPauseMs = 100;

}  // namespace

CPeerConnection::CPeerConnection(asio::ip::tcp::socket socket, std::string place, bool relay, int id,
                                 CPeerRecord& record, std::unique_ptr<IConversation> conversation, RelayRouter router)
    : m_Socket(std::move(socket)), m_PauseTimer(m_Socket.get_executor()), m_strPlace(std::move(place)),
      m_bRelay(relay), m_Router(std::move(router)), m_nId(id), m_Record(record),
      m_pConversation(std::move(conversation)),
      m_Cipher(CipherRole::Server, DefaultCipherTable(), NoKeySeed)
{
    m_Cipher.OnConnect();
    // Turning off Nagle's delay lets the halves of a Split send and small replies leave at once
    // rather than being merged.
    m_Socket.set_option(asio::ip::tcp::no_delay(true));
}

void CPeerConnection::Start()
{
    // The record must know the connection before any packet is added under its id.
    m_Record.AddConnection(m_nId, m_strPlace, m_bRelay);
    ReadNext();
}

void CPeerConnection::Route(std::string place, std::unique_ptr<IConversation> conversation)
{
    m_strPlace = std::move(place);
    m_pConversation = std::move(conversation);
    m_Record.SetConnectionPlace(m_nId, m_strPlace);
}

void CPeerConnection::Stall(bool stalled)
{
    m_bStalled = stalled;
    // A read starts here only when none is pending, because the read handler stops chaining while
    // stalled; starting one beside a pending read would double it.
    if (!m_bStalled && !m_bReading && m_Socket.is_open()) ReadNext();
}

void CPeerConnection::ReadNext()
{
    m_bReading = true;
    auto self = shared_from_this();
    m_Socket.async_read_some(asio::buffer(m_cbReadBuffer), [self](std::error_code error, size_t count) {
        self->m_bReading = false;
        if (error) {
            // A socket this side has already closed is not recorded as closed by the client.
            if (self->m_Socket.is_open()) {
                self->m_Record.AddClose(self->m_nId);
                self->Close();
            }
            return;
        }
        self->OnBytes(self->m_cbReadBuffer, count);
        // While stalled no new read is started; Stall(false) starts it again.
        if (self->m_Socket.is_open() && !self->m_bStalled) self->ReadNext();
    });
}

void CPeerConnection::OnBytes(const BYTE* data, size_t size)
{
    if (!IsOpen()) return;
    // The relay request may arrive over several reads; until its last byte is in, everything is
    // kept here and nothing reaches the packet stream.
    if (m_bRelay && m_RelayRequest.size() < sizeof(tagRelayRequest)) {
        size_t take = std::min(size, sizeof(tagRelayRequest) - m_RelayRequest.size());
        m_RelayRequest.insert(m_RelayRequest.end(), data, data + take);
        data += take, size -= take;
        if (m_RelayRequest.size() < sizeof(tagRelayRequest)) return;
        m_Record.AddRelayRequest(m_RelayRequest);
        CByteReader reader(m_RelayRequest.data(), m_RelayRequest.size());
        WORD length = 0, port = 0;
        DWORD code = 0, address = 0;
        // The router runs only when all four fields parse, and only once, since the request is
        // then full. It may Route this connection, so the bytes left in this read go to the new
        // conversation.
        if (m_Router && reader.ReadU16(length) && reader.ReadU32(code) && reader.ReadU32(address) && reader.ReadU16(port))
            m_Router(*this, tagRelayRequest{length, code, address, port});
    }
    while (size != 0 && IsOpen()) {
        // Append may take fewer bytes than it is given; the outer loop offers the rest once the
        // inner loop has taken out the complete packets.
        WORD taken = m_Stream.Append(data, size);
        data += taken, size -= taken;
        for (;;) {
            BYTE work[PACKET_SIZE_MAX];
            WORD length = 0;
            PacketHeadFault fault;
            CPacketStream::Result result = m_Stream.Next(work, length, fault);
            if (result == CPacketStream::Result::Incomplete) break;
            if (result == CPacketStream::Result::Fault) return Fail("bad header");
            const WORD wireSize = length;
            try {
                // A failed check surfaces as a thrown C string. The returned length is the
                // deciphered size, while wireSize keeps the size as received for the record.
                length = m_Cipher.DecipherPacket(work, length, sizeof(work));
            } catch (const char*) {
                return Fail("check code");
            }
            tagPacketHead head = ReadPacketHead(work);
            tagSeenPacket seen{m_nId, head.CommandInfo.wMainCmdID, head.CommandInfo.wSubCmdID, wireSize,
                               Bytes(work + PACKET_HEAD_SIZE, work + length)};
            m_Record.AddPacket(seen);
            if (m_pConversation != nullptr) m_pConversation->OnPacket(*this, head.CommandInfo, seen.payload);
            // This is counted only after the conversation has answered, so it trails the packet
            // count while a packet is in hand.
            m_Record.PacketHandled();
            // The conversation or a fault may have closed the link; any bytes left are dropped.
            if (!IsOpen()) return;
        }
    }
}

void CPeerConnection::Fail(const std::string& why)
{
    m_Record.AddFault(m_nId, why);
    Close();
}

Bytes CPeerConnection::Encipher(WORD main, WORD sub, const Bytes& payload)
{
    Bytes buffer(PACKET_SIZE_MAX, 0);
    // Payloads past PACKET_PAYLOAD_MAX are cut off. The buffer starts at the full packet size so
    // the cipher has room to grow the packet, and it is trimmed to the returned length.
    size_t size = std::min<size_t>(payload.size(), PACKET_PAYLOAD_MAX);
    tagPacketHead head{};
    head.CommandInfo = tagCommand{main, sub};
    std::memcpy(buffer.data(), &head, sizeof(head));
    if (size != 0) std::memcpy(buffer.data() + PACKET_HEAD_SIZE, payload.data(), size);
    WORD length = m_Cipher.EncipherPacket(buffer.data(), WORD(PACKET_HEAD_SIZE + size), PACKET_SIZE_MAX);
    buffer.resize(length);
    return buffer;
}

void CPeerConnection::SendPacket(WORD main, WORD sub, const Bytes& payload)
{
    SendPacket(main, sub, payload, SendMode::Whole);
}

void CPeerConnection::SendPacket(WORD main, WORD sub, const Bytes& payload, SendMode mode)
{
    Bytes packet = Encipher(main, sub, payload);
    switch (mode) {
    case SendMode::Whole:
        Queue(std::move(packet));
        break;
    case SendMode::Split: {
        // The cut falls at half the enciphered packet. A 41-byte packet goes out as 20 bytes, then
        // 21 bytes after the pause.
        size_t half = packet.size() / 2;
        Queue(Bytes(packet.begin(), packet.begin() + std::ptrdiff_t(half)));
        Queue(Bytes(packet.begin() + std::ptrdiff_t(half), packet.end()), kSplitPauseMs);
        break;
    }
    case SendMode::Corrupt:
        // The last byte as sent no longer matches what the cipher produced.
        packet[packet.size() - 1] ^= 0x5A;
        Queue(std::move(packet));
        break;
    }
}

void CPeerConnection::SendBatch(int count, WORD main, WORD sub, const Bytes& payload)
{
    Bytes batch;
    for (int i = 0; i < count; ++i) {
        Bytes numbered = payload;
        // Each copy begins with its index as one byte, so the numbers wrap after 256. All the
        // copies leave in one write.
        numbered.insert(numbered.begin(), BYTE(i));
        Bytes packet = Encipher(main, sub, numbered);
        batch.insert(batch.end(), packet.begin(), packet.end());
    }
    Queue(std::move(batch));
}

void CPeerConnection::SendRaw(const Bytes& bytes)
{
    Queue(bytes);
}

void CPeerConnection::Queue(Bytes bytes, int pauseBeforeMs)
{
    m_Writes.push_back(tagWrite{std::move(bytes), pauseBeforeMs});
    // Only one write chain runs at a time, and WriteNext keeps it going until the queue is empty.
    if (!m_bWriting) WriteNext();
}

void CPeerConnection::WriteNext()
{
    // An empty queue ends the chain, and any close that was put off waits for this point.
    if (m_Writes.empty() || !m_Socket.is_open()) {
        m_bWriting = false;
        if (m_bCloseWhenWritten) Close();
        return;
    }
    m_bWriting = true;
    auto self = shared_from_this();
    auto write = [self] {
        asio::async_write(self->m_Socket, asio::buffer(self->m_Writes.front().bytes),
                          [self](std::error_code error, size_t) {
                              // The front element is removed only after its write is done, because
                              // the buffer points into it; push_back at the back leaves it where
                              // it is.
                              self->m_Writes.pop_front();
                              // After a failed write the rest of the queue is dropped, so the next
                              // WriteNext call ends the chain.
                              if (error) self->m_Writes.clear();
                              self->WriteNext();
                          });
    };
    int pause = m_Writes.front().pauseBeforeMs;
    if (pause == 0) return write();
    m_PauseTimer.expires_after(std::chrono::milliseconds(pause));
    // The timer's error is ignored, so the write goes out even if the wait ends early.
    m_PauseTimer.async_wait([write](std::error_code) { write(); });
}

void CPeerConnection::Close()
{
    std::error_code ignored;
    if (!m_Socket.is_open()) return;
    // What was asked to be sent before the close still goes out.
    if (m_bWriting) {
        // From here IsOpen reports false, so reads stop handing packets on, and WriteNext closes
        // the socket once the queue is drained.
        m_bCloseWhenWritten = true;
        return;
    }
    m_Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_Socket.close(ignored);
}

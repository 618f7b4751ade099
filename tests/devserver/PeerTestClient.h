/*
 * Opens one TCP connection to a port on the loopback address, enciphers each outgoing packet with
 * the client role of CPacketCipher and deciphers each incoming one. The constructor connects, sets
 * the read wait and calls the cipher's OnConnect, so Send and Receive can follow at once; a failed
 * connect shows only in connected. Send lays out head and payload in one buffer and enciphers it
 * in place. Receive reads the head, then the rest by the head's size, then deciphers the whole
 * packet in place. Every read blocks until its bytes arrive, the peer closes, or the wait set by
 * SetTimeout runs out.
 */
#pragma once
// A blocking loopback client of the platform peer's tests that speaks the
// client's side of the packet cipher with the shared packet code.

#include "Conversation.h"
#include "PacketCipher.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

class CPeerTestClient {
public:
    // Waits at most receiveSeconds for each read.
    explicit CPeerTestClient(unsigned short port, int receiveSeconds = 5)
        : m_Cipher(CipherRole::Client, DefaultCipherTable(), FixedSeed)
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // connected is true only when connect returns 0; SetTimeout and OnConnect still run when
        // it fails.
        connected = connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        // Seconds become milliseconds here, so the default of 5 gives a 5000 ms wait for each
        // recv.
        SetTimeout(receiveSeconds * 1000);
        m_Cipher.OnConnect();
    }
    // The destructor closes the socket, which is why copies are deleted below: two copies would
    // close the same descriptor twice.
    ~CPeerTestClient() { close(m_Socket); }
    CPeerTestClient(const CPeerTestClient&) = delete;
    CPeerTestClient& operator=(const CPeerTestClient&) = delete;

    void SetTimeout(int milliseconds)
    {
        // The milliseconds are split into whole seconds and microseconds, e.g. 1500 gives {1,
        // 500000} and 5000 gives {5, 0}.
        timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
        setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    }

    // A send that takes fewer bytes than asked counts as a failure; the rest is not retried.
    bool SendRaw(const void* data, size_t size) { return send(m_Socket, data, size, 0) == ssize_t(size); }

    bool Send(WORD main, WORD sub, const Bytes& payload)
    {
        BYTE buffer[PACKET_SIZE_MAX] = {};
        tagPacketHead head{};
        head.CommandInfo = tagCommand{main, sub};
        std::memcpy(buffer, &head, sizeof(head));
        if (!payload.empty()) std::memcpy(buffer + PACKET_HEAD_SIZE, payload.data(), payload.size());
        // The cipher gets the plain length and the buffer's capacity and returns the length to put
        // on the wire; 0 is taken as failure and nothing is sent.
        WORD wire = m_Cipher.EncipherPacket(buffer, WORD(PACKET_HEAD_SIZE + payload.size()), sizeof(buffer));
        return wire != 0 && SendRaw(buffer, wire);
    }

    // The next packet, deciphered: main, sub and payload.
    bool Receive(WORD& main, WORD& sub, Bytes& payload)
    {
        BYTE buffer[PACKET_SIZE_MAX];
        if (!ReceiveAll(buffer, PACKET_HEAD_SIZE)) return false;
        // The size is taken from the head as it arrives, before anything is deciphered.
        WORD size = ReadPacketHead(buffer).wPacketSize;
        // The bounds keep both reads and the decipher inside the buffer; a size equal to the head
        // size means an empty payload, and ReceiveAll of 0 bytes returns true at once.
        if (size < PACKET_HEAD_SIZE || size > PACKET_SIZE_MAX || !ReceiveAll(buffer + PACKET_HEAD_SIZE, size - PACKET_HEAD_SIZE))
            return false;
        m_Cipher.DecipherPacket(buffer, size, sizeof(buffer));
        tagPacketHead head = ReadPacketHead(buffer);
        // The head is read again after deciphering, so the commands come from the deciphered
        // bytes.
        main = head.CommandInfo.wMainCmdID, sub = head.CommandInfo.wSubCmdID;
        payload.assign(buffer + PACKET_HEAD_SIZE, buffer + size);
        return true;
    }

    bool Receive(tagPeerPacket& packet) { return Receive(packet.wMainCmdID, packet.wSubCmdID, packet.payload); }

    bool connected = false;

private:
    // Every call fills the same values and zeroes the rest, so each client built here hands the
    // cipher the same seed.
    static void FixedSeed(tagKeySeed& seed)
    {
        seed = tagKeySeed{};
        seed.guid.Data1 = 0xBEEF;
        seed.dwTickFirst = 17;
        seed.dwTickSecond = 19;
    }

    bool ReceiveAll(BYTE* data, size_t size)
    {
        for (size_t got = 0; got < size;) {
            ssize_t count = recv(m_Socket, data + got, size - got, 0);
            // recv returns 0 when the peer closes and a negative value on error or when the
            // receive timeout runs out; bytes already read are dropped.
            if (count <= 0) return false;
            got += size_t(count);
        }
        return true;
    }

    int m_Socket;
    CPacketCipher m_Cipher;
};

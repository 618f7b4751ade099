// The platform peer, natively under the sanitizers: the server side of the
// cipher against the client's, the relay request, the control commands and a
// conversation plugged in by a later server.
#include "PacketCipher.h"
#include "PeerControl.h"
#include "PeerServer.h"
#include "RelayRequest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

void FixedSeed(tagKeySeed& seed)
{
    seed = tagKeySeed{};
    seed.guid.Data1 = 0xBEEF;
    seed.dwTickFirst = 17;
    seed.dwTickSecond = 19;
}

// A blocking loopback client that speaks the client's side of the cipher.
class CTestClient {
public:
    explicit CTestClient(unsigned short port) : m_Cipher(CipherRole::Client, DefaultCipherTable(), FixedSeed)
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        timeval limit{5, 0};
        setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        m_Cipher.OnConnect();
    }
    ~CTestClient() { close(m_Socket); }

    bool SendRaw(const void* data, size_t size) { return send(m_Socket, data, size, 0) == ssize_t(size); }

    bool Send(WORD main, WORD sub, const Bytes& payload)
    {
        BYTE buffer[PACKET_SIZE_MAX] = {};
        tagPacketHead head{};
        head.CommandInfo = tagCommand{main, sub};
        std::memcpy(buffer, &head, sizeof(head));
        if (!payload.empty()) std::memcpy(buffer + PACKET_HEAD_SIZE, payload.data(), payload.size());
        WORD wire = m_Cipher.EncipherPacket(buffer, WORD(PACKET_HEAD_SIZE + payload.size()), sizeof(buffer));
        return wire != 0 && SendRaw(buffer, wire);
    }

    // The next packet, deciphered: main, sub and payload.
    bool Receive(WORD& main, WORD& sub, Bytes& payload)
    {
        BYTE buffer[PACKET_SIZE_MAX];
        if (!ReceiveAll(buffer, PACKET_HEAD_SIZE)) return false;
        WORD size = ReadPacketHead(buffer).wPacketSize;
        if (size < PACKET_HEAD_SIZE || size > PACKET_SIZE_MAX || !ReceiveAll(buffer + PACKET_HEAD_SIZE, size - PACKET_HEAD_SIZE))
            return false;
        m_Cipher.DecipherPacket(buffer, size, sizeof(buffer));
        tagPacketHead head = ReadPacketHead(buffer);
        main = head.CommandInfo.wMainCmdID, sub = head.CommandInfo.wSubCmdID;
        payload.assign(buffer + PACKET_HEAD_SIZE, buffer + size);
        return true;
    }

    bool connected = false;

private:
    bool ReceiveAll(BYTE* data, size_t size)
    {
        for (size_t got = 0; got < size;) {
            ssize_t count = recv(m_Socket, data + got, size - got, 0);
            if (count <= 0) return false;
            got += size_t(count);
        }
        return true;
    }

    int m_Socket;
    CPacketCipher m_Cipher;
};

Bytes Pattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = BYTE(i * 7 + 3);
    return bytes;
}

class PlatformPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer_.Start();
        ASSERT_TRUE(control_.Connect(peer_.ControlPort()));
    }

    CPeerServer peer_{tagPeerOptions{}};
    CPeerControl control_;
};

TEST_F(PlatformPeer, TakesTheClientsKeyAndEchoesEveryPacket)
{
    CTestClient client(peer_.TcpPort());
    ASSERT_TRUE(client.connected);
    ASSERT_EQ(control_.Command("wait connections 1 5000"), "ok");
    EXPECT_EQ(control_.Command("send 1 1 -"), "error no key yet");  // the peer never speaks first

    WORD main = 0, sub = 0;
    Bytes payload;
    for (size_t size : {0, 1, 4088}) {
        ASSERT_TRUE(client.Send(3, WORD(size), Pattern(size)));
        ASSERT_TRUE(client.Receive(main, sub, payload));
        EXPECT_EQ(main, 3);
        EXPECT_EQ(sub, size);
        EXPECT_EQ(payload, Pattern(size));
    }
    EXPECT_EQ(control_.Command("packet 0"), "ok 3 0 12 -");
    EXPECT_EQ(control_.Command("packet 1"), "ok 3 1 9 03");

    ASSERT_EQ(control_.Command("conversation silent"), "ok");
    ASSERT_EQ(control_.Command("batch 2 9 9 fill:2"), "ok");
    ASSERT_EQ(control_.Command("send 8 8 hex:ABCD split"), "ok");
    for (Bytes expected : {Bytes{0, 3, 10}, Bytes{1, 3, 10}, Bytes{0xAB, 0xCD}}) {
        ASSERT_TRUE(client.Receive(main, sub, payload));
        EXPECT_EQ(payload, expected);
    }
    ASSERT_EQ(control_.Command("close"), "ok");
    EXPECT_FALSE(client.Receive(main, sub, payload));
    EXPECT_EQ(control_.Command("count faults"), "ok 0");
}

TEST_F(PlatformPeer, RecordsTheRelayRequestThenServes)
{
    CTestClient client(peer_.RelayPort());
    ASSERT_TRUE(client.connected);
    tagRelayRequest request{12, RELAY_REQUEST_CODE, htonl(0x7F000001), 2015};
    ASSERT_TRUE(client.SendRaw(&request, sizeof(request)));
    ASSERT_TRUE(client.Send(1, 2, {}));
    WORD main = 0, sub = 0;
    Bytes payload;
    ASSERT_TRUE(client.Receive(main, sub, payload));
    EXPECT_EQ(main, 1);
    EXPECT_EQ(control_.Command("relay 0"), "ok 0C00780300007F000001DF07");
}

TEST_F(PlatformPeer, FaultsEndTheConnectionAndConversationsPlugIn)
{
    // What a later server adds: a conversation of its own, chosen by name.
    class CCountingConversation : public IConversation {
    public:
        void OnPacket(IPeerLink& link, tagCommand command, const Bytes&) override
        {
            link.SendPacket(command.wMainCmdID, WORD(++m_nSeen), {});
        }

    private:
        int m_nSeen = 0;
    };
    peer_.Conversations().Add("counting", [] { return std::make_unique<CCountingConversation>(); });
    ASSERT_EQ(control_.Command("conversation counting"), "ok");
    EXPECT_EQ(control_.Command("conversation nobody"), "error unknown conversation");

    CTestClient client(peer_.TcpPort());
    WORD main = 0, sub = 0;
    Bytes payload;
    for (WORD expected = 1; expected <= 2; ++expected) {
        ASSERT_TRUE(client.Send(5, 0, {}));
        ASSERT_TRUE(client.Receive(main, sub, payload));
        EXPECT_EQ(sub, expected);
    }
    const BYTE badMark[] = {8, 0, 0, 0x44, 1, 0, 1, 0};
    ASSERT_TRUE(client.SendRaw(badMark, sizeof(badMark)));
    ASSERT_EQ(control_.Command("wait faults 1 5000"), "ok");
    EXPECT_EQ(control_.Command("fault 0"), "ok 1 bad header");
    EXPECT_FALSE(client.Receive(main, sub, payload));
    EXPECT_EQ(control_.Command("nonsense"), "error unknown command");
    EXPECT_EQ(control_.Command("wait packets x"), "error usage: wait WHAT N MS");
}

}  // namespace

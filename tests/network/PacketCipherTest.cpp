// The packet cipher: vectors worked by hand from the algorithm with trivial
// constants (so that a step misread the same way on both ends shows), the
// constants' own properties, and round trips through the real table.
#include "PacketCipher.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

tagCipherTable TrivialTable(DWORD multiplier, DWORD mask, DWORD initialKey)
{
    BYTE identity[256];
    for (int i = 0; i < 256; ++i) identity[i] = BYTE(i);
    tagCipherTable table{};
    EXPECT_TRUE(MakeCipherTable(identity, multiplier, 0, mask, initialKey, table));
    return table;
}

// GUID {00000100-0002-0004-1020304050607080}, ticks 3 and 5.
void FixedSeed(tagKeySeed& seed)
{
    seed.guid = GUID{0x100, 0x2, 0x4, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}};
    seed.dwTickFirst = 3;
    seed.dwTickSecond = 5;
}

void CountingSeed(tagKeySeed& seed)
{
    static DWORD calls = 0;
    FixedSeed(seed);
    seed.dwTickSecond = ++calls;
}

// A packet buffer of 4096 bytes holding the header's command and the payload.
std::array<BYTE, PACKET_SIZE_MAX> Packet(WORD main, WORD sub, const Bytes& payload = {})
{
    std::array<BYTE, PACKET_SIZE_MAX> buffer{};
    buffer[4] = BYTE(main), buffer[5] = BYTE(main >> 8), buffer[6] = BYTE(sub), buffer[7] = BYTE(sub >> 8);
    std::copy(payload.begin(), payload.end(), buffer.begin() + 8);
    return buffer;
}

Bytes Head(const std::array<BYTE, PACKET_SIZE_MAX>& buffer, WORD length)
{
    return Bytes(buffer.begin(), buffer.begin() + length);
}

TEST(PacketCipherKnownAnswer, HeaderOnlyWithMultiplierOne)
{
    // Identity map, multiplier 1, addend 0, mask 0: every next key is 0.
    // Plain 01 00 02 00; sum 3, check FD; substitution adds 0, 3, 6, 9 ->
    // 01 03 08 09; XOR with the key's bytes 44 33 22 11 -> 45 30 2A 18.
    const tagCipherTable table = TrivialTable(1, 0, 0x11223344);
    CPacketCipher server(CipherRole::Server, table, FixedSeed);
    server.OnConnect();
    auto buffer = Packet(1, 2);
    ASSERT_EQ(server.EncipherPacket(buffer.data(), 8, PACKET_SIZE_MAX), 8);
    EXPECT_EQ(Head(buffer, 8), (Bytes{0x08, 0x00, 0xFD, 0x43, 0x45, 0x30, 0x2A, 0x18}));
    EXPECT_EQ(server.GetSendKey(), 0u);
    EXPECT_EQ(server.GetSendOffset(), 12);

    CPacketCipher client(CipherRole::Client, table, FixedSeed);
    client.OnConnect();
    ASSERT_EQ(client.DecipherPacket(buffer.data(), 8, PACKET_SIZE_MAX), 8);
    EXPECT_EQ(Head(buffer, 8), (Bytes{0x08, 0x00, 0xFD, 0x43, 0x01, 0x00, 0x02, 0x00}));
}

TEST(PacketCipherKnownAnswer, FillBytesAndTheKeyChainAcrossPackets)
{
    // Multiplier 0x10000 makes the key step the identity and mask FFFFFFFF
    // inverts: the next key is the complement of the enciphered word.
    // Packet 1: main 1, sub 0, payload 10 (L = 9, fill 3).
    //   plain 01 00 00 00 10, sum 11, check EF; substituted 01 03 06 09 1C.
    //   word 09060301 ^ A0B0C0D0 = A9B6C3D1, next key 56493C2E;
    //   word 0000001C ^ 56493C2E = 56493C32, next key A9B6C3CD.
    const tagCipherTable table = TrivialTable(0x10000, 0xFFFFFFFF, 0xA0B0C0D0);
    CPacketCipher server(CipherRole::Server, table, FixedSeed);
    server.OnConnect();
    auto first = Packet(1, 0, {0x10});
    ASSERT_EQ(server.EncipherPacket(first.data(), 9, PACKET_SIZE_MAX), 9);
    EXPECT_EQ(Head(first, 9), (Bytes{0x09, 0x00, 0xEF, 0x43, 0xD1, 0xC3, 0xB6, 0xA9, 0x32}));
    EXPECT_EQ(server.GetSendKey(), 0xA9B6C3CDu);
    EXPECT_EQ(server.GetSendOffset(), 15);

    // Packet 2: header only, main 0, sub 0; offsets 15..24 -> 0F 12 15 18;
    // word 1815120F ^ A9B6C3CD = B1A3D1C2.
    auto second = Packet(0, 0);
    ASSERT_EQ(server.EncipherPacket(second.data(), 8, PACKET_SIZE_MAX), 8);
    EXPECT_EQ(Head(second, 8), (Bytes{0x08, 0x00, 0x00, 0x43, 0xC2, 0xD1, 0xA3, 0xB1}));

    // The receiver rebuilds the enciphered fill from its key (3C 49 56), which
    // deciphers to the sender's zero fill, and reaches the sender's next key.
    CPacketCipher client(CipherRole::Client, table, FixedSeed);
    client.OnConnect();
    ASSERT_EQ(client.DecipherPacket(first.data(), 9, PACKET_SIZE_MAX), 9);
    EXPECT_EQ(Head(first, 9), (Bytes{0x09, 0x00, 0xEF, 0x43, 0x01, 0x00, 0x00, 0x00, 0x10}));
    EXPECT_EQ(Bytes(first.begin() + 9, first.begin() + 12), (Bytes{0, 0, 0}));
    EXPECT_EQ(client.GetRecvKey(), 0xA9B6C3CDu);
    ASSERT_EQ(client.DecipherPacket(second.data(), 8, PACKET_SIZE_MAX), 8);
    EXPECT_EQ(Head(second, 8), (Bytes{0x08, 0x00, 0x00, 0x43, 0x00, 0x00, 0x00, 0x00}));
}

TEST(PacketCipherKnownAnswer, FirstPacketCarriesTheFreshKey)
{
    // k = 3 * 5 ^ 100 ^ 2 ^ 4 ^ 40302010 = 40302119; with the identity key
    // step and mask 0 the fresh key is k. Substituted 01 03 08 09, XOR k ->
    // 18 22 38 49, then the key in plain: 12 bytes on the wire.
    const tagCipherTable table = TrivialTable(0x10000, 0, 0x11111111);
    CPacketCipher client(CipherRole::Client, table, FixedSeed);
    client.OnConnect();
    auto buffer = Packet(1, 2);
    ASSERT_EQ(client.EncipherPacket(buffer.data(), 8, PACKET_SIZE_MAX), 12);
    EXPECT_EQ(Head(buffer, 12),
              (Bytes{0x0C, 0x00, 0xFD, 0x43, 0x18, 0x22, 0x38, 0x49, 0x19, 0x21, 0x30, 0x40}));
    EXPECT_EQ(client.GetRecvKey(), 0x40302119u);
    EXPECT_EQ(client.GetSendKey(), 0x49382218u);
    EXPECT_EQ(client.GetSendPacketCount(), 1u);

    CPacketCipher server(CipherRole::Server, table, FixedSeed);
    server.OnConnect();
    ASSERT_EQ(server.DecipherPacket(buffer.data(), 12, PACKET_SIZE_MAX), 8);
    EXPECT_EQ(Head(buffer, 8), (Bytes{0x08, 0x00, 0xFD, 0x43, 0x01, 0x00, 0x02, 0x00}));
    EXPECT_EQ(server.GetSendKey(), 0x40302119u);
}

TEST(PacketCipherTable, ReceiveMapIsTheInverseOfTheSendPermutation)
{
    const tagCipherTable& table = DefaultCipherTable();
    EXPECT_TRUE(IsPermutation(table.cbSendMap));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(table.cbRecvMap[table.cbSendMap[i]], i);
    EXPECT_NE(table.dwKeyMultiplier, 0u);

    BYTE notPermutation[256];
    for (int i = 0; i < 256; ++i) notPermutation[i] = BYTE(i);
    notPermutation[7] = 8;
    tagCipherTable untouched{};
    EXPECT_FALSE(MakeCipherTable(notPermutation, 1, 0, 0, 0, untouched));
    EXPECT_EQ(untouched.dwKeyMultiplier, 0u);
}

TEST(PacketCipherTable, KeyStepKeepsTheHighHalf)
{
    // (w * m + a) mod 2^32, high 16 bits; the addend's carry reaches them.
    BYTE identity[256];
    for (int i = 0; i < 256; ++i) identity[i] = BYTE(i);
    tagCipherTable table{};
    ASSERT_TRUE(MakeCipherTable(identity, 0x00030000, 0x0000FFFF, 0, 0, table));
    CPacketCipher cipher(CipherRole::Client, table, FixedSeed);
    EXPECT_EQ(cipher.NextKeyWord(0x0001), 0x0003);
    ASSERT_TRUE(MakeCipherTable(identity, 0x00010001, 0x0000FFFF, 0, 0, table));
    EXPECT_EQ(cipher.NextKeyWord(0x0001), 0x0002);   // 0x10001 + 0xFFFF = 0x20000
    EXPECT_EQ(cipher.NextKeyWord(0xFFFF), 0x0000);   // 0xFFFFFFFF + 0xFFFF wraps to 0x0000FFFE
}

struct Connection {
    CPacketCipher client{CipherRole::Client, DefaultCipherTable(), CountingSeed};
    CPacketCipher server{CipherRole::Server, DefaultCipherTable(), CountingSeed};
    Connection() { client.OnConnect(); server.OnConnect(); }
};

Bytes Exchange(CPacketCipher& sender, CPacketCipher& receiver, WORD main, WORD sub, const Bytes& payload)
{
    auto buffer = Packet(main, sub, payload);
    WORD wire = sender.EncipherPacket(buffer.data(), WORD(8 + payload.size()), PACKET_SIZE_MAX);
    EXPECT_NE(wire, 0);
    WORD plain = receiver.DecipherPacket(buffer.data(), wire, PACKET_SIZE_MAX);
    EXPECT_EQ(buffer[4] | buffer[5] << 8, main);
    EXPECT_EQ(buffer[6] | buffer[7] << 8, sub);
    return Bytes(buffer.begin() + 8, buffer.begin() + plain);
}

TEST(PacketCipherRoundTrip, PayloadsOfEverySizeBothWays)
{
    Connection connection;
    std::mt19937 random(7);
    for (WORD size : {0, 1, 2, 3, 4, 5, 7, 100, 4083, 4084, 4088}) {
        Bytes payload(size);
        for (auto& byte : payload) byte = BYTE(random());
        EXPECT_EQ(Exchange(connection.client, connection.server, 3, size, payload), payload);
        EXPECT_EQ(Exchange(connection.server, connection.client, size, 9, payload), payload);
    }
    EXPECT_EQ(connection.client.GetSendPacketCount(), 11u);
}

TEST(PacketCipherRoundTrip, RefusesWhatDoesNotFit)
{
    Connection connection;
    auto buffer = Packet(1, 1);
    // The first packet's key counts: 4092 bytes go out as 4096, 4093 cannot.
    EXPECT_EQ(connection.client.EncipherPacket(buffer.data(), 4093, PACKET_SIZE_MAX), 0);
    EXPECT_EQ(connection.client.EncipherPacket(buffer.data(), 7, PACKET_SIZE_MAX), 0);
    EXPECT_EQ(connection.client.GetSendPacketCount(), 0u);
    EXPECT_EQ(connection.client.EncipherPacket(buffer.data(), 4092, PACKET_SIZE_MAX), 4096);
}

TEST(PacketCipherRoundTrip, ACorruptedByteFailsTheCheck)
{
    for (int offset : {2, 4, 8, 11}) {
        Connection connection;
        Exchange(connection.client, connection.server, 1, 1, {1, 2, 3});
        auto buffer = Packet(2, 2, {9, 8, 7, 6});
        WORD wire = connection.server.EncipherPacket(buffer.data(), 12, PACKET_SIZE_MAX);
        buffer[offset] ^= 0x20;
        EXPECT_THROW(connection.client.DecipherPacket(buffer.data(), wire, PACKET_SIZE_MAX), const char*)
            << "offset " << offset;
    }
}

TEST(PacketCipherRoundTrip, CloseStartsTheNextConnectionAfresh)
{
    Connection connection;
    Exchange(connection.client, connection.server, 1, 1, {1});
    connection.client.OnClose();
    EXPECT_EQ(connection.client.GetSendKey(), 0u);
    EXPECT_EQ(connection.client.GetSendPacketCount(), 0u);
    connection.client.OnConnect();
    CPacketCipher server(CipherRole::Server, DefaultCipherTable(), CountingSeed);
    server.OnConnect();
    EXPECT_EQ(Exchange(connection.client, server, 4, 4, {5, 6}), (Bytes{5, 6}));
}

}  // namespace

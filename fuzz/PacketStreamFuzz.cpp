// The receive path of a TCP connection: arbitrary bytes, cut at arbitrary
// points, framed into packets and deciphered, on the client's side and on the
// server's (whose first packet carries the key). Every packet handed on must
// be one the buffers can hold, and a refused header or check ends the stream.
#include "FuzzTarget.h"
#include "PacketCipher.h"
#include "PacketStream.h"

#include <cstring>

namespace {

void FixedSeed(tagKeySeed& seed)
{
    seed = tagKeySeed{};
    seed.guid.Data1 = 0x1234;
    seed.dwTickFirst = 7;
    seed.dwTickSecond = 11;
}

constexpr std::size_t kCutCount = 8;

}  // namespace

// Input: one byte choosing the role, eight piece sizes (each byte + 1, used in
// turn), then the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + kCutCount) return 0;
    const CipherRole role = (data[0] & 1) != 0 ? CipherRole::Server : CipherRole::Client;
    const std::uint8_t* cuts = data + 1;
    const std::uint8_t* stream = data + 1 + kCutCount;
    std::size_t left = size - 1 - kCutCount;

    CPacketCipher cipher(role, DefaultCipherTable(), FixedSeed);
    cipher.OnConnect();
    CPacketStream receiver;
    std::size_t fed = 0, delivered = 0;
    for (std::size_t piece = 0; left != 0; ++piece) {
        std::size_t count = std::size_t(cuts[piece % kCutCount]) + 1;
        if (count > left) count = left;
        WORD taken = receiver.Append(stream, count);
        FUZZ_CHECK(taken <= count);
        stream += taken, left -= taken, fed += taken;
        for (;;) {
            BYTE work[PACKET_SIZE_MAX];
            WORD length = 0;
            PacketHeadFault fault;
            CPacketStream::Result result = receiver.Next(work, length, fault);
            if (result == CPacketStream::Result::Incomplete) break;
            if (result == CPacketStream::Result::Fault) return 0;
            FUZZ_CHECK(length >= PACKET_HEAD_SIZE && length <= PACKET_SIZE_MAX);
            delivered += length;
            try {
                WORD plain = cipher.DecipherPacket(work, length, sizeof(work));
                FUZZ_CHECK(plain >= PACKET_HEAD_SIZE && plain <= length);
            } catch (const char* text) {
                FUZZ_CHECK(std::strcmp(text, kCheckCodeErrorText) == 0);
                return 0;
            }
        }
        FUZZ_CHECK(receiver.GetSize() <= PACKET_SIZE_MAX);
        FUZZ_CHECK(delivered + receiver.GetSize() == fed);
        // A full buffer always holds a whole packet, so it never stalls.
        FUZZ_CHECK(receiver.GetSize() < PACKET_SIZE_MAX);
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    auto add = [&](CipherRole receiverRole, const std::string& cuts, const std::string& wire) {
        seeds.push_back(std::string(1, receiverRole == CipherRole::Server ? '\1' : '\0') + cuts + wire);
    };
    // What a sender of the other role puts on the wire for these payload sizes.
    auto wire = [](CipherRole senderRole, std::initializer_list<WORD> sizes) {
        CPacketCipher sender(senderRole, DefaultCipherTable(), FixedSeed);
        sender.OnConnect();
        std::string bytes;
        for (WORD size : sizes) {
            BYTE buffer[PACKET_SIZE_MAX] = {1, 0, 0, 0, 2, 0, 3, 0};
            for (WORD i = 0; i < size; ++i) buffer[PACKET_HEAD_SIZE + i] = BYTE(i * 13);
            WORD length = sender.EncipherPacket(buffer, WORD(PACKET_HEAD_SIZE + size), sizeof(buffer));
            bytes.append(reinterpret_cast<const char*>(buffer), length);
        }
        return bytes;
    };
    const std::string whole(kCutCount, '\xFF'), small("\x00\x02\x06\x01\x0A\x03\x00\x07", kCutCount);
    add(CipherRole::Client, whole, wire(CipherRole::Server, {0, 1, 2, 3, 100}));
    add(CipherRole::Client, small, wire(CipherRole::Server, {4088, 5, 0}));
    add(CipherRole::Server, small, wire(CipherRole::Client, {0, 1, 4084, 9}));
    std::string corrupted = wire(CipherRole::Server, {20, 20});
    corrupted[12] ^= 0x40;
    add(CipherRole::Client, whole, corrupted);
    add(CipherRole::Client, whole, std::string("\x01\x10\x00\x43\x01\x00\x02\x00", 8));
    add(CipherRole::Server, whole, std::string("\x08\x00\x00\x43\x01\x00\x02\x00", 8));
    return seeds;
}

// The packet cipher against memcpy of the same bytes, and one packet end to
// end over loopback (client cipher, the platform peer's echo) against a plain
// loopback echo of the same bytes, in the same run.
#include "PacketCipher.h"
#include "PeerServer.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

// Zeroes the seed and sets two fixed tick values, so both ends and every run start from the same
// seed.
void FixedSeed(tagKeySeed& seed)
{
    seed = tagKeySeed{};
    seed.dwTickFirst = 3;
    seed.dwTickSecond = 5;
}

constexpr WORD kPayload = PACKET_PAYLOAD_MAX;  // a 4096-byte packet

std::vector<BYTE> PlainPacket(WORD payload)
{
    std::vector<BYTE> packet(PACKET_SIZE_MAX, 0);
    packet[4] = 1, packet[6] = 2;
    // Payload bytes follow the head as i*7 truncated to a byte (i = 37 gives 259, stored as 3);
    // bytes after the payload stay zero.
    for (WORD i = 0; i < payload; ++i) packet[PACKET_HEAD_SIZE + i] = BYTE(i * 7);
    return packet;
}

void BM_Memcpy4KiB(benchmark::State& state)
{
    std::vector<BYTE> source = PlainPacket(kPayload), target(PACKET_SIZE_MAX);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), PACKET_SIZE_MAX);
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat memory as read and written, so the copy is not dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * PACKET_SIZE_MAX);
}
BENCHMARK(BM_Memcpy4KiB);

void BM_EncipherDecipher4KiB(benchmark::State& state)
{
    CPacketCipher client(CipherRole::Client, DefaultCipherTable(), FixedSeed);
    CPacketCipher server(CipherRole::Server, DefaultCipherTable(), FixedSeed);
    // Both ends are told of the connection before the first packet.
    client.OnConnect(), server.OnConnect();
    std::vector<BYTE> plain = PlainPacket(kPayload), buffer = plain;
    // The first packet carries the key; the benchmark measures the ones after.
    WORD first = client.EncipherPacket(buffer.data(), PACKET_HEAD_SIZE, PACKET_SIZE_MAX);
    server.DecipherPacket(buffer.data(), first, PACKET_SIZE_MAX);
    for (auto _ : state) {
        // Enciphers and deciphers plain in place, so each iteration works on the bytes the
        // previous one left.
        WORD wire = client.EncipherPacket(plain.data(), PACKET_SIZE_MAX, PACKET_SIZE_MAX);
        server.DecipherPacket(plain.data(), wire, PACKET_SIZE_MAX);
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * PACKET_SIZE_MAX);
}
BENCHMARK(BM_EncipherDecipher4KiB);

int ConnectLoopback(unsigned short port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure the socket is closed and -1 returned.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    int on = 1;
    // Disables Nagle's algorithm so each small packet leaves at once instead of waiting for the
    // previous one's acknowledgement.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return fd;
}

bool SendAll(int fd, const BYTE* data, size_t size)
{
    for (size_t sent = 0; sent < size;) {
        // send may write fewer bytes than asked, so the loop resumes from sent; an error returns
        // false.
        ssize_t count = send(fd, data + sent, size - sent, 0);
        if (count <= 0) return false;
        sent += size_t(count);
    }
    return true;
}

bool ReceiveAll(int fd, BYTE* data, size_t size)
{
    for (size_t got = 0; got < size;) {
        ssize_t count = recv(fd, data + got, size - got, 0);
        // recv returns 0 when the other side has closed and -1 on error; both end the read with
        // false.
        if (count <= 0) return false;
        got += size_t(count);
    }
    return true;
}

constexpr WORD kEndToEndPayload = 256;

// One enciphered packet to the peer and its echo back, deciphered.
void BM_PacketEndToEndThroughPeer(benchmark::State& state)
{
    CPeerServer peer(tagPeerOptions{});
    peer.Start();
    int fd = ConnectLoopback(peer.TcpPort());
    // Skipping before the loop means no iteration runs.
    if (fd < 0) return state.SkipWithError("no connection to the peer");
    CPacketCipher client(CipherRole::Client, DefaultCipherTable(), FixedSeed);
    client.OnConnect();
    std::vector<BYTE> plain = PlainPacket(kEndToEndPayload), buffer(PACKET_SIZE_MAX);
    for (auto _ : state) {
        // The buffer is refilled from plain each pass since enciphering works in place.
        std::memcpy(buffer.data(), plain.data(), PACKET_HEAD_SIZE + kEndToEndPayload);
        WORD wire = client.EncipherPacket(buffer.data(), PACKET_HEAD_SIZE + kEndToEndPayload, PACKET_SIZE_MAX);
        if (!SendAll(fd, buffer.data(), wire) || !ReceiveAll(fd, buffer.data(), PACKET_HEAD_SIZE + kEndToEndPayload))
            return state.SkipWithError("the peer stopped answering");
        client.DecipherPacket(buffer.data(), PACKET_HEAD_SIZE + kEndToEndPayload, PACKET_SIZE_MAX);
        benchmark::DoNotOptimize(buffer.data());
    }
    close(fd);
}
// Real time, because most of each round trip is spent waiting on the socket, which this thread's
// CPU time would not count.
BENCHMARK(BM_PacketEndToEndThroughPeer)->UseRealTime();

// The reference: the same bytes through a plain loopback echo thread.
void BM_PlainLoopbackEcho(benchmark::State& state)
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 from the zeroed address lets the system pick a free port; getsockname then reads it
    // back into address.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::thread echo([listener] {
        int fd = accept(listener, nullptr, nullptr);
        int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        BYTE bytes[PACKET_SIZE_MAX];
        // Echoes fixed-size blocks until a read or write fails, which happens once the client
        // closes its end.
        while (ReceiveAll(fd, bytes, PACKET_HEAD_SIZE + kEndToEndPayload) &&
               SendAll(fd, bytes, PACKET_HEAD_SIZE + kEndToEndPayload)) {
        }
        close(fd);
    });
    int fd = ConnectLoopback(ntohs(address.sin_port));
    std::vector<BYTE> buffer = PlainPacket(kEndToEndPayload);
    for (auto _ : state) {
        if (!SendAll(fd, buffer.data(), PACKET_HEAD_SIZE + kEndToEndPayload) ||
            !ReceiveAll(fd, buffer.data(), PACKET_HEAD_SIZE + kEndToEndPayload))
            break;
        benchmark::DoNotOptimize(buffer.data());
    }
    // Closing before join lets the echo thread's recv return 0 so it leaves its loop; joining
    // first would wait forever.
    close(fd);
    echo.join();
    close(listener);
}
BENCHMARK(BM_PlainLoopbackEcho)->UseRealTime();

}  // namespace

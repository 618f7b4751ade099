#pragma once
// The list packets that the server-list targets read: a sub command byte, a
// 16-bit size (low byte first) and the payload, the last one cut short at the
// input's end; and the same framing for their seeds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

struct tagListPacket {
    std::uint8_t cbSub = 0;
    const std::uint8_t* pPayload = nullptr;
    std::size_t nLength = 0;
};

// The packet at `at`, moving `at` past it; false once too few bytes are left.
inline bool NextListPacket(const std::uint8_t* data, std::size_t size, std::size_t& at, tagListPacket& packet)
{
    if (at + 3 > size) return false;
    packet.cbSub = data[at];
    packet.nLength = std::min<std::size_t>(std::size_t(data[at + 1] | (data[at + 2] << 8)), size - at - 3);
    packet.pPayload = data + at + 3;
    at += 3 + packet.nLength;
    return true;
}

inline std::string ListPacket(std::uint8_t sub, const void* payload, std::size_t size)
{
    std::string bytes;
    bytes += char(sub);
    bytes += char(size & 0xFF);
    bytes += char(size >> 8);
    bytes.append(static_cast<const char*>(payload), size);
    return bytes;
}

#pragma once
// The 12 plain bytes that open a relay connection: the relay forwards the
// stream to the target they name. Shared with the platform peer.

#include "PlatformTypes.h"

constexpr DWORD RELAY_REQUEST_CODE = 888;

#pragma pack(push, 1)
struct tagRelayRequest {
    WORD wLength;         // 12
    DWORD dwCode;         // RELAY_REQUEST_CODE
    DWORD dwTargetAddr;   // IPv4, network byte order
    WORD wTargetPort;     // host value, little-endian
};
#pragma pack(pop)
static_assert(sizeof(tagRelayRequest) == 12);

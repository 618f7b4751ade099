#pragma once
// The addresses the updater fetches from: nexusEx.dat's record (the 8-byte
// UDP endpoint, then tagServerAddress) read from its decoded bytes, and the
// base URLs made of it.

#include "UpdateTypes.h"

#include <string>
#include <vector>

class CServerAddress {
public:
    static constexpr std::size_t kEndpointSize = 8;
    static constexpr std::size_t kRecordSize = 136;

    // False when the bytes are too short for both records.
    static bool Parse(const std::vector<BYTE>& decoded, tagServerAddress& address);
    // "http://" + host + "/", or "" when the host is empty or not a plain
    // host name (letters, digits, ".", "-", one ":" and a port).
    static std::string HostBase(const char* host);
    // "http://" + the dotted address + "/", or "" for address 0.
    static std::string AddressBase(DWORD address);
    // "%d.%d.%d.%d", the first octet from the low byte.
    static std::string Dotted(DWORD address);
};

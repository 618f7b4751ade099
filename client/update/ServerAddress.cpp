#include "ServerAddress.h"

#include <cctype>
#include <cstdio>
#include <cstring>

bool CServerAddress::Parse(const std::vector<BYTE>& decoded, tagServerAddress& address)
{
    if (decoded.size() < kEndpointSize + kRecordSize) return false;
    const BYTE* record = decoded.data() + kEndpointSize;
    auto u32 = [](const BYTE* p) { return DWORD(p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD(p[3]) << 24)); };
    address.dwFirstAddress = u32(record);
    address.dwSecondAddress = u32(record + 4);
    std::memcpy(address.szFirstHost, record + 8, 64);
    std::memcpy(address.szSecondHost, record + 72, 64);
    address.szFirstHost[63] = address.szSecondHost[63] = '\0';
    return true;
}

std::string CServerAddress::HostBase(const char* host)
{
    if (host == nullptr || *host == '\0') return "";
    int colons = 0;
    for (const char* c = host; *c != '\0'; ++c) {
        if (*c == ':') ++colons;
        else if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '.' && *c != '-') return "";
    }
    if (colons > 1 || host[0] == ':') return "";
    return std::string("http://") + host + "/";
}

std::string CServerAddress::Dotted(DWORD address)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", unsigned(address & 0xFF), unsigned((address >> 8) & 0xFF),
                  unsigned((address >> 16) & 0xFF), unsigned(address >> 24));
    return text;
}

std::string CServerAddress::AddressBase(DWORD address)
{
    return address == 0 ? "" : "http://" + Dotted(address) + "/";
}

#include "ServerAddress.h"

#include "ByteReader.h"

#include <cctype>
#include <cstdio>

bool CServerAddress::Parse(const std::vector<BYTE>& decoded, tagServerAddress& address)
{
    CByteReader file(decoded.data(), decoded.size());
    tagServerAddress read;
    // Each read fails when the bytes run out; the result is assigned only after every read
    // succeeds, so address is left unchanged on failure.
    if (!file.Skip(kEndpointSize) || !file.ReadU32(read.dwFirstAddress) || !file.ReadU32(read.dwSecondAddress) ||
        !file.ReadText(read.szFirstHost) || !file.ReadText(read.szSecondHost))
        return false;
    address = read;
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
    // "host:8080" passes, while "a:b:c" and ":80" give "".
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

/*
 * Builds the start-up check's address set, either from the decoded nexusEx.dat bytes or from the
 * built-in defaults, and turns it into the version list's URLs. Parse reads the server record
 * through CServerAddress and reads the UDP endpoint from the start of the same buffer. LocNumber
 * gives the number that each URL carries in its query.
 */
#include "SynchroSource.h"

#include "ByteReader.h"
#include "ServerAddress.h"

#include <cstdio>
#include <cstring>

bool CSynchroSource::Parse(const std::vector<BYTE>& decoded, CSynchroSource& source)
{
    tagServerAddress address;
    if (!CServerAddress::Parse(decoded, address)) return false;
    CByteReader endpoint(decoded.data(), decoded.size());
    WORD reserved = 0, port = 0;
    DWORD udpAddress = 0;
    // The endpoint is read from offset 0 of the same buffer. source is assigned only after both
    // parses succeed, so a failed parse leaves the caller's value as it was.
    if (!endpoint.ReadU16(reserved) || !endpoint.ReadU16(port) || !endpoint.ReadU32(udpAddress)) return false;
    source.m_Endpoint.wReserved = reserved;
    source.m_Endpoint.wPort = port;
    source.m_Endpoint.dwAddress = udpAddress;
    source.m_Address = address;
    return true;
}

DWORD CSynchroSource::ParseDotted(const char* text)
{
    unsigned parts[4];
    char rest = 0;
    if (text == nullptr ||
        std::sscanf(text, "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &rest) != 4)
        return 0;
    DWORD address = 0;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255) return 0;
        address |= DWORD(parts[i]) << (8 * i);
    }
    return address;
}

CSynchroSource CSynchroSource::Defaults(const char* host, const char* address, const char* udpAddress, WORD udpPort)
{
    CSynchroSource source;
    source.m_Address.dwFirstAddress = source.m_Address.dwSecondAddress = ParseDotted(address);
    if (host != nullptr) {
        // snprintf cuts an over-long host to fit the field and still ends it with NUL.
        std::snprintf(source.m_Address.szFirstHost, sizeof(source.m_Address.szFirstHost), "%s", host);
        std::snprintf(source.m_Address.szSecondHost, sizeof(source.m_Address.szSecondHost), "%s", host);
    }
    source.m_Endpoint.dwAddress = ParseDotted(udpAddress);
    source.m_Endpoint.wPort = udpPort;
    return source;
}

std::vector<std::string> CSynchroSource::VersionListUrls(long loc) const
{
    const std::string query = "verify.xml?loc=" + std::to_string(loc);
    std::vector<std::string> urls;
    for (const std::string& base :
         {CServerAddress::HostBase(m_Address.szFirstHost), CServerAddress::HostBase(m_Address.szSecondHost),
          CServerAddress::AddressBase(m_Address.dwFirstAddress), CServerAddress::AddressBase(m_Address.dwSecondAddress)})
        if (!base.empty()) urls.push_back(base + query);
    return urls;
}

bool CSynchroSource::HasHostNames() const
{
    return m_Address.szFirstHost[0] != '\0' && m_Address.szSecondHost[0] != '\0';
}

long CSynchroSource::LocNumber(int month, int day, int hour, int minute)
{
    // For example, 14 March at 09:05 gives 3000000 + 140000 + 900 + 5 = 3140905.
    return long(month) * 1000000 + long(day) * 10000 + long(hour) * 100 + minute;
}

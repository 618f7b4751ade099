#pragma once
// Where the start-up check asks for the version list: the UDP endpoint and
// the server record of nexusEx.dat (or the built-in defaults), and the
// addresses tried in order. The server record is the one the updater reads
// (tagServerAddress).

#include "ServerAddressRecord.h"

#include <string>
#include <vector>

// The 8 bytes in front of the server record.
struct tagSyncEndpoint {
    WORD wReserved = 0;  // not used by the lobby
    WORD wPort = 0;      // UDP port
    DWORD dwAddress = 0;  // IPv4, first octet in the low byte
};

class CSynchroSource {
public:
    // The decoded bytes of nexusEx.dat; false when they are too short for
    // both records (the caller then takes the defaults).
    static bool Parse(const std::vector<BYTE>& decoded, CSynchroSource& source);
    // The defaults: both addresses from one dotted text, both host names from
    // one text, the UDP endpoint from its dotted address and port.
    static CSynchroSource Defaults(const char* host, const char* address, const char* udpAddress, WORD udpPort);
    // "a.b.c.d" with the first octet in the low byte; 0 when it is not one.
    static DWORD ParseDotted(const char* text);

    // The version list's addresses in the order they are tried: the first
    // host name, the second, the first IPv4 address, the second, each with
    // "?loc=" and the number; each only when it is set (a host name that is
    // not a plain host counts as not set).
    std::vector<std::string> VersionListUrls(long loc) const;
    // The worker starts only when neither host name is empty.
    bool HasHostNames() const;

    // month × 1000000 + day × 10000 + hour × 100 + minute (UTC).
    static long LocNumber(int month, int day, int hour, int minute);

    tagSyncEndpoint m_Endpoint;
    tagServerAddress m_Address;
};

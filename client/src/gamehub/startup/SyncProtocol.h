#pragma once
// The start-up check's datagrams (main command 100 of the packet header):
// the query the lobby sends when no version list came over HTTP, and the
// file records of the reply, whose main and sub command are not examined.

#include "PacketHead.h"

constexpr WORD SUB_SYNC_QUERY = 100;

#pragma pack(push, 1)
struct tagSyncQuery {
    WORD wFailureCode;   // the low half of the last HTTP failure's code
    WORD wReserved;      // 0
    DWORD dwDnsAddress;  // the client's first DNS server (network byte order), 0 when none
};

// One 64-byte record of the reply; a reply is a run of them.
struct tagSyncFileItem {
    DWORD dwFileSize;
    char szFileName[24];
    char szFileMD5[36];
};
#pragma pack(pop)
static_assert(sizeof(tagSyncQuery) == 8);
static_assert(sizeof(tagSyncFileItem) == 64);

// One record of the reply; its texts as they lie, all their bytes.
[[nodiscard]] inline bool ReadSyncFileItem(CByteReader& reader, tagSyncFileItem& item)
{
    DWORD size = 0;  // packed: read into a local, never bound to the field
    if (!reader.ReadU32(size) || !reader.Copy(sizeof(item.szFileName), item.szFileName) ||
        !reader.Copy(sizeof(item.szFileMD5), item.szFileMD5))
        return false;
    item.dwFileSize = size;
    return true;
}

// The query's 8 bytes.
inline bool WriteSyncQuery(CByteWriter& writer, const tagSyncQuery& query)
{
    return writer.WriteU16(query.wFailureCode) && writer.WriteU16(query.wReserved) &&
           writer.WriteU32(query.dwDnsAddress);
}

/*
 * Fills the three game-list record types from a CByteReader in their wire order. Numbers are read
 * into locals and byte arrays are copied straight into the record. Each function returns false at
 * the first read that falls short. The record's numeric fields are assigned only after every read
 * has succeeded.
 */
#include "GameListRecords.h"

// The records are packed: numbers go through locals, never through
// references to fields that may lie at any address.

bool ReadGameTypeItem(CByteReader& reader, tagGameTypeItem& item)
{
    // wReserved0 comes first on the wire, ahead of the type id.
    WORD reserved = 0, type = 0;
    if (!reader.ReadU16(reserved) || !reader.ReadU16(type) || !reader.Copy(sizeof(item.cbReserved4), item.cbReserved4) ||
        !reader.Copy(sizeof(item.szTypeName), item.szTypeName))
        return false;
    item.wReserved0 = reserved;
    item.wTypeID = type;
    return true;
}

bool ReadGameKindItem(CByteReader& reader, tagGameKindItem& item)
{
    WORD sort = 0, type = 0, kind = 0, flags = 0;
    DWORD online = 0;
    if (!reader.ReadU16(sort) || !reader.ReadU16(type) || !reader.ReadU16(kind) || !reader.ReadU16(flags) ||
        !reader.ReadU32(online) || !reader.Copy(sizeof(item.szKindName), item.szKindName) ||
        !reader.Copy(sizeof(item.szModuleName), item.szModuleName))
        return false;
    item.wSortID = sort;
    item.wTypeID = type;
    item.wKindID = kind;
    item.wKindFlags = flags;
    item.dwOnLineCount = online;
    return true;
}

bool ReadGameServerItem(CByteReader& reader, tagGameServerItem& item)
{
    // Eight u16 values in wire order: list type, sort, kind, server, list kind, room type, port
    // and reserved. They are stored by index below.
    WORD words[8] = {};
    DWORD version = 0, online = 0, address = 0;
    for (WORD& word : words)
        if (!reader.ReadU16(word)) return false;
    // The three u32 values follow the words: client version, online count, server address.
    if (!reader.ReadU32(version) || !reader.ReadU32(online) || !reader.ReadU32(address) ||
        !reader.Copy(sizeof(item.szProcessName), item.szProcessName) ||
        !reader.Copy(sizeof(item.szServerName), item.szServerName))
        return false;
    item.wListTypeID = words[0];
    item.wSortID = words[1];
    item.wKindID = words[2];
    item.wServerID = words[3];
    item.wListKindID = words[4];
    item.wRoomType = words[5];
    item.wServerPort = words[6];
    item.wReserved14 = words[7];
    item.dwClientVersion = version;
    item.dwOnLineCount = online;
    item.dwServerAddr = address;
    return true;
}

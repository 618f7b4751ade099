#pragma once
// What a room does to the lobby's global server list (the game tree's): it
// finds the items of its switches, adds the rooms its room server lists,
// sets the online counts it learns and removes a room its room server
// removes. The frame hands it to its rooms (IRoomFrame::GetServerList); the
// list itself is CServerListManager.

#include "LobbyShell.h"

class CListServer;
class CListType;

class IRoomServerList {
public:
    virtual CListType* SearchTypeItem(WORD typeId) const = 0;
    virtual CListServer* SearchServerItem(WORD kindId, WORD serverId) const = 0;
    // A room's own list: each record not yet in the list goes in alone, as
    // long as the rooms merged by rooms stay within the list's bound (false
    // when records were dropped).
    virtual bool MergeServerItems(const tagGameServerItem* records, int count) = 0;
    // The item is freed unless held: every open room lets go of it first
    // (IRoomFrame::ReleaseServerItem).
    virtual bool DeleteServerItem(WORD kindId, WORD serverId) = 0;
    virtual bool SetServerOnline(WORD kindId, WORD serverId, DWORD count) = 0;
    virtual bool UpdateServerOnlines(const tagServerOnlineItem* items, int count) = 0;
    // The kind's count becomes the sum of its rooms'.
    virtual bool UpdateKindOnline(WORD kindId, WORD typeId) = 0;
    // The hall's text with the sum of the kinds' counts.
    virtual bool UpdateOnlineTotal() = 0;

protected:
    ~IRoomServerList() = default;
};

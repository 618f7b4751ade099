#pragma once
// What the session does to the room's own list of games and rooms, as its
// room server announces them, and to the compact tree that shows it. The
// room's compact part (CRoomCompact) implements it.

#include "LobbyShell.h"

#include <cstddef>

class IRoomCompactSide {
public:
    // The room the user is in, marked in the tree.
    virtual void CompactSetCurrentServer(WORD serverId) = 0;
    virtual void CompactInsertKinds(const tagGameKindItem* kinds, std::size_t count) = 0;
    virtual void CompactInsertServers(const tagGameServerItem* servers, std::size_t count) = 0;
    virtual void CompactUpdateOnlines(const tagServerOnlineItem* onlines, std::size_t count) = 0;
    virtual void CompactSetServerOnline(WORD kindId, WORD serverId, DWORD count) = 0;
    virtual void CompactUpdateKindOnline(WORD kindId) = 0;
    virtual void CompactDeleteServer(WORD kindId, WORD serverId) = 0;
    virtual void CompactExpandKinds() = 0;
    virtual void CompactClear() = 0;

protected:
    ~IRoomCompactSide() = default;
};

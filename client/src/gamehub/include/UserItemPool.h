#pragma once
// The free user items of the process. Every room's user manager takes from
// its end and gives back to it (last given, first taken). The lobby builds
// one pool (g_UserItemPool, ShellObjects.h) after its other process-wide
// objects and hands it to its rooms (IRoomLobby::GetUserItemPool); its main
// frame deletes the items when it ends. Until then no item is freed, so a
// pointer to a departed user stays a valid (inactive or reused) item.

#include "ArrayTemplate.h"

class CUserItem;

using CUserItemPool = CArrayTemplate<CUserItem*>;

// Deletes every item of the pool and empties it; a deletion that raises is
// passed over.
void DeleteUserItemPool(CUserItemPool& pool);

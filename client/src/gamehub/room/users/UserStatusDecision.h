#pragma once
// What the room does when the room server moves a user (2/101): which
// chairs change, what the game client hears, when the user goes, and, for
// the local user, his pending and queued seats and the game client's start.
// A pure function of the records the room holds and the message; the room
// carries the actions out in their order.

#include "PlatformTypes.h"

#include <vector>

enum class enStatusAction : BYTE {
    ClearChair,          // the chair (table, chair) no longer shows the user
    RemoveWatcher,       // one watcher less on (table, chair)
    SendStatusToGame,    // 3/2 (user id, status)
    InvalidateTopStrip,  // the room window's strip over the list and grid
    DeleteUser,          // the user leaves the room
    UpdateOnlineCounts,  // the room's count in the server lists
    UpdateStatus,        // the record's table, chair and status
    PutOnChair,          // (table, chair), as watcher or player
    SendUserToGame,      // 3/1 with the user's record
    RepaintTable,        // the table redrawn
    ClearPendingSeat,
    ClearQueue,          // the queue seat none, the queued packets dropped
    StartGameClient,
};

struct tagStatusAction {
    enStatusAction Kind;
    DWORD dwUserID = 0;
    WORD wTableID = 0xFFFF;
    WORD wChairID = 0xFFFF;
    BYTE cbStatus = 0;
    bool bWatcher = false;

    bool operator==(const tagStatusAction&) const = default;
};

struct tagSeat {
    WORD wTableID = 0xFFFF;
    WORD wChairID = 0xFFFF;

    bool IsSet() const { return wTableID != 0xFFFF; }
    bool operator==(const tagSeat&) const = default;
};

struct tagStatusInput {
    // The user as his record holds him.
    DWORD dwUserID = 0;
    tagSeat OldSeat;
    BYTE cbOldStatus = 0;
    bool bOldChairShowsUser = false;  // the grid has him on his old chair
    // The message.
    tagSeat NewSeat;
    BYTE cbNewStatus = 0;
    // The local user before the message (no id: none yet).
    DWORD dwLocalUserID = 0;
    tagSeat LocalSeat;
    BYTE cbLocalStatus = 0;
    tagSeat PendingSeat;  // asked for, not yet answered
    tagSeat QueueSeat;    // whose game packets wait for the client
};

std::vector<tagStatusAction> DecideUserStatus(const tagStatusInput& input);

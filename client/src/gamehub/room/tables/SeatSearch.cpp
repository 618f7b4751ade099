/*
 * Walks the tables in a ring from a start table and takes the first that is present, not playing,
 * has a free chair that CheckSitDown allows without messages, and fits one of the wanted kinds.
 * QuickJoin runs that walk with narrower wishes first. When that finds nothing, it walks again
 * with every wish, from table 0.
 */
#include "SeatSearch.h"

#include "RoomStatus.h"

#include <algorithm>

namespace {

// A table counts when any one set wish fits it. With 4 chairs, 4 free fits only all-free, 3 free
// fits partly-free, and 1 free fits both one-free and partly-free.
bool IsWanted(const tagSeatSearch& search, WORD freeChairs, WORD chairs)
{
    if (search.cbPartlyFree != 0 && freeChairs < chairs) return true;
    if (search.cbOneFree != 0 && freeChairs == 1) return true;
    if (search.cbTwoFree != 0 && freeChairs == 2) return true;
    return search.cbAllFree != 0 && freeChairs == chairs;
}

}  // namespace

// Both found fields are reset first, so a failed walk leaves 0xFFFF in each. With zero tables the
// loop never runs, so the modulo below is never taken by zero.
bool FindFreeSeat(const tagSitCheckRoom& room, ITableFrameView& tables, tagSeatSearch& search)
{
    search.wFoundTable = 0xFFFF;
    search.wFoundChair = 0xFFFF;
    const WORD count = tables.GetTableCount();
    // A table keeps at most eight chairs: an empty table is one whose kept
    // chairs are all free, and no table costs more than those.
    const WORD chairs = std::min<WORD>(tables.GetChairCount(), kMaxTableChairs);
    for (WORD i = 0; i < count; ++i) {
        // Example: a start of 5 over 4 tables visits 1, 2, 3, then 0. The start may be any 16-bit
        // value.
        const WORD table = WORD((unsigned(search.wStartTable) + i) % count);
        if (tables.GetTableView(table) == nullptr || tables.IsTablePlaying(table)) continue;
        if (search.cbSkipLocked != 0 && tables.IsTableLocked(table)) continue;
        WORD chair = 0xFFFF;
        const WORD freeChairs = tables.GetFreeChairCount(table, &chair);
        // The chair checked and reported is the one GetFreeChairCount writes back. Without
        // messages, a locked table is still refused here unless the lock was passed or the user is
        // a manager, even with skip-locked off.
        if (freeChairs == 0 || !CheckSitDown(room, tables, table, chair, false, false).bAllowed) continue;
        if (!IsWanted(search, freeChairs, chairs)) continue;
        search.wFoundTable = table;
        search.wFoundChair = chair;
        return true;
    }
    return false;
}

// Refuses with no text outside the serving state. It refuses with a message while a request waits
// or while the local user plays, before any search runs.
tagQuickJoin QuickJoin(const tagSitCheckRoom& room, ITableFrameView& tables, WORD& findTableID)
{
    tagQuickJoin join;
    if (room.nServiceStatus != RoomStatusServing) return join;
    if (room.bRequestPending) {
        join.strMessage = kTextRequestPending;
        return join;
    }
    if (room.pLocalUser != nullptr && LowStatus(room.pLocalUser->cbUserStatus) == US_PLAY) {
        join.strMessage = kTextQuickJoinPlaying;
        return join;
    }
    tagSeatSearch search;
    search.cbOneFree = 1;
    // At a two-chair table, two free chairs means an empty table, so that wish is dropped there.
    search.cbTwoFree = tables.GetChairCount() != 2 ? 1 : 0;
    search.cbPartlyFree = 1;
    search.cbSkipLocked = 1;
    // Starts after the last found table: 3 gives 4, and 0xFFFF wraps to 0.
    search.wStartTable = WORD(findTableID + 1);
    FindFreeSeat(room, tables, search);
    findTableID = search.wFoundTable;
    if (findTableID == 0xFFFF) {
        // The first walk found nothing, so a second walk takes every wish, empty tables included.
        // It starts at table 0 because findTableID is 0xFFFF here and wraps.
        search = tagSeatSearch{1, 1, 1, 1, 1, WORD(findTableID + 1)};
        FindFreeSeat(room, tables, search);
        findTableID = search.wFoundTable;
    }
    if (findTableID == 0xFFFF) {
        join.strMessage = kTextNoTableFound;
        return join;
    }
    join.bFound = true;
    join.wTableID = search.wFoundTable;
    join.wChairID = search.wFoundChair;
    return join;
}

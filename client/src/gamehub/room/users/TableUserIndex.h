#pragma once
// The room's users by the table their records name, each table's in arrival
// order: what a game is sent of its table is found from the table's own
// users, so that a game's ready costs what its table holds, not what the
// room holds.
//
// A user is under at most one table and users at no table are not kept, so
// the index never holds more entries than the room holds users (the room's
// bound, kMaxRoomUsers); one table's share is whatever the records say,
// players and watchers alike. A move costs the logarithm of the table's
// users; the table ids are the server's to choose and are hashed with a key
// of the index's own.

#include "IUserManager.h"
#include "SeededHash.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class CTableUserIndex {
public:
    // A user who arrived after every user already kept, at that table
    // (kInvalidTableID: at none).
    void Arrive(IUserItem* user, WORD table);
    // The user's record names that table now; a user not kept is left out.
    void Move(IUserItem* user, WORD table);
    void Leave(const IUserItem* user);
    void Clear();

    // The users kept under the table, earliest arrival first.
    std::vector<IUserItem*> UsersAt(WORD table) const;

private:
    struct tagEntry {
        std::uint64_t qwArrival = 0;
        WORD wTableID = kInvalidTableID;
    };
    // A table's users by their arrival number: arrival order is the order
    // of these numbers, whatever departures come between.
    using TableUsers = std::map<std::uint64_t, IUserItem*>;

    void Put(IUserItem* user, const tagEntry& entry);
    void Take(const IUserItem* user, const tagEntry& entry);

    std::uint64_t m_qwNextArrival = 0;
    std::unordered_map<const IUserItem*, tagEntry> m_Entries;
    std::unordered_map<WORD, TableUsers, CSeededHash> m_Tables;
};

#pragma once
// The chairs of the grid by the user they show, kept by whoever puts users
// on the grid: a departing user's chairs are found from him, not by a walk
// over every table and chair. Forgetting one chair and taking a user's
// chairs cost what those chairs are, whatever the room's size.

#include "PlatformTypes.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

struct IUserItem;

struct tagChairSeat {
    WORD wTableID = 0;
    WORD wChairID = 0;
};

class CSeatedUsers {
public:
    // The chair (table, chair) showed `before` and shows `after` now; either
    // may be null (an empty chair).
    void Seat(WORD table, WORD chair, IUserItem* before, IUserItem* after)
    {
        if (before == after) return;
        const DWORD key = Key(table, chair);
        if (before != nullptr) {
            auto found = m_Chairs.find(before);
            if (found != m_Chairs.end()) {
                found->second.erase(key);
                if (found->second.empty()) m_Chairs.erase(found);
            }
        }
        if (after != nullptr) m_Chairs[after].insert(key);
    }

    // The chairs that show the user, forgotten here.
    std::vector<tagChairSeat> Take(IUserItem* user)
    {
        std::vector<tagChairSeat> seats;
        auto found = m_Chairs.find(user);
        if (found == m_Chairs.end()) return seats;
        seats.reserve(found->second.size());
        for (DWORD key : found->second) seats.push_back({WORD(key >> 16), WORD(key & 0xFFFF)});
        m_Chairs.erase(found);
        return seats;
    }

    void Clear() { m_Chairs.clear(); }
    // Users shown on at least one chair.
    std::size_t GetUserCount() const { return m_Chairs.size(); }

private:
    static DWORD Key(WORD table, WORD chair) { return (DWORD(table) << 16) | chair; }

    std::unordered_map<IUserItem*, std::unordered_set<DWORD>> m_Chairs;
};

#pragma once
// The users of one room connection of the platform peer, as its room server
// keeps them: the logged-on user first, then the others of a source, each on
// the seat the server gave him. The room's user-enter message (2/100) is
// written from them with the demo room's encoder, whole records in each
// packet.
//
// Sources:
//   demo        the demo room's readable users (DemoRoom.h): friends of the
//               test account, members of the local user's club, disliked
//               users, a manager, watchers and players; ids below
//   crowd       users of the demo room's generator (5,000 unless Fill is
//               told how many), the same each time
// Ids of the demo source a test can rely on (the local user takes the
// logged-on user's id, name and club 77):
//   10002-10004 friends (10004 also of club 77)   10005-10008 club 77
//   10008, 10022, 10023 disliked in the demo       10011 a manager (every
//   10009 a guest of special rank 2                       manager-right bit)
// The peer has no friend list: "friend" and "disliked" are what the demo
// intends; the lobby's own list decides.

#include "Conversation.h"
#include "RoomUserRecord.h"

#include <string>
#include <vector>

constexpr DWORD kRoomFriendIds[] = {10002, 10003, 10004};
constexpr DWORD kRoomDislikedId = 10022;
constexpr DWORD kRoomManagerId = 10011;
constexpr DWORD kRoomClubId = 77;
// No user of any source has it.
constexpr DWORD kRoomUnknownUserId = 999999;
constexpr std::size_t kRoomCrowdSize = 5000;

class CRoomUserSet {
public:
    static const std::vector<std::string>& SourceNames();

    // false for a source it does not know. The users are seated over tables
    // of chairs in their order; those who do not fit stand. crowd is the
    // crowd source's count, the local user among them.
    bool Fill(const std::string& source, DWORD localId, const std::string& localName, WORD tables, WORD chairs,
              std::size_t crowd = kRoomCrowdSize);
    // Every user but the local one seated (status sit) at a table of his
    // own, the tables spread evenly over tables, the i-th on chair i mod
    // chairs; nothing changes when there are more of them than tables.
    void Spread(WORD tables, WORD chairs);

    const std::vector<tagRoomUserRecord>& Users() const { return m_Users; }
    tagRoomUserRecord* Find(DWORD userId);
    const tagRoomUserRecord* Find(DWORD userId) const;
    tagRoomUserRecord& Local() { return m_Users.front(); }
    // The user on the chair (a watcher does not count); null for none.
    const tagRoomUserRecord* OnChair(WORD table, WORD chair) const;
    // Users on the chairs of the playing tables play, the others there do not.
    void MatchTables(const std::vector<unsigned long>& playing);

    // Each user's record as 2/100 carries it, in order.
    std::vector<Bytes> EnterRecords() const;
    // Records into packets of whole records within the payload limit.
    static std::vector<Bytes> Pack(const std::vector<Bytes>& records);

private:
    std::vector<tagRoomUserRecord> m_Users;
};

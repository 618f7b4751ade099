/*
 * Holds one room's users with the local user always first, filled from the demo room or from a
 * generated crowd and seated over the room's tables. It also turns the users into user-enter
 * records packed into payload-sized packets. Fill must succeed before Local, Spread or Find are
 * used, because they rely on m_Users and its front. A user's status lives in the low four bits of
 * cbUserStatus, and Spread and MatchTables keep the high bits when they change it.
 */
#include "RoomUserSet.h"

#include "DemoRoom.h"
#include "IUserManager.h"
#include "PacketHead.h"

#include <algorithm>
#include <cstdio>

namespace {

// Every bit the lobby's manager commands test.
constexpr DWORD kAllManagerRights = 0x0020 | 0x0100 | 0x0200 | 0x0400 | 0x2000;
constexpr unsigned kCrowdSeed = 7;

// Only the low nibble is the seat status; the high bits are left as they are.
BYTE StatusOf(const tagRoomUserRecord& user) { return BYTE(user.cbUserStatus & 0x0F); }

}  // namespace

const std::vector<std::string>& CRoomUserSet::SourceNames()
{
    static const std::vector<std::string> names = {"demo", "crowd"};
    return names;
}

bool CRoomUserSet::Fill(const std::string& source, DWORD localId, const std::string& localName, WORD tables, WORD chairs,
                        std::size_t crowd)
{
    std::vector<tagRoomUserRecord> users;
    // A crowd of zero is refused the same way as an unknown source is.
    if (source == "demo") users = MakeDemoRoom().Users;
    else if (source == "crowd" && crowd > 0) users = MakeGeneratedRoom(int(crowd), 1, kCrowdSeed).Users;
    else return false;

    // The logged-on user enters standing, so that the lobby starts no game.
    tagRoomUserRecord& local = users.front();
    // The first record of the source is taken over as the local user.
    local.dwUserID = localId;
    local.dwClubID = kRoomClubId;
    local.wTableID = kInvalidTableID;
    local.wChairID = kInvalidChairID;
    local.cbUserStatus = US_FREE;
    std::snprintf(local.szName, sizeof(local.szName), "%s", localName.c_str());
    // Any later record with the local id is dropped, so the id stays unique. The erase starts
    // after front so that the local user itself survives.
    users.erase(std::remove_if(users.begin() + 1, users.end(),
                               [localId](const tagRoomUserRecord& u) { return u.dwUserID == localId; }),
                users.end());
    for (tagRoomUserRecord& user : users)
        if (user.dwUserID == kRoomManagerId) user.dwManagerRight = kAllManagerRights;

    // Seated in order over this room's tables; a watcher watches the chair
    // last taken.
    const std::size_t seats = std::size_t(tables) * chairs;
    std::size_t next = 0;
    for (tagRoomUserRecord& user : users) {
        // The local user and anyone whose status is below US_SIT keep their place and stay
        // unseated.
        if (&user == &users.front() || StatusOf(user) < US_SIT) continue;
        const bool watching = StatusOf(user) == US_LOOKON;
        // A watcher who comes before any player has no chair to watch, and a player who comes
        // after every seat is taken has none left. Both stand free.
        if ((watching && next == 0) || (!watching && next >= seats)) {
            user.wTableID = kInvalidTableID, user.wChairID = kInvalidChairID, user.cbUserStatus = US_FREE;
            continue;
        }
        // For example, with tables 2 and chairs 3 there are 6 seats. The fourth player takes seat
        // 3, which is table 1, chair 0. A watcher who follows him also gets seat 3.
        const std::size_t seat = watching ? next - 1 : next++;
        user.wTableID = WORD(seat / chairs);
        user.wChairID = WORD(seat % chairs);
    }
    m_Users = std::move(users);
    return true;
}

void CRoomUserSet::Spread(WORD tables, WORD chairs)
{
    const std::size_t others = m_Users.size() - 1;
    // With more users than tables, or with no chairs, nothing changes. This also avoids dividing
    // by zero in the modulo below.
    if (others == 0 || others > tables || chairs == 0) return;
    for (std::size_t i = 0; i < others; ++i) {
        tagRoomUserRecord& user = m_Users[i + 1];
        // For example, 3 others over 10 tables get tables 0, 3 and 6, on chairs 0, 1 and 2 modulo
        // chairs.
        user.wTableID = WORD(i * tables / others);
        user.wChairID = WORD(i % chairs);
        user.cbUserStatus = BYTE((user.cbUserStatus & 0xF0) | US_SIT);
    }
}

const tagRoomUserRecord* CRoomUserSet::Find(DWORD userId) const
{
    auto found = std::find_if(m_Users.begin(), m_Users.end(), [userId](const tagRoomUserRecord& u) { return u.dwUserID == userId; });
    return found != m_Users.end() ? &*found : nullptr;
}

tagRoomUserRecord* CRoomUserSet::Find(DWORD userId)
{
    // The non-const overload forwards to the const one, so the search is written once.
    return const_cast<tagRoomUserRecord*>(static_cast<const CRoomUserSet&>(*this).Find(userId));
}

const tagRoomUserRecord* CRoomUserSet::OnChair(WORD table, WORD chair) const
{
    for (const tagRoomUserRecord& user : m_Users)
        if (user.wTableID == table && user.wChairID == chair && StatusOf(user) >= US_SIT && StatusOf(user) != US_LOOKON)
            return &user;
    return nullptr;
}

void CRoomUserSet::MatchTables(const std::vector<unsigned long>& playing)
{
    for (tagRoomUserRecord& user : m_Users) {
        const BYTE status = StatusOf(user);
        // Only users seated at a table whose status is sit, ready or play are reconciled; playing
        // holds table ids.
        if (user.wTableID == kInvalidTableID || (status != US_SIT && status != US_READY && status != US_PLAY)) continue;
        const bool plays = std::find(playing.begin(), playing.end(), user.wTableID) != playing.end();
        // A player at a table not in the list drops to ready, and a sitting or ready user at a
        // listed table becomes play. Someone sitting at an unlisted table is left unchanged.
        if (plays != (status == US_PLAY)) user.cbUserStatus = BYTE((user.cbUserStatus & 0xF0) | (plays ? US_PLAY : US_READY));
    }
}

std::vector<Bytes> CRoomUserSet::EnterRecords() const
{
    std::vector<Bytes> records;
    records.reserve(m_Users.size());
    for (const tagRoomUserRecord& user : m_Users) records.push_back(EncodeUserEnter(user, 0));
    return records;
}

std::vector<Bytes> CRoomUserSet::Pack(const std::vector<Bytes>& records)
{
    std::vector<Bytes> packets;
    for (const Bytes& record : records) {
        // A new packet starts when the record would push the current one past PACKET_PAYLOAD_MAX,
        // so records are never split. Empty input gives no packets.
        if (packets.empty() || packets.back().size() + record.size() > PACKET_PAYLOAD_MAX) packets.emplace_back();
        packets.back().insert(packets.back().end(), record.begin(), record.end());
    }
    return packets;
}

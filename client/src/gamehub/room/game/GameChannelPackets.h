#pragma once
// What a room sends its game client over the channel and reads from it,
// built from the records of RoomGameRecords.h: the room's data, a user's
// record with its items, his status and score, the relayed packets and the
// sign table in pieces; and the client's relayed packet, seat and relation.
// Each reader checks the size before it reads a byte; a size that disagrees
// is refused.

#include "FramekitInterface.h"
#include "LobbyShell.h"
#include "RoomGameRecords.h"
#include "RoomPackets.h"
#include "RoomUserRecord.h"

#include <string_view>
#include <vector>

struct tagRoomGameContext {
    WORD wServerType = 0;
    DWORD dwTableParam = 0;
    WORD wChairCount = 0;
    bool bHideIdentity = false;
    bool bTrusteeWait = false;
};

// 2/1 for the local user in the room of these records.
tagRoomGameInfo MakeRoomGameInfo(const tagRoomUserRecord& local, const tagGameKindItem& kind,
                                 const tagGameServerItem& server, const tagRoomGameContext& context);

// 3/1: the record (user-right bit 30 cleared), then its items in their
// order; passwordDigest only for the local user's own record (null for
// every other). Texts go with their NUL.
RoomBytes BuildGameUserInfo(const tagRoomUserRecord& user, const char* passwordDigest);

// 3/2
tagGameUserStatus MakeGameUserStatus(DWORD userId, BYTE status);
// 3/3 from 2/107: its ids and values, and the score block as received.
tagGameUserScore MakeGameUserScore(const tagUserUpdateNotice& update);

// What the friend-list component keeps of a relation set for a user.
tagRelationRecord MakeRelationRecord(const tagRoomUserRecord& user, BYTE relation);

// 1/2: a room server's packet for the client.
RoomBytes BuildRelayData(WORD main, WORD sub, const void* payload, std::size_t size);
// The sign table as 1/2 data, each piece headed (102, 553) and holding the
// records that were collected when they first passed 4043 bytes (110 of
// them), the rest last. No signs, no piece.
std::vector<RoomBytes> BuildSignTableData(const std::vector<tagSignItem>& signs);

// 1/1 from the client: main, sub and the payload (null when empty); false
// below the 4 bytes of its head.
struct tagRelayPacket {
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    const BYTE* pcbPayload = nullptr;
    WORD wPayloadSize = 0;
};
bool ReadRelayData(const void* data, std::size_t size, tagRelayPacket& packet);
// 4/3 and 4/4 from the client: exactly their records.
bool ReadGameSitRequest(const void* data, std::size_t size, tagGameSitRequest& request);
bool ReadGameRelation(const void* data, std::size_t size, tagGameRelation& relation);

/*
 * Builds the records and byte buffers a room sends its game client over the channel, and parses
 * what the client sends back. Fixed records are filled field by field from the room's user, kind
 * and server records. Byte buffers are made with CByteWriter, and the user record's typed items
 * are added after the fixed record with CSendPacketHelper. The sign table is split into relay
 * pieces by size. ReadRelayData resets its output and fills it only when the sizes check out.
 */
#include "GameChannelPackets.h"

#include "ChannelMessage.h"
#include "PacketItem.h"

#include <cstring>

namespace {

constexpr DWORD kUserRightBit30 = 0x40000000;
// A piece is sent as soon as the collected bytes pass this limit, so a piece can exceed it by up
// to one record.
constexpr std::size_t kSignTablePieceLimit = 4043;

template <std::size_t N>
void CopyField(char (&target)[N], const char (&source)[N])
{
    // The writer is bounded to the target's N bytes.
    CByteWriter writer(target, N);
    writer.WriteText(FieldText(source), N);
}

// A text item with its NUL; the field bounds the text.
template <std::size_t N>
void AddTextItem(CSendPacketHelper& items, const char (&field)[N], WORD type)
{
    // One byte more than the field and zeroed, so a field filled to all N bytes without a NUL
    // still gets one. Example: "abc" in a 32-byte field is sent as a 4-byte item.
    char text[N + 1] = {};
    std::string_view value = FieldText(field);
    std::memcpy(text, value.data(), value.size());
    items.AddPacket(text, WORD(value.size() + 1), type);
}

}  // namespace

tagRoomGameInfo MakeRoomGameInfo(const tagRoomUserRecord& local, const tagGameKindItem& kind,
                                 const tagGameServerItem& server, const tagRoomGameContext& context)
{
    // Value-initialised, so any field not set below and the tails of the name fields are zero.
    tagRoomGameInfo info{};
    info.dwUserID = local.dwUserID;
    info.wTableID = local.wTableID;
    info.wChairID = local.wChairID;
    info.wKindID = kind.wKindID;
    info.wServerID = server.wServerID;
    info.wServerType = context.wServerType;
    info.dwTableParam = context.dwTableParam;
    info.wChairCount = context.wChairCount;
    info.cbHideIdentity = context.bHideIdentity ? 1 : 0;
    info.cbTrusteeWait = context.bTrusteeWait ? 1 : 0;
    CopyField(info.szKindName, kind.szKindName);
    CopyField(info.szServerName, server.szServerName);
    return info;
}

RoomBytes BuildGameUserInfo(const tagRoomUserRecord& user, const char* passwordDigest)
{
    tagGameUserInfo info{};
    info.wFaceID = user.wFaceID;
    info.wSignID = user.wSignID;
    info.dwUserID = user.dwUserID;
    info.dwClubID = user.dwClubID;
    info.dwReserved = user.dwReserved;
    info.dwExtraValue1 = user.dwExtraValue1;
    info.dwExtraValue2 = user.dwExtraValue2;
    // The game client is no place for the user's own-colour right.
    info.dwUserRight = user.dwUserRight & ~kUserRightBit30;
    info.dwManagerRight = user.dwManagerRight;
    info.cbFaceVariant = user.cbFaceVariant;
    info.cbMemberFlag = user.cbMemberFlag;
    info.cbSpecialRank = user.cbSpecialRank;
    info.wTableID = user.wTableID;
    info.wChairID = user.wChairID;
    info.cbUserStatus = user.cbUserStatus;
    info.Score = RecordScore(user);
    info.dwMatchNumber = user.dwMatchNumber;
    info.dwMemberDays = user.dwMemberDays;
    info.cbMemberLevel = user.cbMemberLevel;
    info.cbMatchFlag = user.cbMatchFlag;

    // Allocated at the channel's maximum: the fixed record goes first, the items follow, and the
    // buffer is trimmed at the end.
    RoomBytes bytes(CHANNEL_USER_RECORD_MAX);
    CByteWriter writer(bytes.data(), bytes.size());
    WriteRoomRecord(writer, info);
    // The helper writes only into the space after the fixed record.
    CSendPacketHelper items(bytes.data() + sizeof(info), WORD(bytes.size() - sizeof(info)));
    AddTextItem(items, user.szName, USER_ITEM_NAME);
    AddTextItem(items, user.szNickname, USER_ITEM_NICKNAME);
    // The relation is sent as a single-byte item.
    items.AddPacket(&user.cbRelation, 1, USER_ITEM_RELATION);
    AddTextItem(items, user.szText400, USER_ITEM_TEXT400);
    AddTextItem(items, user.szText401, USER_ITEM_TEXT401);
    AddTextItem(items, user.szPlace, USER_ITEM_PLACE);
    items.AddPacket(user.cbDataBlock, sizeof(user.cbDataBlock), USER_ITEM_DATA_BLOCK);
    if (passwordDigest != nullptr) {
        // A zero-padded field the size of the logon token, written only for the record given a
        // digest.
        char digest[sizeof(tagLogonUserData::szToken)] = {};
        CByteWriter field(digest, sizeof(digest));
        field.WriteText(passwordDigest, sizeof(digest));
        items.AddPacket(digest, sizeof(digest), USER_ITEM_PASSWORD);
        // Clears the stack copy once the item has been added to the packet.
        std::memset(digest, 0, sizeof(digest));
    }
    // Keeps only the fixed record plus the items actually added.
    bytes.resize(sizeof(info) + items.GetDataSize());
    return bytes;
}

tagGameUserStatus MakeGameUserStatus(DWORD userId, BYTE status)
{
    tagGameUserStatus record{};
    record.dwUserID = userId;
    record.cbUserStatus = status;
    return record;
}

tagGameUserScore MakeGameUserScore(const tagUserUpdateNotice& update)
{
    tagGameUserScore score{};
    score.dwUserID = update.dwUserID;
    score.dwExtraValue1 = update.dwExtraValue1;
    score.dwExtraValue2 = update.dwExtraValue2;
    score.Score = update.Score;
    return score;
}

tagRelationRecord MakeRelationRecord(const tagRoomUserRecord& user, BYTE relation)
{
    tagRelationRecord record{};
    record.dwUserID = user.dwUserID;
    record.wFaceID = user.wFaceID;
    record.dwRelation = relation;
    CopyField(record.szName, user.szName);
    return record;
}

RoomBytes BuildRelayData(WORD main, WORD sub, const void* payload, std::size_t size)
{
    // The buffer holds the head plus the payload; a size of 0 sends only the head, and the payload
    // is never read.
    RoomBytes bytes(CHANNEL_RELAY_HEAD + size);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(main);
    writer.WriteU16(sub);
    if (size != 0) writer.Write(payload, size);
    return bytes;
}

std::vector<RoomBytes> BuildSignTableData(const std::vector<tagSignItem>& signs)
{
    std::vector<RoomBytes> pieces;
    RoomBytes records;
    // Wraps the collected records in one relay piece and starts a new collection.
    auto send = [&] {
        pieces.push_back(BuildRelayData(MAIN_RS_GAME_LAST, SUB_RS_SIGN_TABLE, records.data(), records.size()));
        records.clear();
    };
    for (const tagSignItem& sign : signs) {
        const RoomBytes record = RoomRecordBytes(sign);
        records.insert(records.end(), record.begin(), record.end());
        // Checked after appending, so the record that crosses the limit goes into the current
        // piece.
        if (records.size() > kSignTablePieceLimit) send();
    }
    // Sends what is left; an empty sign list gives no pieces.
    if (!records.empty()) send();
    return pieces;
}

bool ReadRelayData(const void* data, std::size_t size, tagRelayPacket& packet)
{
    // Reset first, so every false return leaves an empty packet.
    packet = tagRelayPacket{};
    CByteReader reader(data, size);
    WORD main = 0, sub = 0;
    if (!reader.ReadU16(main) || !reader.ReadU16(sub)) return false;
    const std::size_t rest = reader.GetRemaining();
    const BYTE* payload = nullptr;
    // Anything over CHANNEL_DATA_MAX is refused; with no payload, the pointer stays null.
    if (rest > CHANNEL_DATA_MAX || (rest != 0 && !reader.View(rest, payload))) return false;
    packet = tagRelayPacket{main, sub, payload, WORD(rest)};
    return true;
}

bool ReadGameSitRequest(const void* data, std::size_t size, tagGameSitRequest& request)
{
    // The size must match the record exactly.
    return ReadExactRecord(data, size, request);
}

bool ReadGameRelation(const void* data, std::size_t size, tagGameRelation& relation)
{
    return ReadExactRecord(data, size, relation);
}

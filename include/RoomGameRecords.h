#pragma once
// The records of users, seats and chat beside RoomProtocol.h's, and those
// that travel between a room and its game client over the channel
// (ChannelMessage.h carries them). Packed and in wire order, their sizes and
// offsets fixed here once; read through CByteReader (ReadRoomRecord) and
// written through CByteWriter (WriteRoomRecord), field texts as they lie
// (FieldText bounds them).

#include "RoomProtocol.h"
#include "RoomUserRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// ---------------------------------------------------------------------------
// The room connection.

// 2/100 holds one or more user records back to back: this fixed part, then
// packed items up to the record's size (an item of type 0 ends them early).
constexpr WORD USER_ITEM_NAME = 2;
constexpr WORD USER_ITEM_NICKNAME = 3;
constexpr WORD USER_ITEM_TEXT400 = 400;
constexpr WORD USER_ITEM_TEXT401 = 401;
constexpr WORD USER_ITEM_DATA_BLOCK = 403;
// Only in the game client's copy of a record.
constexpr WORD USER_ITEM_PASSWORD = 6;
constexpr WORD USER_ITEM_RELATION = 402;
constexpr WORD USER_ITEM_PLACE = 404;

// The widest text item a user record keeps (31 characters and the NUL).
constexpr WORD USER_ITEM_TEXT_MAX = 32;

// The sign table relayed to the game client (main 102).
constexpr WORD SUB_RS_SIGN_TABLE = 553;

// 2/1 and 2/2: the password's field, 32 characters and its NUL.
constexpr std::size_t TABLE_PASSWORD_FIELD = sizeof(tagSitRequest::szTablePass);
constexpr std::size_t TABLE_PASSWORD_MAX = TABLE_PASSWORD_FIELD - 1;

#pragma pack(push, 1)

// 2/100, the fixed part of one user record.
struct tagUserEnterHead {
    WORD wRecordSize;      // this record with its items
    WORD wFaceID;
    WORD wSignID;
    DWORD dwUserID;
    DWORD dwClubID;
    DWORD dwReserved;
    DWORD dwExtraValue1;
    DWORD dwExtraValue2;
    DWORD dwUserRight;
    DWORD dwManagerRight;
    BYTE cbFaceVariant;
    BYTE cbMemberFlag;
    BYTE cbSpecialRank;
    WORD wTableID;         // 0xFFFF: at no table
    WORD wChairID;
    BYTE cbUserStatus;
    tagScoreBlock Score;   // its last four bytes unread
    DWORD dwMatchNumber;
    DWORD dwMemberDays;
    DWORD dwClientAddr;    // IPv4, network order; 0 none
    BYTE cbMemberLevel;
    BYTE cbMatchFlag;
};

// 2/200 both ways: the head, then the line with its NUL (wChatLength bytes).
struct tagUserChat {
    WORD wChatLength;      // the line's length + 1
    DWORD dwSendUserID;
    DWORD dwTargetUserID;  // 0: nobody
    DWORD dwWhisper;
    char szChatMessage[ROOM_CHAT_TEXT_MAX];
};

#pragma pack(pop)

static_assert(sizeof(tagUserEnterHead) == ROOM_USER_ENTER_HEAD);
static_assert(offsetof(tagUserEnterHead, dwUserID) == 6);
static_assert(offsetof(tagUserEnterHead, dwUserRight) == 26);
static_assert(offsetof(tagUserEnterHead, cbFaceVariant) == 34);
static_assert(offsetof(tagUserEnterHead, wTableID) == 37);
static_assert(offsetof(tagUserEnterHead, cbUserStatus) == 41);
static_assert(offsetof(tagUserEnterHead, Score) == 42);
static_assert(offsetof(tagUserEnterHead, dwMatchNumber) == 82);
static_assert(offsetof(tagUserEnterHead, dwClientAddr) == 90);
static_assert(offsetof(tagUserEnterHead, cbMatchFlag) == 95);
static_assert(sizeof(tagUserChat) == sizeof(tagUserChatHead) + ROOM_CHAT_TEXT_MAX);
static_assert(offsetof(tagUserChat, dwSendUserID) == offsetof(tagUserChatHead, dwSendUserID));
static_assert(offsetof(tagUserChat, dwWhisper) == offsetof(tagUserChatHead, dwWhisper));
static_assert(offsetof(tagUserChat, szChatMessage) == 14);

// ---------------------------------------------------------------------------
// The channel between a room and its game client: main and sub commands.

// From the client: it is ready (its window is the sender), it is closing.
constexpr WORD CHANNEL_MAIN_CLIENT = 0;
constexpr WORD CHANNEL_SUB_READY = 1;
constexpr WORD CHANNEL_SUB_CLOSING = 3;
// Packets of the room server: to it (from the client), from it (to the
// client), and the client's wish to re-enrol in the match when it closes.
constexpr WORD CHANNEL_MAIN_RELAY = 1;
constexpr WORD CHANNEL_SUB_TO_SERVER = 1;
constexpr WORD CHANNEL_SUB_FROM_SERVER = 2;
constexpr WORD CHANNEL_SUB_REENROL = 3;
// To the client: the room's and the local user's data.
constexpr WORD CHANNEL_MAIN_ROOM = 2;
constexpr WORD CHANNEL_SUB_ROOM_DATA = 1;
// To the client: users and the local table.
constexpr WORD CHANNEL_MAIN_USERS = 3;
constexpr WORD CHANNEL_SUB_USER_RECORD = 1;
constexpr WORD CHANNEL_SUB_USER_STATUS = 2;
constexpr WORD CHANNEL_SUB_USER_SCORE = 3;
constexpr WORD CHANNEL_SUB_TABLE_PLAYING = 4;
constexpr WORD CHANNEL_SUB_TABLE_STOPPED = 5;
// Control: to the client all data sent and close; from it sit down and set
// a relation.
constexpr WORD CHANNEL_MAIN_CONTROL = 4;
constexpr WORD CHANNEL_SUB_ALL_SENT = 1;
constexpr WORD CHANNEL_SUB_CLOSE = 2;
constexpr WORD CHANNEL_SUB_SIT_DOWN = 3;
constexpr WORD CHANNEL_SUB_SET_RELATION = 4;

// 1/1 and 1/2 carry u16 main, u16 sub, then the packet's payload.
constexpr std::size_t CHANNEL_RELAY_HEAD = 4;
// A user record with its items is built in this many bytes.
constexpr std::size_t CHANNEL_USER_RECORD_MAX = 8184;

#pragma pack(push, 1)

// 2/1: the room's and the local user's data.
struct tagRoomGameInfo {
    DWORD dwUserID;
    WORD wTableID;
    WORD wChairID;
    WORD wKindID;
    WORD wServerID;
    WORD wServerType;
    DWORD dwTableParam;
    WORD wChairCount;
    BYTE cbHideIdentity;
    BYTE cbTrusteeWait;
    BYTE cbReserved[4];
    char szKindName[32];
    char szServerName[32];
};

// 3/1: one user's record, then packed items (name, nickname, relation,
// texts 400 and 401, place, data block; the local user's own record last
// the password digest).
struct tagGameUserInfo {
    WORD wReserved;
    WORD wFaceID;
    WORD wSignID;
    DWORD dwUserID;
    DWORD dwClubID;
    DWORD dwReserved;
    DWORD dwExtraValue1;
    DWORD dwExtraValue2;
    DWORD dwUserRight;     // bit 30 cleared
    DWORD dwManagerRight;
    BYTE cbFaceVariant;
    BYTE cbMemberFlag;
    BYTE cbSpecialRank;
    WORD wTableID;
    WORD wChairID;
    BYTE cbUserStatus;
    tagScoreBlock Score;   // its last four bytes zero
    DWORD dwMatchNumber;
    DWORD dwMemberDays;
    BYTE cbMemberLevel;
    BYTE cbMatchFlag;
};

// 3/2
struct tagGameUserStatus {
    DWORD dwUserID;
    WORD wReserved;
    BYTE cbUserStatus;
};

// 3/3
struct tagGameUserScore {
    DWORD dwUserID;
    DWORD dwExtraValue1;
    DWORD dwExtraValue2;
    tagScoreBlock Score;
};

// 4/3 from the client: the seat it asks for.
struct tagGameSitRequest {
    WORD wTableID;
    WORD wChairID;
};

// 4/4 from the client: the local user's relation to a player.
struct tagGameRelation {
    BYTE cbRelation;
    DWORD dwUserID;
};

// What the friend-list component keeps of a relation set in a room.
struct tagRelationRecord {
    DWORD dwUserID;
    WORD wFaceID;
    WORD wReserved;
    DWORD dwRelation;      // 0 none, 1 friend, 2 disliked
    BYTE cbReserved[128];
    char szName[32];
};

#pragma pack(pop)

static_assert(sizeof(tagRoomGameInfo) == 90);
static_assert(offsetof(tagRoomGameInfo, wKindID) == 8);
static_assert(offsetof(tagRoomGameInfo, dwTableParam) == 14);
static_assert(offsetof(tagRoomGameInfo, wChairCount) == 18);
static_assert(offsetof(tagRoomGameInfo, cbHideIdentity) == 20);
static_assert(offsetof(tagRoomGameInfo, cbTrusteeWait) == 21);
static_assert(offsetof(tagRoomGameInfo, szKindName) == 26);
static_assert(offsetof(tagRoomGameInfo, szServerName) == 58);
static_assert(sizeof(tagGameUserInfo) == 92);
static_assert(offsetof(tagGameUserInfo, dwUserID) == 6);
static_assert(offsetof(tagGameUserInfo, dwUserRight) == 26);
static_assert(offsetof(tagGameUserInfo, wTableID) == 37);
static_assert(offsetof(tagGameUserInfo, cbUserStatus) == 41);
static_assert(offsetof(tagGameUserInfo, Score) == 42);
static_assert(offsetof(tagGameUserInfo, dwMatchNumber) == 82);
static_assert(offsetof(tagGameUserInfo, cbMemberLevel) == 90);
static_assert(offsetof(tagGameUserInfo, cbMatchFlag) == 91);
static_assert(sizeof(tagGameUserStatus) == 7);
static_assert(offsetof(tagGameUserStatus, cbUserStatus) == 6);
static_assert(sizeof(tagGameUserScore) == 52);
static_assert(offsetof(tagGameUserScore, Score) == 12);
static_assert(sizeof(tagGameSitRequest) == 4);
static_assert(sizeof(tagGameRelation) == 5);
static_assert(offsetof(tagGameRelation, dwUserID) == 1);
static_assert(sizeof(tagRelationRecord) == 172);
static_assert(offsetof(tagRelationRecord, dwRelation) == 8);
static_assert(offsetof(tagRelationRecord, szName) == 140);

// A record's nine words from its score to its extra value 3 lie in a row,
// as the score block's first 36 bytes do.
constexpr std::size_t ROOM_SCORE_WORDS_SIZE = offsetof(tagScoreBlock, cbReserved36);
static_assert(offsetof(tagRoomUserRecord, dwExtraValue3) + 4 - offsetof(tagRoomUserRecord, lScore) ==
              ROOM_SCORE_WORDS_SIZE);

inline void SetRecordScore(tagRoomUserRecord& user, const tagScoreBlock& score)
{
    std::memcpy(&user.lScore, &score, ROOM_SCORE_WORDS_SIZE);
}

inline tagScoreBlock RecordScore(const tagRoomUserRecord& user)
{
    tagScoreBlock score{};
    std::memcpy(&score, &user.lScore, ROOM_SCORE_WORDS_SIZE);
    return score;
}

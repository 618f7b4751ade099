#pragma once
// The room connection's commands and records, as the client and the room
// server (the platform peer's among them) both read and write them: main and
// sub commands, the packed records with their sizes and offsets fixed here
// once, and the size rule of every command a client receives.
//
// Payloads are read only through CByteReader: a handler first asks
// IsRoomPayloadSizeAllowed, then copies each record out of the reader
// (ReadRoomRecord) or reads its fields. The records are packed and kept in
// wire order; numbers are little-endian, texts GBK and NUL-terminated inside
// their fields (a received field need not be: read it with FieldText).

#include "ByteReader.h"
#include "ByteWriter.h"
#include "PacketHead.h"
#include "PlatformTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Records are copied between the wire and memory byte for byte.
static_assert(std::endian::native == std::endian::little);

// ---------------------------------------------------------------------------
// Commands.

// The main commands (MAIN_RS_*) are PacketHead.h's.

constexpr WORD SUB_RS_LOGON_USER = 2;
constexpr WORD SUB_RS_LOGON_SUCCESS = 100;
constexpr WORD SUB_RS_LOGON_ERROR = 101;
constexpr WORD SUB_RS_LOGON_OTHER_ROOM = 102;
constexpr WORD SUB_RS_LOGON_FINISH = 103;

constexpr WORD SUB_RS_USER_SIT_REQ = 1;
constexpr WORD SUB_RS_USER_LOOKON_REQ = 2;
constexpr WORD SUB_RS_USER_STANDUP_REQ = 3;
constexpr WORD SUB_RS_USER_LEAVE_GAME_REQ = 4;
constexpr WORD SUB_RS_USER_ENTER = 100;
constexpr WORD SUB_RS_USER_STATUS = 101;
constexpr WORD SUB_RS_USER_SCORE = 102;
constexpr WORD SUB_RS_USER_SEAT_RESET = 103;
constexpr WORD SUB_RS_USER_UPDATE = 107;
constexpr WORD SUB_RS_USER_CHAT = 200;
constexpr WORD SUB_RS_USER_RULE = 202;
constexpr WORD SUB_RS_USER_INVITE = 300;
constexpr WORD SUB_RS_USER_INVITE_REQ = 301;
constexpr WORD SUB_RS_USER_SIGN = 302;

constexpr WORD SUB_RS_INFO_SERVER = 100;
constexpr WORD SUB_RS_INFO_COLUMNS = 103;
constexpr WORD SUB_RS_INFO_FINISH = 104;
constexpr WORD SUB_RS_INFO_MATCH = 105;

constexpr WORD SUB_RS_TABLE_INFO = 100;
constexpr WORD SUB_RS_TABLE_STATUS = 101;

constexpr WORD SUB_RS_SEND_WARNING = 1;
constexpr WORD SUB_RS_SEND_MESSAGE = 2;
constexpr WORD SUB_RS_LOOKUP_USER_IP = 3;
constexpr WORD SUB_RS_KICK_USER = 4;
constexpr WORD SUB_RS_SET_USER_RIGHT = 6;
constexpr WORD SUB_RS_ROOM_OPTION = 7;
constexpr WORD SUB_RS_DISMISS_GAME = 8;
constexpr WORD SUB_RS_SEND_GLOBAL_MESSAGE = 9;

constexpr WORD SUB_RS_SYSTEM_MESSAGE = 100;

constexpr WORD SUB_RS_LIST_KIND = 100;
constexpr WORD SUB_RS_LIST_SERVER = 101;
constexpr WORD SUB_RS_LIST_ONLINE = 102;
constexpr WORD SUB_RS_LIST_REMOVE = 103;

// The one relayed packet the room reads itself (main 102).
constexpr WORD SUB_RS_GIFT_NOTICE = 550;

constexpr WORD SUB_RS_MATCH_ENROL = 100;
constexpr WORD SUB_RS_MATCH_ENROL_RESULT = 101;
constexpr WORD SUB_RS_MATCH_QUIT = 102;
constexpr WORD SUB_RS_MATCH_QUIT_RESULT = 103;
constexpr WORD SUB_RS_MATCH_USER_LIST = 104;
constexpr WORD SUB_RS_MATCH_PANEL_STATE = 105;
constexpr WORD SUB_RS_MATCH_UNAVAILABLE = 106;
constexpr WORD SUB_RS_MATCH_CARD = 107;
constexpr WORD SUB_RS_MATCH_CITY = 108;
constexpr WORD SUB_RS_MATCH_PROFILE = 109;

// System message flags (10/100), applied in this order: 0x4000 or 0x1000
// end the connection, 0x0001 a line in both chat views, 0x0004 a notice line
// with its picture, 0x0002 a message box, 0x1000 the room closes.
constexpr WORD SMT_INFO = 0x0001;
constexpr WORD SMT_EJECT = 0x0002;
constexpr WORD SMT_NOTICE = 0x0004;
constexpr WORD SMT_CLOSE_ROOM = 0x1000;
constexpr WORD SMT_CLOSE_LINK = 0x4000;

// ---------------------------------------------------------------------------
// Records.

#pragma pack(push, 1)

// 1/2, the room logon.
struct tagRoomLogon {
    DWORD dwCityDisplay;  // the logged-on user's city-display byte, widened
    DWORD dwUserID;
    char szName[33];      // the name sent to rooms
    char szToken[33];     // the room-logon password: never logged
};

// 1/102: the room the user is still in.
struct tagLogonOtherRoom {
    DWORD dwReserved;
    DWORD dwRoom;  // kind id in the high half, server id in the low half
};

// 2/1 and 2/2: a seat asked for, sent 5 + n bytes long.
struct tagSitRequest {
    WORD wTableID;
    WORD wChairID;
    BYTE cbPassLen;        // the password's length + 1
    char szTablePass[33];  // with its NUL
};

// 2/101
struct tagUserStatusNotice {
    DWORD dwUserID;
    WORD wTableID;
    WORD wChairID;
    BYTE cbUserStatus;
};

// The scores of 2/102 (at 12) and 2/107 (at 16); the game client gets it whole.
struct tagScoreBlock {
    std::int64_t lScore;
    std::int64_t lSecondScore;
    std::int32_t lWinCount;
    std::int32_t lLostCount;
    std::int32_t lDrawCount;
    std::int32_t lFleeCount;
    DWORD dwExtraValue3;
    BYTE cbReserved36[4];
};

// 2/102
struct tagUserScoreNotice {
    DWORD dwUserID;
    DWORD dwExtraValue1;
    DWORD dwExtraValue2;
    tagScoreBlock Score;
};

// 2/107
struct tagUserUpdateNotice {
    DWORD dwUserID;
    DWORD dwExtraValue2;
    DWORD dwExtraValue1;
    DWORD dwMatchNumber;
    tagScoreBlock Score;
};

// 2/200, the head before the text (n bytes with its NUL, at most 512).
struct tagUserChatHead {
    WORD wChatLength;
    DWORD dwSendUserID;
    DWORD dwTargetUserID;  // 0: nobody
    DWORD dwWhisper;
};

// 2/202: whom the user accepts at his table.
struct tagUserRule {
    WORD wRuleMask;
    BYTE cbWinRate;      // minimum win rate
    BYTE cbFleeRate;     // maximum flee rate
    BYTE cbFrontSameIP;
    std::int32_t lLessScore;
    char szTablePass[33];
};

// 2/300 received, 2/301 sent.
struct tagUserInvite {
    WORD wTableID;
    DWORD dwUserID;  // the inviter (received) or the invited (sent)
};

// 2/302, both ways.
struct tagUserSign {
    DWORD dwUserID;
    WORD wSignID;
};

// 3/100, the room configuration (at least these 14 bytes).
struct tagRoomConfig {
    WORD wMatchValue;    // for the user list and the match panel
    WORD wServerAttrib;  // the game client's /Attribute
    WORD wServerType;    // the game client's /ServerType
    WORD wTableCount;
    WORD wChairCount;
    WORD wTableParam;
    BYTE cbMatchMode;    // feeds the hidden identities and the match panel
    BYTE cbTrusteeWait;
};

// The server-type word's bits (the room configuration's, and the server
// record's): a bean room, a match room, a room where a sit request is not
// remembered as pending.
constexpr WORD kServerTypeBeanRoom = 0x0002;
constexpr WORD kServerTypeMatchRoom = 0x0004;
constexpr WORD kServerTypeNoPendingSit = 0x0008;

// 3/103 as the room keeps it: a count and up to 32 column records of the
// user list (20 bytes each: u16 width, u16 data id, char title[16]).
constexpr std::size_t ROOM_COLUMN_RECORD_SIZE = 20;
constexpr std::size_t ROOM_COLUMN_MAX = 32;
struct tagColumnBlock {
    WORD wColumnCount;
    BYTE cbColumns[ROOM_COLUMN_MAX * ROOM_COLUMN_RECORD_SIZE];
};

// 3/105: the match's times, in milliseconds since midnight.
struct tagMatchTimeNotice {
    WORD wMatchType;  // its low byte is used
    WORD wHours;
    DWORD dwNow;
    DWORD dwStart;
};

// 4/100 is a u16 count and then (locked, playing) bytes per table.
struct tagTableInfoItem {
    BYTE cbTableLock;
    BYTE cbPlayStatus;
};

// 4/101
struct tagTableStatusNotice {
    WORD wTableID;
    WORD wWatchCount;
    BYTE cbPlayStatus;
    BYTE cbTableLock;
};

// 5/6 sent: what a manager switches off for a user.
struct tagUserRightRequest {
    DWORD dwTargetUserID;
    WORD wReserved;
    BYTE cbRoomChat;
    BYTE cbGameChat;
    BYTE cbPlay;
    BYTE cbWhisper;
    BYTE cbLookon;
};

// 5/6 received: the manager, then his request.
struct tagUserRightNotice {
    DWORD dwManagerUserID;
    tagUserRightRequest Request;
};

// 10/100, the head before the text (n bytes).
struct tagSystemMessageHead {
    WORD wMessageType;  // SMT_ flags
    WORD wLength;
};

// 12/103
struct tagServerRemoveNotice {
    WORD wKindID;
    WORD wListKindID;
    WORD wServerID;
};

// 102/550, a gift between two users.
struct tagGiftNotice {
    WORD wGiftPicture;
    WORD wCount;
    DWORD dwAmount;
    DWORD dwSendUserID;
    DWORD dwRecvUserID;
};

// 500/101
struct tagMatchEnrolResult {
    WORD wResultCode;
    WORD wReserved;
    std::int32_t lCost;  // -1: nothing was charged
};

// 500/105
struct tagMatchPanelState {
    WORD wState0;
    WORD wState1;
};

// 500/107 received: the exchange offered.
struct tagMatchCardOffer {
    WORD wCardCount;
    WORD wReserved;
    std::int32_t lBeansPerCard;
};

// 500/107 sent.
struct tagMatchCardRequest {
    DWORD dwUserID;
    DWORD dwCardCount;
};

// 500/108 received.
struct tagMatchCityResult {
    WORD wCityCode;  // 14: the choice went wrong
    WORD wReserved;
    DWORD dwReserved;
};

// 500/108 sent.
struct tagMatchCityRequest {
    DWORD dwCityIndex;
    DWORD dwUserID;
};

// 500/109 sent (received: one result byte).
struct tagMatchProfile {
    char szName[32];
    char szIdentity[32];
    char szTelephone[16];
    char szForumNumber[16];
    BYTE cbReserved[16];
    DWORD dwUserID;
};

#pragma pack(pop)

static_assert(sizeof(tagRoomLogon) == 74);
static_assert(offsetof(tagRoomLogon, dwUserID) == 4);
static_assert(offsetof(tagRoomLogon, szName) == 8);
static_assert(offsetof(tagRoomLogon, szToken) == 41);
static_assert(sizeof(tagLogonOtherRoom) == 8);
static_assert(sizeof(tagSitRequest) == 38);
static_assert(offsetof(tagSitRequest, szTablePass) == 5);
static_assert(sizeof(tagUserStatusNotice) == 9);
static_assert(sizeof(tagScoreBlock) == 40);
static_assert(offsetof(tagScoreBlock, lWinCount) == 16);
static_assert(offsetof(tagScoreBlock, dwExtraValue3) == 32);
static_assert(sizeof(tagUserScoreNotice) == 52);
static_assert(offsetof(tagUserScoreNotice, Score) == 12);
static_assert(sizeof(tagUserUpdateNotice) == 56);
static_assert(offsetof(tagUserUpdateNotice, Score) == 16);
static_assert(sizeof(tagUserChatHead) == 14);
static_assert(sizeof(tagUserRule) == 42);
static_assert(offsetof(tagUserRule, lLessScore) == 5);
static_assert(offsetof(tagUserRule, szTablePass) == 9);
static_assert(sizeof(tagUserInvite) == 6);
static_assert(sizeof(tagUserSign) == 6);
static_assert(sizeof(tagRoomConfig) == 14);
static_assert(offsetof(tagRoomConfig, wTableParam) == 10);
static_assert(offsetof(tagRoomConfig, cbTrusteeWait) == 13);
static_assert(sizeof(tagColumnBlock) == 642);
static_assert(sizeof(tagMatchTimeNotice) == 12);
static_assert(sizeof(tagTableInfoItem) == 2);
static_assert(sizeof(tagTableStatusNotice) == 6);
static_assert(sizeof(tagUserRightRequest) == 11);
static_assert(sizeof(tagUserRightNotice) == 15);
static_assert(offsetof(tagUserRightNotice, Request.cbRoomChat) == 10);
static_assert(offsetof(tagUserRightNotice, Request.cbLookon) == 14);
static_assert(sizeof(tagSystemMessageHead) == 4);
static_assert(sizeof(tagServerRemoveNotice) == 6);
static_assert(sizeof(tagGiftNotice) == 16);
static_assert(offsetof(tagGiftNotice, dwRecvUserID) == 12);
static_assert(sizeof(tagMatchEnrolResult) == 8);
static_assert(sizeof(tagMatchPanelState) == 4);
static_assert(sizeof(tagMatchCardOffer) == 8);
static_assert(sizeof(tagMatchCardRequest) == 8);
static_assert(sizeof(tagMatchCityResult) == 8);
static_assert(sizeof(tagMatchCityRequest) == 8);
static_assert(sizeof(tagMatchProfile) == 116);
static_assert(offsetof(tagMatchProfile, dwUserID) == 112);

// Sizes the rules below name.
constexpr WORD ROOM_RELAY_PAYLOAD_MAX = 4080;
constexpr WORD ROOM_CHAT_TEXT_MAX = 512;
constexpr WORD ROOM_USER_ENTER_HEAD = 96;
constexpr WORD ROOM_KIND_RECORD_SIZE = 76;
constexpr WORD ROOM_SERVER_RECORD_SIZE = 92;
constexpr WORD ROOM_ONLINE_RECORD_SIZE = 10;

// ---------------------------------------------------------------------------
// Size rules of the commands a client receives, before any byte is read. A
// refused size ends the connection.

enum class enRoomSizeRule : BYTE {
    Any,             // every size
    Exactly,         // exactly wSize bytes
    AtLeast,         // wSize bytes or more
    AtMost,          // wSize bytes or fewer
    MultipleOf,      // a whole number of wSize-byte records (0 too)
    CountedRecords,  // a u16 count, then count records of wSize bytes, nothing more
    SizedText,       // a wSize-byte head whose u16 at wLengthAt is n, then n bytes
    SizedTextNotEmpty,  // the same with n >= 1
    Refused,         // no size at all
};

// Sub-command ROOM_ANY_SUB stands for every sub of its main that the table
// does not name.
constexpr DWORD ROOM_ANY_SUB = 0x10000;

struct tagRoomSizeRule {
    WORD wMainCmdID;
    DWORD dwSubCmdID;  // or ROOM_ANY_SUB
    enRoomSizeRule Rule;
    WORD wSize;
    WORD wLengthAt;    // the sized texts: where n stands in the head
};

// The whole table; mains it does not name accept every size.
inline constexpr tagRoomSizeRule kRoomSizeRules[] = {
    {MAIN_RS_LOGON, SUB_RS_LOGON_SUCCESS, enRoomSizeRule::Any, 0, 0},
    {MAIN_RS_LOGON, SUB_RS_LOGON_ERROR, enRoomSizeRule::AtLeast, 4, 0},
    {MAIN_RS_LOGON, SUB_RS_LOGON_OTHER_ROOM, enRoomSizeRule::Exactly, sizeof(tagLogonOtherRoom), 0},
    {MAIN_RS_LOGON, SUB_RS_LOGON_FINISH, enRoomSizeRule::Any, 0, 0},
    {MAIN_RS_USER, SUB_RS_USER_ENTER, enRoomSizeRule::AtLeast, ROOM_USER_ENTER_HEAD, 0},
    {MAIN_RS_USER, SUB_RS_USER_STATUS, enRoomSizeRule::AtLeast, sizeof(tagUserStatusNotice), 0},
    {MAIN_RS_USER, SUB_RS_USER_SCORE, enRoomSizeRule::AtLeast, sizeof(tagUserScoreNotice), 0},
    {MAIN_RS_USER, SUB_RS_USER_SEAT_RESET, enRoomSizeRule::Any, 0, 0},
    {MAIN_RS_USER, SUB_RS_USER_UPDATE, enRoomSizeRule::AtLeast, sizeof(tagUserUpdateNotice), 0},
    {MAIN_RS_USER, SUB_RS_USER_CHAT, enRoomSizeRule::SizedText, sizeof(tagUserChatHead), 0},
    {MAIN_RS_USER, SUB_RS_USER_INVITE, enRoomSizeRule::Exactly, sizeof(tagUserInvite), 0},
    {MAIN_RS_USER, SUB_RS_USER_SIGN, enRoomSizeRule::Exactly, sizeof(tagUserSign), 0},
    {MAIN_RS_INFO, SUB_RS_INFO_SERVER, enRoomSizeRule::AtLeast, sizeof(tagRoomConfig), 0},
    {MAIN_RS_INFO, SUB_RS_INFO_COLUMNS, enRoomSizeRule::CountedRecords, ROOM_COLUMN_RECORD_SIZE, 0},
    {MAIN_RS_INFO, SUB_RS_INFO_FINISH, enRoomSizeRule::Any, 0, 0},
    {MAIN_RS_INFO, SUB_RS_INFO_MATCH, enRoomSizeRule::Exactly, sizeof(tagMatchTimeNotice), 0},
    {MAIN_RS_TABLE, SUB_RS_TABLE_INFO, enRoomSizeRule::CountedRecords, sizeof(tagTableInfoItem), 0},
    {MAIN_RS_TABLE, SUB_RS_TABLE_STATUS, enRoomSizeRule::AtLeast, sizeof(tagTableStatusNotice), 0},
    {MAIN_RS_MANAGER, SUB_RS_SET_USER_RIGHT, enRoomSizeRule::Exactly, sizeof(tagUserRightNotice), 0},
    {MAIN_RS_MANAGER, ROOM_ANY_SUB, enRoomSizeRule::Refused, 0, 0},
    {MAIN_RS_SYSTEM, SUB_RS_SYSTEM_MESSAGE, enRoomSizeRule::SizedTextNotEmpty, sizeof(tagSystemMessageHead), 2},
    {MAIN_RS_SERVER_LIST, SUB_RS_LIST_KIND, enRoomSizeRule::MultipleOf, ROOM_KIND_RECORD_SIZE, 0},
    {MAIN_RS_SERVER_LIST, SUB_RS_LIST_SERVER, enRoomSizeRule::MultipleOf, ROOM_SERVER_RECORD_SIZE, 0},
    {MAIN_RS_SERVER_LIST, SUB_RS_LIST_ONLINE, enRoomSizeRule::MultipleOf, ROOM_ONLINE_RECORD_SIZE, 0},
    {MAIN_RS_SERVER_LIST, SUB_RS_LIST_REMOVE, enRoomSizeRule::Exactly, sizeof(tagServerRemoveNotice), 0},
    {100, ROOM_ANY_SUB, enRoomSizeRule::AtMost, ROOM_RELAY_PAYLOAD_MAX, 0},
    {101, ROOM_ANY_SUB, enRoomSizeRule::AtMost, ROOM_RELAY_PAYLOAD_MAX, 0},
    {102, SUB_RS_GIFT_NOTICE, enRoomSizeRule::AtLeast, sizeof(tagGiftNotice), 0},
    {102, ROOM_ANY_SUB, enRoomSizeRule::AtMost, ROOM_RELAY_PAYLOAD_MAX, 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_ENROL_RESULT, enRoomSizeRule::Exactly, sizeof(tagMatchEnrolResult), 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_QUIT_RESULT, enRoomSizeRule::Exactly, 8, 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_USER_LIST, enRoomSizeRule::MultipleOf, 4, 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_PANEL_STATE, enRoomSizeRule::Exactly, sizeof(tagMatchPanelState), 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_UNAVAILABLE, enRoomSizeRule::Any, 0, 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_CARD, enRoomSizeRule::Exactly, sizeof(tagMatchCardOffer), 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_CITY, enRoomSizeRule::Exactly, sizeof(tagMatchCityResult), 0},
    {MAIN_RS_MATCH, SUB_RS_MATCH_PROFILE, enRoomSizeRule::Exactly, 1, 0},
};

// The rule for (main, sub): the entry naming both, else its main's
// ROOM_ANY_SUB entry, else Any.
constexpr tagRoomSizeRule FindRoomSizeRule(WORD main, WORD sub)
{
    const tagRoomSizeRule* fallback = nullptr;
    for (const tagRoomSizeRule& entry : kRoomSizeRules) {
        if (entry.wMainCmdID != main) continue;
        if (entry.dwSubCmdID == sub) return entry;
        if (entry.dwSubCmdID == ROOM_ANY_SUB) fallback = &entry;
    }
    return fallback != nullptr ? *fallback : tagRoomSizeRule{main, ROOM_ANY_SUB, enRoomSizeRule::Any, 0, 0};
}

// Whether a received payload has a size its command allows. Reads at most
// the count or length word the rule names.
inline bool IsRoomPayloadSizeAllowed(const tagRoomSizeRule& rule, const void* data, std::size_t size)
{
    switch (rule.Rule) {
    case enRoomSizeRule::Any: return true;
    case enRoomSizeRule::Exactly: return size == rule.wSize;
    case enRoomSizeRule::AtLeast: return size >= rule.wSize;
    case enRoomSizeRule::AtMost: return size <= rule.wSize;
    case enRoomSizeRule::MultipleOf: return rule.wSize != 0 && size % rule.wSize == 0;
    case enRoomSizeRule::CountedRecords: {
        CByteReader reader(data, size);
        WORD count = 0;
        return reader.ReadU16(count) && reader.GetRemaining() == std::size_t(count) * rule.wSize;
    }
    case enRoomSizeRule::SizedText:
    case enRoomSizeRule::SizedTextNotEmpty: {
        CByteReader reader(data, size);
        WORD length = 0;
        if (size < rule.wSize || !reader.Skip(rule.wLengthAt) || !reader.ReadU16(length)) return false;
        if (rule.Rule == enRoomSizeRule::SizedTextNotEmpty && length == 0) return false;
        return size == std::size_t(rule.wSize) + length;
    }
    case enRoomSizeRule::Refused: return false;
    }
    return false;
}

inline bool IsRoomPayloadSizeAllowed(WORD main, WORD sub, const void* data, std::size_t size)
{
    return IsRoomPayloadSizeAllowed(FindRoomSizeRule(main, sub), data, size);
}

// ---------------------------------------------------------------------------
// Reading and writing whole records.

// A record at the reader's position, copied out; false (the record zeroed)
// when fewer bytes are left.
template <class Record>
[[nodiscard]] bool ReadRoomRecord(CByteReader& reader, Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    return reader.Copy(sizeof(Record), &record);
}

// A payload that is one record and nothing more, copied out; false (the
// record zeroed) for any other size.
template <class Record>
[[nodiscard]] bool ReadExactRecord(const void* data, std::size_t size, Record& record)
{
    record = Record{};
    CByteReader reader(data, size);
    return size == sizeof(Record) && ReadRoomRecord(reader, record) && reader.IsComplete();
}

template <class Record>
bool WriteRoomRecord(CByteWriter& writer, const Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    return writer.Write(&record, sizeof(Record));
}

/*
 * Plays a named test scenario on the room-server side for the peer: Start checks the name against
 * Names, fills the user set and builds three packet queues, m_Entry (packets that come with the
 * logon), m_Moves (packets kept for the test's "room moves") and m_After (packets the play sends
 * after the entry). ScenarioRows gives the rows a play adds to the room's scenario. OnRequest
 * parses each request from the peer, returns a log line and appends answer packets, which can
 * change the local user's seat and sign. Status rewrites the user set when it builds a packet, not
 * when the packet is sent, so BuildAfter leaves the records in the state its last status packet
 * announces.
 */
#include "RoomPlay.h"

#include "ControlTable.h"
#include "DemoRoom.h"
#include "IUserManager.h"
#include "PacketItem.h"
#include "RoomCommandRecords.h"
#include "RoomPackets.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

// Fixed user ids the plays address; Score, Update and Status look them up in the user set, and
// Score and Update build no packet when the id is not there.
constexpr DWORD kFirstOtherId = 10002;
constexpr DWORD kClubMemberId = 10005;
constexpr DWORD kStrangerId = 10018;
constexpr DWORD kLeavingId = 10019;
// kFloodCount game packets follow a sit in "flood"; kItemCut bytes are cut from the second record
// in "enter-item-cut"; OnRequest echoes main commands kGameMain to kGameMain + 2.
constexpr std::size_t kFloodCount = 300;
constexpr std::size_t kItemCut = 100;
constexpr WORD kGameMain = 100;

// Seat-reset texts: kSeatTaken answers a refused sit or lookon, kSeatRefused every seat request in
// "refuse-seats", kSeatResetFirst comes before the entry in "reset-first".
const char* const kSeatTaken = "此位置已经有人了，请另选位置！";
const char* const kSeatRefused = "服务器暂时不允许入座，请稍后再试！";
const char* const kSeatResetFirst = "你的座位已被服务器取消！";
// 32 bytes of GBK, no room for a NUL.
const char kFullName[] = "满满当当的用户名称正好十六个字！";
// 32 bytes plus the literal's NUL; the memcpy calls copy only sizeof of the target field, so a
// 32-byte name field is filled with no terminator.
static_assert(sizeof(kFullName) == 33);

// A play whose name sets the local user's dwManagerRight before the records are built.
struct tagManagerPlay {
    const char* name;
    DWORD rights;
};
// "manager" holds the OR of the five others: 0x0020 | 0x0100 | 0x0200 | 0x0400 | 0x2000 = 0x2720.
const tagManagerPlay kManagerPlays[] = {{"manager", 0x2720},        {"manager-kick", 0x0020},
                                        {"manager-lookup", 0x0100}, {"manager-warning", 0x0200},
                                        {"manager-message", 0x0400}, {"manager-option", 0x2000}};

// Each pair is a play named by MatchName, whose scenario rows set the room's match to type and its
// attrib to sub.
struct tagMatchType {
    WORD type;
    WORD sub;
};
const tagMatchType kMatchTypes[] = {{1031, 0},   {1031, 3},   {1031, 6},   {1101, 0},   {1101, 2},   {1101, 3},
                                    {1071, 0},   {1071, 128}, {1071, 256}, {1071, 257}, {1071, 512}, {1071, 513},
                                    {1071, 514}, {1071, 515}, {1071, 516}, {1071, 517}};
// Server-type bit of a match room, with the score room's bit.
constexpr WORD kMatchServerType = 4 | 1;
// 3600 × 1000, an hour in milliseconds; the match rows count start and now in it, so 22 * kHour
// writes 79200000.
constexpr DWORD kHour = 3600000;

// For {1071, 257} the name is "match-1071-257".
std::string MatchName(const tagMatchType& t) { return "match-" + std::to_string(t.type) + "-" + std::to_string(t.sub); }

// How the generator's users of a crowd play move once the logon ended.
enum class enCrowdMove {
    // Users keep the seats Fill gave them.
    Stay,
    // Each sits at a table of his own across the room's tables; but the
    // first, they leave at once after 1/103.
    SpreadLeave,
    // The local user and the first come with the logon; the others come
    // standing on the test's word ("room moves", as often as it asks), sit
    // down each at the table of his own SpreadLeave gives him, and leave.
    SitLeave,
};

// Plays of the generator's users: how many (the local user among them), how
// they come, how they move and the rows they put into the room's scenario.
// Slim records carry their user's name and nothing else (no nickname, texts
// or data block): 37 of them fill a packet. Arriving users come on the
// test's word ("room moves", as often as it asks) into the room the logon
// ended, which announces each in its chat; the others with the local user,
// before the logon's end.
struct tagCrowdPlay {
    // users counts the local user; onePerPacket sends each arriving record alone; slim cuts
    // records to their name item; rows go into ScenarioRows as they stand.
    const char* name;
    std::size_t users;
    bool onePerPacket;
    bool slim;
    bool arriving;
    enCrowdMove move;
    const char* rows;
};
// Asks the room for 65535 tables and chairs; Start then spreads users over at most kChairsKept
// chairs per table.
constexpr const char* kHugeTables = "config tables=65535 chairs=65535";
const tagCrowdPlay kCrowdPlays[] = {
    {"crowd", kRoomCrowdSize, false, false, false, enCrowdMove::Stay, ""},
    {"crowd-single", 50001, true, false, true, enCrowdMove::Stay, ""},
    {"crowd-packed", 50001, false, true, true, enCrowdMove::Stay, ""},
    {"crowd-65600", 65601, false, true, true, enCrowdMove::Stay, ""},
    {"tables-chairs", 202, false, false, false, enCrowdMove::SpreadLeave, kHugeTables},
    {"tables-sit-leave", 202, false, false, false, enCrowdMove::SitLeave, kHugeTables},
};
// The chairs a table of the lobby's grid keeps; spread users sit on them.
constexpr WORD kChairsKept = 8;
// "invite-flood" repeats the idle user's invitation this many times.
constexpr std::size_t kInviteFloodCount = 1000;

// Linear search by name; nullptr for every play outside kCrowdPlays, which is how Start,
// BuildEntry, BuildAfter and ScenarioRows tell crowd plays from the rest.
const tagCrowdPlay* CrowdPlay(const std::string& name)
{
    for (const tagCrowdPlay& play : kCrowdPlays)
        if (name == play.name) return &play;
    return nullptr;
}

// Plays with no table entry; each is picked out by comparing its name in ScenarioRows, BuildEntry,
// BuildAfter or Seat.
const std::vector<std::string> kOtherPlays = {
    "demo", "hidden", "refuse-seats", "flood", "relay-4081",
    "enter-short", "enter-past", "enter-others-first", "enter-item-cut", "enter-item-zero", "enter-full-names",
    "reset-first", "status-unknown", "status-chair-past", "score-short", "update-short", "chat", "chat-length",
    "chat-unknown-sender", "chat-unknown-target", "chat-disliked", "events", "invite", "invite-flood", "invite-playing",
    "invite-absent", "invite-nowhere", "invite-size", "signs", "match-midnight", "match-evening"};

// "-" for an empty text so each log field keeps a token; otherwise the bytes as hex.
std::string HexOf(std::string_view text) { return text.empty() ? "-" : CControlTable::HexText(text.data(), text.size()); }

// The text of a field of n bytes that the reader is at: "-" for none.
bool TextField(CByteReader& reader, std::size_t n, std::string& hex)
{
    // False when the reader cannot give n bytes; hex is left unchanged then.
    std::string_view text;
    if (!reader.ReadText(n, text)) return false;
    hex = HexOf(text);
    return true;
}

tagScoreBlock ScoreOf(const tagRoomUserRecord& user)
{
    // The last member of the score block stays value-initialised.
    return tagScoreBlock{user.lScore,     user.lSecondScore, user.lWinCount, user.lLostCount, user.lDrawCount,
                         user.lFleeCount, user.dwExtraValue3, {}};
}

// Little-endian size word in the first two bytes: 300 becomes 0x2C, 0x01. The record needs at
// least two bytes, and sizes above 65535 keep only their low 16 bits.
void SetSizeWord(Bytes& record, std::size_t size)
{
    record[0] = BYTE(size);
    record[1] = BYTE(size >> 8);
}

// A user's record with its name item (2) alone, its size word told.
Bytes WithNameOnly(const Bytes& record)
{
    // Copies the head, then walks items of size word, describe word and data, keeping only items
    // described as 2 with their heads; the walk stops at the first item whose data runs past the
    // record.
    constexpr WORD kNameItem = 2;
    Bytes slim(record.begin(), record.begin() + std::ptrdiff_t(std::min<std::size_t>(record.size(), ROOM_USER_ENTER_HEAD)));
    CByteReader items(record.data() + slim.size(), record.size() - slim.size());
    tagPackItem head{};
    const BYTE* data = nullptr;
    while (items.ReadU16(head.wDataSize) && items.ReadU16(head.wDataDescribe) && items.View(head.wDataSize, data)) {
        if (head.wDataDescribe != kNameItem) continue;
        // Steps back over the item head just read, so the item is copied whole.
        const BYTE* item = data - sizeof(tagPackItem);
        slim.insert(slim.end(), item, data + head.wDataSize);
    }
    SetSizeWord(slim, slim.size());
    return slim;
}

// The text with a NUL appended: "ab" gives 'a', 'b', 0.
Bytes Text(std::string_view text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

}  // namespace

// Built once on first call: other plays, then crowd, manager and match plays in table order; Start
// refuses any name not in it.
const std::vector<std::string>& CRoomPlay::Names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = kOtherPlays;
        for (const tagCrowdPlay& play : kCrowdPlays) all.push_back(play.name);
        for (const tagManagerPlay& play : kManagerPlays) all.push_back(play.name);
        for (const tagMatchType& type : kMatchTypes) all.push_back(MatchName(type));
        return all;
    }();
    return names;
}

// Empty for plays with no rows; rows are joined by ';'.
std::string CRoomPlay::ScenarioRows(const std::string& name)
{
    std::ostringstream rows;
    // Shared by the two evening/midnight plays: a four-hour match starting at hour 22, with now
    // appended as hour 1 or hour 21.
    const std::string times = "match type=1 hours=4 start=" + std::to_string(22 * kHour) + " now=";
    if (const tagCrowdPlay* crowd = CrowdPlay(name)) rows << crowd->rows;
    else if (name == "hidden") rows << "config mode=1";
    else if (name == "match-midnight") rows << "config type=" << kMatchServerType << ";" << times << 1 * kHour;
    else if (name == "match-evening") rows << "config type=" << kMatchServerType << ";" << times << 21 * kHour;
    // Match-type plays get a two-hour match at hour 11 with now at hour 10, type 5
    // (kMatchServerType = 4 | 1).
    for (const tagMatchType& t : kMatchTypes)
        if (name == MatchName(t))
            rows << "config type=" << kMatchServerType << " match=" << t.type << " attrib=" << t.sub
                 << ";match type=1 hours=2 now=" << 10 * kHour << " start=" << 11 * kHour;
    return rows.str();
}

// Must run before OnRequest and the queues are read. Returns false for an unknown name or when
// Fill fails; crowd plays fill with the "crowd" generator and their own count, the rest with
// "demo" and kRoomCrowdSize.
bool CRoomPlay::Start(const std::string& name, DWORD localId, const std::string& localName, const tagRoomConfig& config,
                      const std::vector<unsigned long>& playing)
{
    const std::vector<std::string>& names = Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    m_strName = name;
    m_Config = config;
    const tagCrowdPlay* crowd = CrowdPlay(name);
    if (!m_Users.Fill(crowd != nullptr ? "crowd" : "demo", localId, localName, config.wTableCount, config.wChairCount,
                      crowd != nullptr ? crowd->users : kRoomCrowdSize))
        return false;
    // Only moving crowds spread, with chairs capped: a config of 65535 chairs spreads over 8.
    if (crowd != nullptr && crowd->move != enCrowdMove::Stay)
        m_Users.Spread(config.wTableCount, std::min(config.wChairCount, kChairsKept));
    m_Users.MatchTables(playing);
    // Rights are set before BuildEntry and BuildAfter read the user set.
    for (const tagManagerPlay& play : kManagerPlays)
        if (name == play.name) m_Users.Local().dwManagerRight = play.rights;
    BuildEntry(name);
    BuildAfter(name);
    return true;
}

// Three shapes: SitLeave puts the local user and the first other in m_Entry and the rest as enter
// packets in m_Moves; arriving crowds put only the first record in m_Entry and the rest in
// m_Moves; every other play packs all records into m_Entry, the "enter-" plays changing the second
// record.
void CRoomPlay::BuildEntry(const std::string& name)
{
    const tagCrowdPlay* crowd = CrowdPlay(name);
    std::vector<Bytes> records;
    if (crowd == nullptr || crowd->move != enCrowdMove::SitLeave) {
        records = m_Users.EnterRecords();
    } else {
        // They come standing; their seats wait for their moves.
        for (tagRoomUserRecord user : m_Users.Users()) {
            // Each record here is a copy, so the user set keeps the spread seats that BuildAfter's
            // sit packets announce.
            user.wTableID = kInvalidTableID, user.wChairID = kInvalidChairID;
            // Keeps the high nibble of the status and sets the low nibble to US_FREE.
            user.cbUserStatus = BYTE((user.cbUserStatus & 0xF0) | US_FREE);
            records.push_back(EncodeUserEnter(user, 0));
        }
    }
    if (crowd != nullptr && crowd->slim)
        for (Bytes& record : records) record = WithNameOnly(record);
    m_Entry.clear();
    m_Moves.clear();
    // The first two records stay for the entry; with two or fewer nothing is moved.
    if (crowd != nullptr && crowd->move == enCrowdMove::SitLeave && records.size() > 2) {
        for (Bytes& payload : CRoomUserSet::Pack({records.begin() + 2, records.end()}))
            m_Moves.push_back({MAIN_RS_USER, SUB_RS_USER_ENTER, std::move(payload)});
        records.resize(2);
    }
    // Arriving crowds return here, so "reset-first" and the "enter-" changes never apply to them.
    if (crowd != nullptr && crowd->arriving && !records.empty()) {
        m_Entry.push_back({MAIN_RS_USER, SUB_RS_USER_ENTER, records.front()});
        if (crowd->onePerPacket) {
            m_Moves.reserve(records.size() - 1);
            for (auto record = records.begin() + 1; record != records.end(); ++record)
                m_Moves.push_back({MAIN_RS_USER, SUB_RS_USER_ENTER, std::move(*record)});
            return;
        }
        for (Bytes& payload : CRoomUserSet::Pack({records.begin() + 1, records.end()}))
            m_Moves.push_back({MAIN_RS_USER, SUB_RS_USER_ENTER, std::move(payload)});
        return;
    }
    // The seat reset goes before every enter packet of this play.
    if (name == "reset-first") m_Entry.push_back({MAIN_RS_USER, SUB_RS_USER_SEAT_RESET, Text(kSeatResetFirst)});
    auto enter = [this](const std::vector<Bytes>& packed) {
        for (const Bytes& payload : CRoomUserSet::Pack(packed)) m_Entry.push_back({MAIN_RS_USER, SUB_RS_USER_ENTER, payload});
    };
    // With fewer than two records no second record exists to change, so all go out packed as they
    // are.
    if (records.size() < 2 || name.rfind("enter-", 0) != 0) {
        enter(records);
        return;
    }
    // A copy of the second record to change; records from the third on are packed after it
    // unchanged.
    Bytes other = records[1];
    const std::vector<Bytes> rest(records.begin() + 2, records.end());
    // Two single-record packets, the second user before the local one.
    if (name == "enter-others-first") {
        enter({other});
        enter({records[0]});
    } else if (name == "enter-short" || name == "enter-past") {
        // "enter-short" claims ROOM_USER_ENTER_HEAD - 1 bytes, less than a head; "enter-past"
        // claims one byte more than it has. Both are appended to the local record in one payload
        // without Pack.
        SetSizeWord(other, name == "enter-short" ? ROOM_USER_ENTER_HEAD - 1 : other.size() + 1);
        Bytes first = records[0];
        first.insert(first.end(), other.begin(), other.end());
        m_Entry.push_back({MAIN_RS_USER, SUB_RS_USER_ENTER, first});
    } else {
        if (name == "enter-item-cut") {
            // Needs a record longer than kItemCut bytes, or the unsigned subtraction wraps; the
            // size word then agrees with the shortened bytes.
            other.resize(other.size() - kItemCut);
            SetSizeWord(other, other.size());
        } else if (name == "enter-item-zero") {
            // The name item is the first: its head, then its bytes.
            const std::size_t after = ROOM_USER_ENTER_HEAD + 4 + (other[ROOM_USER_ENTER_HEAD] | other[ROOM_USER_ENTER_HEAD + 1] << 8);
            other.insert(other.begin() + std::ptrdiff_t(after), 4, BYTE(0));
            SetSizeWord(other, other.size());
        } else if (name == "enter-full-names") {
            // The second user's record with both name fields filled by the 32 bytes of kFullName.
            tagRoomUserRecord full = m_Users.Users()[1];
            std::memcpy(full.szName, kFullName, sizeof(full.szName));
            std::memcpy(full.szNickname, kFullName, sizeof(full.szNickname));
            other = EncodeUserEnter(full, 0);
        }
        // The local record and the changed one go through Pack together.
        enter({records[0], other});
    }
    enter(rest);
}

// For moving crowds it queues status packets for every user from the third on: SitLeave puts a sit
// then a leave for each into m_Moves after their enter packets, SpreadLeave only the leaves into
// m_After; other plays add their fixed packets to m_After.
void CRoomPlay::BuildAfter(const std::string& name)
{
    m_After.clear();
    auto add = [this](WORD main, WORD sub, Bytes payload) { m_After.push_back({main, sub, std::move(payload)}); };
    auto invite = [&](WORD table, DWORD inviter) { add(MAIN_RS_USER, SUB_RS_USER_INVITE, RoomRecordBytes(tagUserInvite{table, inviter})); };
    const DWORD local = m_Users.Users().front().dwUserID;
    tagPeerPacket packet;
    if (const tagCrowdPlay* crowd = CrowdPlay(name); crowd != nullptr && crowd->move != enCrowdMove::Stay) {
        // A copy taken before Status rewrites the records, so the sit packets carry the spread
        // seats.
        const std::vector<tagRoomUserRecord> users = m_Users.Users();
        // min keeps the start inside a set of fewer than two users.
        const auto moving = users.begin() + std::min<std::ptrdiff_t>(2, users.size());
        std::vector<tagPeerPacket>& out = crowd->move == enCrowdMove::SitLeave ? m_Moves : m_After;
        if (crowd->move == enCrowdMove::SitLeave)
            for (auto user = moving; user != users.end(); ++user)
                out.push_back(Status(user->dwUserID, user->wTableID, user->wChairID, US_SIT));
        for (auto user = moving; user != users.end(); ++user)
            out.push_back(Status(user->dwUserID, kInvalidTableID, kInvalidChairID, US_NULL));
    } else if (name == "status-unknown") {
        add(MAIN_RS_USER, SUB_RS_USER_STATUS, RoomRecordBytes(tagUserStatusNotice{kRoomUnknownUserId, 0, 0, US_SIT}));
    } else if (name == "status-chair-past") {
        // Chair equals wChairCount, one past the last chair.
        add(MAIN_RS_USER, SUB_RS_USER_STATUS, RoomRecordBytes(tagUserStatusNotice{kFirstOtherId, 0, m_Config.wChairCount, US_SIT}));
    } else if ((name == "score-short" && Score(kFirstOtherId, packet)) || (name == "update-short" && Update(kFirstOtherId, packet))) {
        packet.payload.pop_back();
        m_After.push_back(packet);
    } else if (name == "chat") {
        // A friend speaks to the room, a stranger whispers to the local user, a club member speaks
        // to the room.
        m_After.push_back(Chat(kRoomFriendIds[0], 0, false, "大家好，我是好友阿宝"));
        m_After.push_back(Chat(kStrangerId, local, true, "悄悄问一句，还有空位吗？"));
        m_After.push_back(Chat(kClubMemberId, 0, false, "门派今晚八点集合"));
    } else if (name == "chat-length") {
        tagPeerPacket chat = Chat(kFirstOtherId, 0, false, "长度不对的一句话");
        // The length word becomes text bytes + 2 while text bytes + 1 follow: for 24 text bytes it
        // says 26 and 25 are there.
        SetSizeWord(chat.payload, chat.payload.size() - sizeof(tagUserChatHead) + 1);
        m_After.push_back(chat);
    } else if (name == "chat-unknown-sender") {
        m_After.push_back(Chat(kRoomUnknownUserId, 0, false, "谁也不认识我"));
    } else if (name == "chat-unknown-target") {
        m_After.push_back(Chat(kFirstOtherId, kRoomUnknownUserId, false, "说给不在的人听"));
    } else if (name == "chat-disliked") {
        m_After.push_back(Chat(kRoomDislikedId, 0, false, "我是不受欢迎的人"));
    } else if (name == "events") {
        if (Score(kFirstOtherId, packet)) m_After.push_back(packet);
        if (Update(local, packet)) m_After.push_back(packet);
        // Built through Status, so kLeavingId's record, if present, is marked gone at once.
        m_After.push_back(Status(kLeavingId, kInvalidTableID, kInvalidChairID, US_NULL));
        add(MAIN_RS_TABLE, SUB_RS_TABLE_STATUS, RoomRecordBytes(tagTableStatusNotice{1, 0, 1, 0}));
    } else if (name == "signs") {
        add(MAIN_RS_USER, SUB_RS_USER_SIGN, RoomRecordBytes(tagUserSign{kFirstOtherId, 5}));
        add(MAIN_RS_USER, SUB_RS_USER_SIGN, RoomRecordBytes(tagUserSign{kClubMemberId, 101}));
    } else if (name.rfind("invite", 0) == 0) {
        // A seated user at a table that is not playing and has a free chair,
        // one at a playing table, one standing.
        const tagRoomUserRecord *idle = nullptr, *playing = nullptr, *standing = nullptr;
        // Takes the first of each kind, skipping the local user; "idle" also needs the last chair
        // of its table empty, and wChairCount 0 would wrap that chair to 65535.
        for (const tagRoomUserRecord& user : m_Users.Users()) {
            if (user.dwUserID == local) continue;
            const BYTE status = user.cbUserStatus & 0x0F;
            if (status == US_FREE && standing == nullptr) standing = &user;
            if (status == US_PLAY && playing == nullptr) playing = &user;
            if (status == US_SIT && idle == nullptr && m_Users.OnChair(user.wTableID, WORD(m_Config.wChairCount - 1)) == nullptr)
                idle = &user;
        }
        // Only "invite" and "invite-flood" use idle; the flood sends the same invitation 1000
        // times.
        const std::size_t times = name == "invite-flood" ? kInviteFloodCount : 1;
        for (std::size_t i = 0; i < times && idle != nullptr && (name == "invite" || name == "invite-flood"); ++i)
            invite(idle->wTableID, idle->dwUserID);
        if (name == "invite-playing" && playing != nullptr) invite(playing->wTableID, playing->dwUserID);
        // Table 0 from an id no user holds.
        if (name == "invite-absent") invite(0, kRoomUnknownUserId);
        if (name == "invite-nowhere" && standing != nullptr) invite(0, standing->dwUserID);
        // An all-zero payload one byte longer than an invitation record.
        if (name == "invite-size") add(MAIN_RS_USER, SUB_RS_USER_INVITE, Bytes(sizeof(tagUserInvite) + 1, 0));
    }
}

// Returns the log line; a branch that leaves it empty, such as a payload that does not parse or
// has bytes left over, yields "bad size=N".
std::string CRoomPlay::OnRequest(tagCommand command, const Bytes& payload, std::vector<tagPeerPacket>& answers)
{
    CByteReader reader(payload.data(), payload.size());
    const WORD main = command.wMainCmdID, sub = command.wSubCmdID;
    std::string line;
    // Game commands are echoed back unchanged.
    if (main >= kGameMain && main <= kGameMain + 2) {
        answers.push_back({main, sub, payload});
        line = "size=" + std::to_string(payload.size());
    } else if (main == MAIN_RS_USER && sub >= SUB_RS_USER_SIT_REQ && sub <= SUB_RS_USER_LEAVE_GAME_REQ) {
        line = Seat(command, reader, answers);
    } else if (main == MAIN_RS_USER && sub == SUB_RS_USER_CHAT) {
        tagUserChatHead head{};
        std::string text;
        // The chat is echoed only when its length is at most ROOM_CHAT_TEXT_MAX and the payload
        // ends with the text.
        if (ReadRoomRecord(reader, head) && head.wChatLength <= ROOM_CHAT_TEXT_MAX && TextField(reader, head.wChatLength, text) &&
            reader.IsComplete()) {
            line = "target=" + std::to_string(head.dwTargetUserID) + " whisper=" + std::to_string(head.dwWhisper) +
                   " text=" + text;
            answers.push_back({main, sub, payload});
        }
    } else if (main == MAIN_RS_USER && sub == SUB_RS_USER_RULE) {
        tagUserRule rule{};
        if (ReadRoomRecord(reader, rule) && reader.IsComplete())
            line = "mask=" + std::to_string(rule.wRuleMask) + " win=" + std::to_string(rule.cbWinRate) +
                   " flee=" + std::to_string(rule.cbFleeRate) + " sameip=" + std::to_string(rule.cbFrontSameIP) +
                   " less=" + std::to_string(rule.lLessScore) + " pass=" + HexOf(FieldText(rule.szTablePass));
    } else if (main == MAIN_RS_USER && sub == SUB_RS_USER_INVITE_REQ) {
        tagUserInvite invite{};
        if (ReadRoomRecord(reader, invite) && reader.IsComplete()) {
            line = "table=" + std::to_string(invite.wTableID) + " user=" + std::to_string(invite.dwUserID);
            // Only an invitation to the local user is answered, with the local id as inviter.
            if (invite.dwUserID == LocalId())
                answers.push_back({main, SUB_RS_USER_INVITE, RoomRecordBytes(tagUserInvite{invite.wTableID, LocalId()})});
        }
    } else if (main == MAIN_RS_USER && sub == SUB_RS_USER_SIGN) {
        tagUserSign sign{};
        if (ReadRoomRecord(reader, sign) && reader.IsComplete()) {
            line = "user=" + std::to_string(sign.dwUserID) + " sign=" + std::to_string(sign.wSignID);
            // The local user's sign changes before the answer echoes it under the local id.
            m_Users.Local().wSignID = sign.wSignID;
            answers.push_back({main, sub, RoomRecordBytes(tagUserSign{LocalId(), sign.wSignID})});
        }
    } else if (main == MAIN_RS_MANAGER) {
        line = Manager(sub, reader, answers);
    } else if (main == MAIN_RS_MATCH) {
        line = Match(sub, reader, answers);
    } else {
        line = "size=" + std::to_string(payload.size());
    }
    return line.empty() ? "bad size=" + std::to_string(payload.size()) : line;
}

// Standing up and leaving answer a US_FREE status for the local user and log "-". A sit or lookon
// needs table, chair, a pass length from 1 to the pass field's size, the pass and nothing after;
// anything else logs nothing.
std::string CRoomPlay::Seat(tagCommand command, CByteReader& reader, std::vector<tagPeerPacket>& answers)
{
    tagRoomUserRecord& local = m_Users.Local();
    const WORD sub = command.wSubCmdID;
    if (sub == SUB_RS_USER_STANDUP_REQ || sub == SUB_RS_USER_LEAVE_GAME_REQ) {
        if (!reader.IsComplete()) return {};
        answers.push_back(Status(local.dwUserID, kInvalidTableID, kInvalidChairID, US_FREE));
        return "-";
    }
    WORD table = 0, chair = 0;
    BYTE length = 0;
    std::string pass;
    if (!reader.ReadU16(table) || !reader.ReadU16(chair) || !reader.ReadU8(length) || length == 0 ||
        length > sizeof(tagSitRequest::szTablePass) || !TextField(reader, length, pass) || !reader.IsComplete())
        return {};
    const std::string line = "table=" + std::to_string(table) + " chair=" + std::to_string(chair) + " pass=" + pass;
    const bool watch = sub == SUB_RS_USER_LOOKON_REQ;
    const tagRoomUserRecord* seated = m_Users.OnChair(table, chair);
    const bool onTable = table < m_Config.wTableCount && chair < m_Config.wChairCount;
    const bool free = seated == nullptr || seated == &local;
    // A lookon needs another user on the chair; a sit needs the chair empty or already the local
    // user's. "refuse-seats" and chairs off the table are always refused.
    if (m_strName == "refuse-seats" || !onTable || (watch ? seated == nullptr || seated == &local : !free)) {
        answers.push_back({MAIN_RS_USER, SUB_RS_USER_SEAT_RESET, Text(m_strName == "refuse-seats" ? kSeatRefused : kSeatTaken)});
        return line;
    }
    // Status moves the local user's record to the chair as it builds the answer.
    answers.push_back(Status(local.dwUserID, table, chair, watch ? US_LOOKON : US_SIT));
    if (watch) return line;
    if (m_strName == "flood") {
        for (std::size_t i = 0; i < kFloodCount; ++i) {
            Bytes index(4);
            CByteWriter(index.data(), index.size()).WriteU32(DWORD(i));
            answers.push_back({kGameMain, 1, index});
        }
    } else if (m_strName == "relay-4081") {
        // One byte more than ROOM_RELAY_PAYLOAD_MAX.
        answers.push_back({kGameMain, 1, Bytes(ROOM_RELAY_PAYLOAD_MAX + 1, 0x5A)});
    }
    // Packets waiting for a sit go out once, after the first accepted sit, and are then dropped.
    answers.insert(answers.end(), m_AfterSit.begin(), m_AfterSit.end());
    m_AfterSit.clear();
    return line;
}

// Parses manager commands into log lines; only a user-right change is answered, echoed with the
// local user as its source. An unknown sub logs the bytes left unread.
std::string CRoomPlay::Manager(WORD sub, CByteReader& reader, std::vector<tagPeerPacket>& answers)
{
    std::string text;
    switch (sub) {
    case SUB_RS_SEND_WARNING: {
        tagManagerWarningHead head{};
        if (!ReadRoomRecord(reader, head) || !TextField(reader, head.wTextLength, text) || !reader.IsComplete()) return {};
        return "target=" + std::to_string(head.dwTargetUserID) + " text=" + text;
    }
    case SUB_RS_SEND_MESSAGE:
    case SUB_RS_SEND_GLOBAL_MESSAGE: {
        tagManagerMessageHead head{};
        if (!ReadRoomRecord(reader, head) || !TextField(reader, head.wTextLength, text) || !reader.IsComplete()) return {};
        return "text=" + text;
    }
    case SUB_RS_LOOKUP_USER_IP:
    case SUB_RS_KICK_USER:
    case SUB_RS_DISMISS_GAME: {
        tagRoomUserIdRequest request{};
        if (!ReadRoomRecord(reader, request) || !reader.IsComplete()) return {};
        return "user=" + std::to_string(request.dwUserID);
    }
    case SUB_RS_SET_USER_RIGHT: {
        tagUserRightRequest r{};
        if (!ReadRoomRecord(reader, r) || !reader.IsComplete()) return {};
        answers.push_back({MAIN_RS_MANAGER, sub, RoomRecordBytes(tagUserRightNotice{LocalId(), r})});
        return "target=" + std::to_string(r.dwTargetUserID) + " chat=" + std::to_string(r.cbRoomChat) +
               " game=" + std::to_string(r.cbGameChat) + " play=" + std::to_string(r.cbPlay) +
               " whisper=" + std::to_string(r.cbWhisper) + " lookon=" + std::to_string(r.cbLookon);
    }
    case SUB_RS_ROOM_OPTION: {
        tagRoomOptionRequest option{};
        if (!ReadRoomRecord(reader, option) || !reader.IsComplete()) return {};
        return "option=" + std::to_string(option.cbOption) + " on=" + std::to_string(option.cbOn);
    }
    default: return "size=" + std::to_string(reader.GetRemaining());
    }
}

// Enrol answers with m_wEnrolCode and m_lEnrolCost, quit with 8 zero bytes, a city request with
// its index cut to a WORD, a profile with the single byte 1; card requests are only logged.
std::string CRoomPlay::Match(WORD sub, CByteReader& reader, std::vector<tagPeerPacket>& answers)
{
    switch (sub) {
    case SUB_RS_MATCH_ENROL:
    case SUB_RS_MATCH_QUIT: {
        tagRoomUserIdRequest request{};
        if (!ReadRoomRecord(reader, request) || !reader.IsComplete()) return {};
        if (sub == SUB_RS_MATCH_ENROL)
            answers.push_back({MAIN_RS_MATCH, SUB_RS_MATCH_ENROL_RESULT, RoomRecordBytes(tagMatchEnrolResult{m_wEnrolCode, 0, m_lEnrolCost})});
        else answers.push_back({MAIN_RS_MATCH, SUB_RS_MATCH_QUIT_RESULT, Bytes(8, 0)});
        return "user=" + std::to_string(request.dwUserID);
    }
    case SUB_RS_MATCH_CARD: {
        tagMatchCardRequest request{};
        if (!ReadRoomRecord(reader, request) || !reader.IsComplete()) return {};
        return "user=" + std::to_string(request.dwUserID) + " count=" + std::to_string(request.dwCardCount);
    }
    case SUB_RS_MATCH_CITY: {
        tagMatchCityRequest request{};
        if (!ReadRoomRecord(reader, request) || !reader.IsComplete()) return {};
        answers.push_back({MAIN_RS_MATCH, sub, RoomRecordBytes(tagMatchCityResult{WORD(request.dwCityIndex), 0, 0})});
        return "city=" + std::to_string(request.dwCityIndex) + " user=" + std::to_string(request.dwUserID);
    }
    case SUB_RS_MATCH_PROFILE: {
        tagMatchProfile p{};
        if (!ReadRoomRecord(reader, p) || !reader.IsComplete()) return {};
        answers.push_back({MAIN_RS_MATCH, sub, Bytes{1}});
        return "name=" + HexOf(FieldText(p.szName)) + " identity=" + HexOf(FieldText(p.szIdentity)) +
               " telephone=" + HexOf(FieldText(p.szTelephone)) + " forum=" + HexOf(FieldText(p.szForumNumber)) +
               " user=" + std::to_string(p.dwUserID);
    }
    default: return "size=" + std::to_string(reader.GetRemaining());
    }
}

// Payload: length word counting the NUL, sender, target, whisper as 0 or 1, the text and a NUL;
// "ab" gives length 3.
tagPeerPacket CRoomPlay::Chat(DWORD sender, DWORD target, bool whisper, std::string_view text) const
{
    Bytes payload(sizeof(tagUserChatHead) + text.size() + 1);
    CByteWriter writer(payload.data(), payload.size());
    writer.WriteU16(WORD(text.size() + 1));
    writer.WriteU32(sender);
    writer.WriteU32(target);
    writer.WriteU32(whisper ? 1 : 0);
    writer.Write(text.data(), text.size());
    writer.WriteU8(0);
    return {MAIN_RS_USER, SUB_RS_USER_CHAT, payload};
}

// Unknown ids still get a packet; a known user's record takes the new table, chair and status at
// once.
tagPeerPacket CRoomPlay::Status(DWORD user, WORD table, WORD chair, BYTE status)
{
    if (tagRoomUserRecord* record = m_Users.Find(user)) {
        record->wTableID = table, record->wChairID = chair, record->cbUserStatus = status;
    }
    return {MAIN_RS_USER, SUB_RS_USER_STATUS, RoomRecordBytes(tagUserStatusNotice{user, table, chair, status})};
}

// False, leaving packet unchanged, when the user is not in the set.
bool CRoomPlay::Score(DWORD user, tagPeerPacket& packet) const
{
    const tagRoomUserRecord* record = m_Users.Find(user);
    if (record == nullptr) return false;
    packet = {MAIN_RS_USER, SUB_RS_USER_SCORE,
              RoomRecordBytes(tagUserScoreNotice{user, record->dwExtraValue1, record->dwExtraValue2, ScoreOf(*record)})};
    return true;
}

// Raises lScore by one in the set before building the packet, so 10 is sent as 11 and stays 11.
bool CRoomPlay::RaiseScore(DWORD user, tagPeerPacket& packet)
{
    tagRoomUserRecord* record = m_Users.Find(user);
    if (record == nullptr) return false;
    ++record->lScore;
    return Score(user, packet);
}

bool CRoomPlay::Update(DWORD user, tagPeerPacket& packet) const
{
    const tagRoomUserRecord* record = m_Users.Find(user);
    if (record == nullptr) return false;
    packet = {MAIN_RS_USER, SUB_RS_USER_UPDATE,
              RoomRecordBytes(tagUserUpdateNotice{user, record->dwExtraValue2, record->dwExtraValue1, record->dwMatchNumber,
                                                  ScoreOf(*record)})};
    return true;
}

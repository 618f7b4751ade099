/*
 * Builds demo rooms and encodes users and columns in the byte layout of the room server's
 * messages. MakeDemoRoom lists a fixed cast, and MakeGeneratedRoom draws users from a seeded
 * mt19937. Both fill the same compact list and run Seat, and only then derive the tables' flags
 * from where the users ended up. EncodeUserEnter writes a 96-byte fixed part at explicit offsets
 * followed by packet items. EncodeColumnBlock prefixes the raw column records with a count.
 */
#include "DemoRoom.h"

#include "IUserManager.h"
#include "PacketItem.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr DWORD kBit26 = 0x04000000, kBit27 = 0x08000000, kBit30 = 0x40000000;

tagColumnItem Column(WORD width, WORD dataId, const char* title)
{
    tagColumnItem column{};
    column.wColumnWidth = width;
    column.wDataDescribe = dataId;
    // A "%s" copy truncates an over-long title to the field and always terminates it.
    std::snprintf(column.szColumnName, sizeof(column.szColumnName), "%s", title);
    return column;
}

std::vector<tagColumnItem> DemoColumns()
{
    return {Column(90, DTP_USER_NAME, "用户名"), Column(80, DTP_NICKNAME, "昵称"), Column(44, DTP_TABLE, "桌号"),
            Column(70, DTP_SCORE, "积分"),       Column(60, DTP_LEVEL, "等级"),    Column(50, DTP_WIN, "赢局"),
            Column(50, DTP_LOST, "输局"),        Column(60, DTP_WIN_RATE, "胜率"), Column(60, DTP_FLEE_RATE, "逃跑率"),
            Column(60, DTP_PLAY_COUNT, "总局"),  Column(70, DTP_USER_ID, "ID"),    Column(80, DTP_TEXT400, "签名")};
}

struct tagDemoUser {
    const char* pszName;
    BYTE cbRelation;
    DWORD dwClub;
    BYTE cbSpecial;
    DWORD dwRight;
    WORD wSign;
    BYTE cbStatus;
    WORD wFace;
    BYTE cbLevel;
};

tagRoomUserRecord MakeUser(DWORD id, const tagDemoUser& demo)
{
    tagRoomUserRecord user{};
    user.dwUserID = id;
    user.cbRelation = demo.cbRelation;
    user.dwClubID = demo.dwClub;
    user.cbSpecialRank = demo.cbSpecial;
    user.dwUserRight = demo.dwRight;
    user.wSignID = demo.wSign;
    user.cbUserStatus = demo.cbStatus;
    user.wFaceID = demo.wFace;
    user.cbMemberLevel = demo.cbLevel;
    // Member flag and days follow the level: level 3 gives flag 1 and 90 days, and level 0 gives
    // neither.
    user.cbMemberFlag = demo.cbLevel != 0 ? 1 : 0;
    user.dwMemberDays = demo.cbLevel * 30u;
    // Every user starts with no table or chair; Seat assigns them to users with a seat.
    user.wTableID = kInvalidTableID;
    user.wChairID = kInvalidChairID;
    std::snprintf(user.szName, sizeof(user.szName), "%s", demo.pszName);
    std::snprintf(user.szNickname, sizeof(user.szNickname), "%s的昵称", demo.pszName);
    // Text 400 ends in id % 100, for example 1 for id 10001.
    std::snprintf(user.szText400, sizeof(user.szText400), "签名%lu", (unsigned long)(id % 100));
    std::snprintf(user.szPlace, sizeof(user.szPlace), "本地");
    // The statistics are derived from the id, so the same id always shows the same numbers. For id
    // 10001, 70007 % 97 gives 70 wins.
    user.lWinCount = std::int32_t(id * 7 % 97);
    user.lLostCount = std::int32_t(id * 5 % 89);
    user.lDrawCount = std::int32_t(id % 13);
    user.lFleeCount = std::int32_t(id % 5);
    // Scores range from -600 to 4399. For id 10001, 370037 % 5000 - 600 gives -563.
    user.lScore = std::int64_t(id * 37 % 5000) - 600;
    user.dwExtraValue1 = id % 1000;
    return user;
}

tagGameKindItem Kind(WORD id, WORD sort, WORD flags, const char* name, DWORD online)
{
    tagGameKindItem kind{};
    kind.wSortID = sort;
    kind.wTypeID = 1;
    kind.wKindID = id;
    kind.wKindFlags = flags;
    kind.dwOnLineCount = online;
    std::snprintf(kind.szKindName, sizeof(kind.szKindName), "%s", name);
    std::snprintf(kind.szModuleName, sizeof(kind.szModuleName), "%s", kDemoRoomProgram);
    return kind;
}

tagGameServerItem Room(WORD kind, WORD server, WORD sort, const char* name, DWORD online)
{
    tagGameServerItem room{};
    room.wListTypeID = 1;
    room.wSortID = sort;
    room.wKindID = kind;
    room.wServerID = server;
    room.wListKindID = kind;
    room.wRoomType = 1;
    room.dwOnLineCount = online;
    room.dwClientVersion = 0x04030201;
    std::snprintf(room.szProcessName, sizeof(room.szProcessName), "%s", kDemoRoomProgram);
    std::snprintf(room.szServerName, sizeof(room.szServerName), "%s", name);
    return room;
}

void CompactList(tagDemoRoom& room)
{
    room.Kinds = {Kind(10, 1, 0, "斗地主", 0), Kind(11, 2, 0, "中国象棋", 0), Kind(12, 3, KIND_FLAG_WEB_GAME, "网页游戏", 0)};
    room.Servers = {Room(10, 2, 2, "欢乐豆子场", 356), Room(10, 1, 1, "积分新手房", 128), Room(10, 3, 3, "高手房", 64),
                    Room(11, 1, 1, "象棋一区", 41),     Room(11, 0, 2, "象棋大厅", 0),    Room(11, 0xFFFF, 9, "更多房间敬请期待", 0)};
    // The room's own record is the second list entry, kind 10, server 1.
    room.Server = room.Servers[1];
}

// Puts the users with a seat (status seated and above, not watching) on the
// tables in order, and watchers beside them.
void Seat(tagDemoRoom& room)
{
    int next = 0;
    for (tagRoomUserRecord& user : room.Users) {
        BYTE status = LowStatus(user.cbUserStatus);
        // Only statuses from US_SIT upward, as compared after LowStatus, take a place.
        if (status < US_SIT) continue;
        int seats = room.wTableCount * room.wChairCount;
        // Once every chair is filled, each later seated user, watchers included, is set to
        // US_FREE. With 2 tables of 4 chairs, the ninth seated user becomes free.
        if (next >= seats) {
            user.cbUserStatus = US_FREE;
            continue;
        }
        // A watcher goes to chair 0 of the table the next chair belongs to and takes no chair, so
        // next does not move. After 4 seated users with four chairs, a watcher lands on table 1.
        if (status == US_LOOKON) {
            user.wTableID = WORD(next / room.wChairCount);
            user.wChairID = 0;
            continue;
        }
        // Chairs fill in order: with four chairs, next = 5 gives table 1, chair 1.
        user.wTableID = WORD(next / room.wChairCount);
        user.wChairID = WORD(next % room.wChairCount);
        ++next;
    }
}

}  // namespace

tagDemoRoom MakeDemoRoom()
{
    tagDemoRoom room;
    room.Columns = DemoColumns();
    // 24 tables of 4 chairs give 96 chairs, more than the 35 demo users, so Seat frees no one
    // here.
    room.wTableCount = 24;
    room.wChairCount = 4;
    room.dwLocalUserID = 10001;
    room.dwLocalClubID = 77;
    CompactList(room);
    // Fields follow tagDemoUser's order: name, relation, club, special rank, right, sign, status,
    // face, level. The first entry gets dwLocalUserID.
    const tagDemoUser demoUsers[] = {
        {"我自己", 0, 77, 0, 0, 2, US_SIT, 1, 3},
        {"好友阿宝", 1, 0, 1, 0, 0, US_READY, 2, 0},         {"好友小美", 1, 0, 0, 0, 4, US_SIT, 3, 1},
        {"好友老王", 1, 77, 0, 0, 0, US_FREE, 4, 0},          {"门派掌门", 0, 77, 0, kBit27, 3, US_PLAY, 5, 6},
        {"门派弟子", 0, 77, 0, 0, 5, US_PLAY, 6, 2},          {"门派新人", 0, 77, 0, 0, 0, US_READY, 7, 0},
        {"门派逆徒", 2, 77, 0, 0, 0, US_FREE, 8, 0},          {"嘉宾贵客", 0, 0, 2, 0, 0, US_PLAY, 9, 4},
        {"网管小刘", 0, 0, 0, kBit27, 101, US_PLAY, 10, 5},   {"管理员", 0, 0, 0, kBit27, 6, US_PLAY, 11, 0},
        {"推广员", 0, 0, 0, kBit26, 96, US_SIT, 12, 0},       {"客服", 0, 0, 0, kBit26, 1, US_READY, 13, 0},
        {"测试号", 0, 0, 0, kBit30, 0, US_OFFLINE, 14, 0},    {"旗手一", 0, 0, 0, 0, 1, US_SIT, 15, 1},
        {"旗手二", 0, 0, 0, 0, 2, US_READY, 16, 2},           {"旗手三", 0, 0, 0, 0, 6, US_LOOKON, 17, 3},
        {"路人甲", 0, 0, 0, 0, 0, US_SLEEP, 18, 0},           {"路人乙", 0, 0, 0, 0, 0, US_FREE, 19, 0},
        {"路人丙", 0, 0, 0, 0, 0, US_NULL, 20, 0},            {"看客", 0, 0, 0, 0, 0, US_LOOKON, 0, 0},
        {"黑名单", 2, 0, 0, 0, 0, US_SIT, 21, 0},             {"讨厌鬼", 2, 0, 1, kBit27, 3, US_FREE, 22, 0},
    };
    DWORD id = room.dwLocalUserID;
    // Ids run on from the local user's: the 23 listed users get 10001 to 10023, and the 12 players
    // after them get 10024 to 10035.
    for (const tagDemoUser& demo : demoUsers) room.Users.push_back(MakeUser(id++, demo));
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "玩家%02d", i + 1);
        // The sign is 0 for every third player, else 1 + i % 6. The status is US_PLAY for every
        // fourth, else alternately US_SIT and US_SIT + 1. For example, i = 5 gives sign 6, status
        // US_SIT + 1, face 6 and level 5. The name buffer is copied into the record before the
        // next iteration reuses it.
        room.Users.push_back(MakeUser(id++, {name, 0, 0, 0, 0, WORD(i % 3 == 0 ? 0 : 1 + i % 6),
                                             BYTE(i % 4 == 0 ? US_PLAY : US_SIT + i % 2), WORD(1 + i % 20), BYTE(i % 7)}));
    }
    Seat(room);
    // Tables are reset after seating so their flags come from the final seats. Only users whose
    // table id is below the table count are counted.
    room.Tables.assign(room.wTableCount, tagDemoTable{false, false, 0});
    for (const tagRoomUserRecord& user : room.Users) {
        if (user.wTableID >= room.wTableCount) continue;
        if (LowStatus(user.cbUserStatus) == US_PLAY) room.Tables[user.wTableID].bPlaying = true;
        if (LowStatus(user.cbUserStatus) == US_LOOKON) ++room.Tables[user.wTableID].wWatchCount;
    }
    // The locks and table 3's watcher count are set by hand afterwards; the 3 replaces whatever
    // the loop counted.
    room.Tables[2].bLocked = true;
    room.Tables[5].bLocked = true;
    room.Tables[3].wWatchCount = 3;
    return room;
}

tagDemoRoom MakeGeneratedRoom(int users, int tables, unsigned seed)
{
    tagDemoRoom room;
    room.Columns = DemoColumns();
    room.wTableCount = WORD(tables);
    room.wChairCount = 4;
    // User i gets id 1000000 + i, so user 0 is the local user.
    room.dwLocalUserID = 1000000;
    room.dwLocalClubID = 77;
    CompactList(room);
    std::mt19937 random(seed);
    // chance(p) holds about p percent of the time. Each call takes a fresh draw, so the sequence
    // of draws, and with it the whole room, is fixed by the seed.
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    // US_PLAY is listed twice, so it is drawn with weight two in seven.
    static const BYTE kStatuses[] = {US_FREE, US_SIT, US_READY, US_PLAY, US_PLAY, US_LOOKON, US_OFFLINE};
    for (int i = 0; i < users; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "玩家%05d", i);
        // Face and level are drawn for user 0 as well before its record is replaced, which keeps
        // that user's draw count fixed. The name buffer lives only until MakeUser has copied it.
        tagDemoUser demo{name, 0, 0, 0, 0, 0, US_FREE, WORD(1 + random() % 20), BYTE(random() % 7)};
        if (i == 0) demo = {"我自己", 0, 77, 0, 0, 2, US_SIT, 1, 3};
        else {
            // Friend comes up about 4 percent of the time; otherwise detest about 2 percent of the
            // rest.
            demo.cbRelation = chance(4) ? RELATION_FRIEND : (chance(2) ? RELATION_DETEST : RELATION_NONE);
            demo.dwClub = chance(5) ? 77 : DWORD(random() % 50 + 100);
            demo.cbSpecial = chance(2) ? BYTE(1 + random() % 3) : 0;
            demo.dwRight = chance(2) ? kBit27 : (chance(2) ? kBit26 : (chance(1) ? kBit30 : 0));
            demo.wSign = chance(30) ? WORD(1 + random() % 6) : (chance(1) ? WORD(96 + random() % 10) : 0);
            // The status is drawn uniformly from the seven entries.
            demo.cbStatus = kStatuses[random() % (sizeof(kStatuses) / sizeof(kStatuses[0]))];
        }
        room.Users.push_back(MakeUser(room.dwLocalUserID + DWORD(i), demo));
    }
    Seat(room);
    room.Tables.assign(room.wTableCount, tagDemoTable{false, false, 0});
    // Only the playing flag is derived: generated tables get no locks and no watcher counts.
    for (const tagRoomUserRecord& user : room.Users)
        if (user.wTableID < room.wTableCount && LowStatus(user.cbUserStatus) == US_PLAY) room.Tables[user.wTableID].bPlaying = true;
    return room;
}

std::vector<BYTE> EncodeUserEnter(const tagRoomUserRecord& user, DWORD address)
{
    // Bytes 0 and 1 are left zero here and are filled last with the record's total size.
    BYTE fixed[96] = {};
    auto put = [&](int at, const void* data, size_t size) { std::memcpy(fixed + at, data, size); };
    put(2, &user.wFaceID, 2);
    put(4, &user.wSignID, 2);
    put(6, &user.dwUserID, 4);
    put(10, &user.dwClubID, 4);
    put(14, &user.dwReserved, 4);
    put(18, &user.dwExtraValue1, 4);
    put(22, &user.dwExtraValue2, 4);
    put(26, &user.dwUserRight, 4);
    put(30, &user.dwManagerRight, 4);
    put(34, &user.cbFaceVariant, 1);
    put(35, &user.cbMemberFlag, 1);
    put(36, &user.cbSpecialRank, 1);
    put(37, &user.wTableID, 2);
    put(39, &user.wChairID, 2);
    put(41, &user.cbUserStatus, 1);
    put(42, &user.lScore, 8);
    put(50, &user.lSecondScore, 8);
    // One 20-byte copy takes five consecutive 32-bit fields starting at lWinCount, so the record
    // must keep them adjacent. It fills offsets 58 to 77; offsets 78 to 81 stay zero.
    put(58, &user.lWinCount, 20);  // win, lost, draw, flee, extra value 3
    put(82, &user.dwMatchNumber, 4);
    put(86, &user.dwMemberDays, 4);
    // The place travels only as this address; szPlace is not encoded.
    put(90, &address, 4);
    put(94, &user.cbMemberLevel, 1);
    put(95, &user.cbMatchFlag, 1);

    BYTE items[1024 + 5 * 36 + 8];
    CSendPacketHelper packer(items, sizeof(items));
    auto text = [&](const char* field, size_t size, WORD type) {
        // An empty text sends no item. strnlen stops at the field size, so a text that fills its
        // field without a terminator is sent whole.
        size_t length = strnlen(field, size);
        if (length != 0) packer.AddPacket(field, WORD(length), type);
    };
    text(user.szName, sizeof(user.szName), 2);
    text(user.szNickname, sizeof(user.szNickname), 3);
    text(user.szText400, sizeof(user.szText400), 400);
    text(user.szText401, sizeof(user.szText401), 401);
    // The data block is always sent at its full size, even when it is all zero.
    packer.AddPacket(user.cbDataBlock, sizeof(user.cbDataBlock), 403);
    // The size word covers the fixed part and the items: 96 bytes plus 40 bytes of items gives
    // 136.
    WORD total = WORD(sizeof(fixed) + packer.GetDataSize());
    std::memcpy(fixed, &total, 2);
    std::vector<BYTE> record(fixed, fixed + sizeof(fixed));
    record.insert(record.end(), items, items + packer.GetDataSize());
    return record;
}

std::vector<BYTE> EncodeColumnBlock(const std::vector<tagColumnItem>& columns)
{
    WORD count = WORD(columns.size());
    std::vector<BYTE> block(2 + columns.size() * sizeof(tagColumnItem));
    std::memcpy(block.data(), &count, 2);
    // The copy is skipped for an empty list, which yields only the two-byte zero count.
    if (!columns.empty()) std::memcpy(block.data() + 2, columns.data(), columns.size() * sizeof(tagColumnItem));
    return block;
}

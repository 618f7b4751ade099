/*
 * Turns a tagRoomUserRecord into what the user list shows: the cell texts of normal and match
 * lists, icon indexes, the tip, row colours, column-sort order and type-ahead. The context
 * supplies the viewer's id and club, the server type and the level component. Text goes through
 * FormatGbk or CopyGbkText into the caller's buffer, and the length is returned. For sorting,
 * MakeUserSortKey packs the fixed precedence rules into dwRank and the column into qwValue or
 * szText. CompareUserSortKeys then orders two keys, and CompareUserRows builds both keys on every
 * comparison.
 */
#include "UserListCells.h"

#include "BoundedText.h"
#include "FramekitInterface.h"
#include "GameRate.h"
#include "IRankTierManager.h"
#include "IUserManager.h"
#include "LobbyShell.h"
#include "UserItem.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Red in the low byte, blue in bits 16 to 23: Rgb(155, 228, 252) is 0xFCE49B.
constexpr DWORD Rgb(int r, int g, int b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }

// A 32-bit value as "%ld" prints it where long has 32 bits.
long Signed32(DWORD value) { return long(std::int32_t(value)); }

// Returns the length of what was actually written, after any cut to size.
std::size_t CopyField(std::string_view field, char* text, std::size_t size)
{
    CopyGbkText(text, size, field);
    return std::strlen(text);
}

// With size 0 nothing is written and the length is 0.
std::size_t Empty(char* text, std::size_t size)
{
    if (size > 0) text[0] = '\0';
    return 0;
}

// Null when there is no level component, which the callers show as an empty cell.
const char* LevelText(const tagRoomUserRecord& user, const tagUserListContext& context)
{
    if (context.pRankTier == nullptr) return nullptr;
    return context.pRankTier->GetLevelText(user.lScore, context.wServerType);
}

template <class T>
int Order(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Compares bytes as unsigned up to the shorter length, then puts the shorter first: "ab" sorts
// before "abc". Bytes of 0x80 and above sort after ASCII.
int CompareFields(std::string_view a, std::string_view b)
{
    int order = std::memcmp(a.data(), b.data(), a.size() < b.size() ? a.size() : b.size());
    if (order != 0) return order < 0 ? -1 : 1;
    return Order(a.size(), b.size());
}

double WinRatio(const tagRoomUserRecord& user)
{
    // Summed in 64 bits so the sum cannot overflow. Draws and flees are not counted here: 3 wins
    // and 1 loss give 0.75.
    std::int64_t games = std::int64_t(user.lWinCount) + user.lLostCount;
    return games == 0 ? 0.0 : double(user.lWinCount) / double(games);
}

double FleeRatio(const tagRoomUserRecord& user)
{
    std::int32_t games = PlayCountOf(user);
    // A play count of 0 or less, including a wrapped negative sum, gives a ratio of 0.
    return games <= 0 ? 0.0 : double(user.lFleeCount) / double(games);
}

// Lets MakeUserSortKey copy sizeof(szText) bytes from any of the three text fields without reading
// past the field.
static_assert(sizeof(tagUserSortKey::szText) == sizeof(tagRoomUserRecord::szName) &&
              sizeof(tagUserSortKey::szText) == sizeof(tagRoomUserRecord::szNickname) &&
              sizeof(tagUserSortKey::szText) == sizeof(tagRoomUserRecord::szText400));

bool IsTextColumn(WORD dataId)
{
    return dataId == DTP_USER_NAME || dataId == DTP_NICKNAME || dataId == DTP_TEXT400;
}

bool IsRatioColumn(WORD dataId)
{
    return dataId == DTP_WIN_RATE || dataId == DTP_FLEE_RATE;
}

// The column's own value; ids the sort does not know give 0 (all equal).
std::int64_t ColumnValue(const tagRoomUserRecord& user, WORD dataId)
{
    // A DWORD id stays non-negative in 64 bits. The level column sorts by score, like the score
    // column. Ids not listed, among them the lost and draw rates and text 401, all give 0, so only
    // the rank orders those rows.
    switch (dataId) {
    case DTP_USER_ID: return user.dwUserID;
    case DTP_TABLE: return user.wTableID;
    case DTP_WIN: return user.lWinCount;
    case DTP_LOST: return user.lLostCount;
    case DTP_DRAW: return user.lDrawCount;
    case DTP_FLEE: return user.lFleeCount;
    case DTP_SCORE:
    case DTP_LEVEL: return user.lScore;
    case DTP_EXTRA1: return user.dwExtraValue1;
    case DTP_PLAY_COUNT: return PlayCountOf(user);
    case DTP_EXTRA3: return user.dwExtraValue3;
    case DTP_USER_SIGN: return user.wSignID;
    case DTP_MEMBER_LEVEL: return user.cbMemberLevel;
    case DTP_USER_STATUS: return user.cbUserStatus;
    case DTP_USER_FACE: return user.wFaceID;
    default: return 0;
    }
}

}  // namespace

std::size_t FormatRate(std::int32_t count, std::int32_t playCount, char* text, std::size_t size)
{
    // Rates of 0 or below print "0.00%". A positive rate under 0.01 prints nothing, e.g. 0.005
    // gives "". Others print padded to width 5: 5.0 gives " 5.00%" and 12.5 gives "12.50%".
    const double rate = GameRate(count, playCount);
    if (rate <= 0.0) return FormatGbk(text, size, "0.00%%");
    if (rate < 0.01) return Empty(text, size);
    return FormatGbk(text, size, "%5.2f%%", rate);
}

std::size_t FormatUserCell(const tagRoomUserRecord& user, WORD dataId, const tagUserListContext& context, char* text,
                           std::size_t size)
{
    switch (dataId) {
    // The id is printed signed, so an id above 0x7FFFFFFF shows as negative.
    case DTP_USER_ID: return FormatGbk(text, size, "%ld", Signed32(user.dwUserID));
    case DTP_USER_NAME: return CopyField(FieldText(user.szName), text, size);
    case DTP_NICKNAME: return CopyField(FieldText(user.szNickname), text, size);
    case DTP_TABLE:
        if (user.wTableID == kInvalidTableID) return Empty(text, size);
        // Tables are shown 1-based in width 3: table 0 shows as "  1".
        return FormatGbk(text, size, "%3d", int(user.wTableID) + 1);
    case DTP_WIN: return FormatGbk(text, size, "%ld", long(user.lWinCount));
    case DTP_LOST: return FormatGbk(text, size, "%ld", long(user.lLostCount));
    case DTP_DRAW: return FormatGbk(text, size, "%ld", long(user.lDrawCount));
    case DTP_FLEE: return FormatGbk(text, size, "%ld", long(user.lFleeCount));
    case DTP_WIN_RATE: return FormatRate(user.lWinCount, PlayCountOf(user), text, size);
    case DTP_LOST_RATE: return FormatRate(user.lLostCount, PlayCountOf(user), text, size);
    case DTP_DRAW_RATE: return FormatRate(user.lDrawCount, PlayCountOf(user), text, size);
    case DTP_FLEE_RATE: return FormatRate(user.lFleeCount, PlayCountOf(user), text, size);
    case DTP_SCORE: return FormatGbk(text, size, "%lld", (long long)user.lScore);
    case DTP_EXTRA1: return FormatGbk(text, size, "%ld", Signed32(user.dwExtraValue1));
    case DTP_PLAY_COUNT: return FormatGbk(text, size, "%ld", long(PlayCountOf(user)));
    case DTP_EXTRA3: return FormatGbk(text, size, "%ld", Signed32(user.dwExtraValue3));
    case DTP_LEVEL: {
        const char* level = LevelText(user, context);
        return level != nullptr ? CopyField(level, text, size) : Empty(text, size);
    }
    case DTP_TEXT400: return CopyField(FieldText(user.szText400), text, size);
    case DTP_TEXT401: return CopyField(FieldText(user.szText401), text, size);
    // The icon columns and unknown ids land here and get an empty cell.
    default: return Empty(text, size);
    }
}

std::size_t FormatMatchCell(const tagRoomUserRecord& user, WORD dataId, char* text, std::size_t size)
{
    // The match cell never uses more than 32 bytes, even when the caller offers more.
    if (size > kMatchCellTextSize) size = kMatchCellTextSize;
    // Match lists use their own data ids 1 to 5 and 10 to 13, not the DTP_ ids.
    switch (dataId) {
    case 1: return FormatGbk(text, size, "比赛选手");
    case 2: return FormatGbk(text, size, "%ld", Signed32(user.dwExtraValue1));
    case 3: return FormatGbk(text, size, "%lld", (long long)user.lScore);
    case 4: return FormatGbk(text, size, "%lld", (long long)user.lSecondScore);
    case 5: return FormatGbk(text, size, "%ld", Signed32(user.dwExtraValue2));
    case 10: return FormatGbk(text, size, "%ld", long(user.lWinCount));
    case 11: return FormatGbk(text, size, "%ld", long(user.lLostCount));
    case 12: return FormatGbk(text, size, "%ld", long(user.lDrawCount));
    case 13: return FormatGbk(text, size, "%ld", long(user.lFleeCount));
    default: return Empty(text, size);
    }
}

int UserIconIndex(const tagRoomUserRecord& user, WORD dataId, int faceImages)
{
    switch (dataId) {
    // Sign and member level are 1-based here: 0 means no icon, and 3 gives icon 2.
    case DTP_USER_SIGN: return user.wSignID == 0 ? -1 : int(user.wSignID) - 1;
    case DTP_MEMBER_LEVEL: return user.cbMemberLevel == 0 ? -1 : int(user.cbMemberLevel) - 1;
    case DTP_USER_STATUS: {
        int status = LowStatus(user.cbUserStatus);
        // Statuses 0 and 1 share icon 0.
        return status == 0 ? 0 : status - 1;
    }
    case DTP_USER_FACE: {
        // Faces 0 and 1 share picture 0.
        int face = user.wFaceID == 0 ? 0 : int(user.wFaceID) - 1;
        return face < faceImages ? face : faceImages;
    }
    default: return -1;
    }
}

const char* UserStatusName(BYTE status)
{
    static const char* const kNames[] = {"没有状态", "站立状态", "坐下状态", "同意状态",
                                         "旁观状态", "游戏状态", "断线状态", "睡眠状态"};
    unsigned index = LowStatus(status);
    // A low status of 8 or more gives an empty name.
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "";
}

std::size_t FormatUserTip(const tagRoomUserRecord& user, int row, char* text, std::size_t size)
{
    // Built in a local buffer of kTipTextSize, then cut to the caller's size by CopyField.
    char tip[kTipTextSize];
    // Copied into strings so that %s gets NUL-terminated text.
    std::string name(FieldText(user.szName)), nickname(FieldText(user.szNickname));
    FormatGbk(tip, sizeof(tip),
              "用户：%s[%ld]\n昵称：%s\n标志：%d\n头像：%d\n社团：%d\n状态：%s\n好友关系：%d\n是否会员：%d\n"
              "会员等级：%ld\n会员天数：%ld\n管理权限：%ld\n用户权限：%ld\n列表位置：%d",
              name.c_str(), Signed32(user.dwUserID), nickname.c_str(), int(user.wSignID), int(user.wFaceID),
              int(std::int32_t(user.dwClubID)), UserStatusName(user.cbUserStatus), int(user.cbRelation),
              int(user.cbMemberFlag), long(user.cbMemberLevel), Signed32(user.dwMemberDays),
              Signed32(user.dwManagerRight), Signed32(user.dwUserRight), row);
    return CopyField(tip, text, size);
}

tagUserSortKey MakeUserSortKey(const tagRoomUserRecord& user, WORD dataId, const tagUserListContext& context)
{
    // The rules before the column, first difference first: the logged-on
    // user; a friend before, a disliked user after the others; his club's
    // members; the higher special rank; right bit 27; a sign; then a member
    // level column's 0 last.
    std::uint32_t relation = user.cbRelation == RELATION_FRIEND ? 0 : (user.cbRelation == RELATION_DETEST ? 2 : 1);
    // The rules form one mixed-radix number, most significant first. The local user, a friend, in
    // his club, special rank 255, bit 27 set and with a sign gives 0. An ordinary other user
    // outside the viewer's club, with rank 0, no bit 27 and no sign, gives
    // ((((1·3+1)·2+1)·256+255)·2+1)·2+1, that is 10239, and then 20478 outside the member-level
    // column.
    std::uint32_t rank = context.IsLocalUser(user) ? 0 : 1;
    rank = rank * 3 + relation;
    // Without a club of the viewer's own, every user gets 0 here.
    rank = rank * 2 + (context.dwLocalClubID != 0 && !context.IsClubMember(user) ? 1 : 0);
    rank = rank * 256 + (255 - user.cbSpecialRank);
    rank = rank * 2 + (HasUserRightBit27(user.dwUserRight) ? 0 : 1);
    rank = rank * 2 + (user.wSignID == 0 ? 1 : 0);
    rank = rank * 2 + (dataId == DTP_MEMBER_LEVEL && user.cbMemberLevel == 0 ? 1 : 0);
    tagUserSortKey key;
    key.dwRank = rank;
    // For text columns qwValue stays 0, so the text decides between equal ranks.
    if (IsTextColumn(dataId)) {
        const char* field = dataId == DTP_USER_NAME ? user.szName
                            : dataId == DTP_NICKNAME ? user.szNickname
                                                     : user.szText400;
        std::memcpy(key.szText, field, sizeof(key.szText));
    } else if (IsRatioColumn(dataId)) {
        // A double's bits in an order that unsigned comparison keeps (the
        // sign bit set for positives, all bits flipped for negatives); -0
        // is 0.
        double ratio = dataId == DTP_WIN_RATE ? WinRatio(user) : FleeRatio(user);
        if (ratio == 0) ratio = 0;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &ratio, sizeof(bits));
        // For example, 0.75 has the bits 0x3FE8000000000000 and becomes 0xBFE8000000000000; 0
        // becomes 0x8000000000000000.
        key.qwValue = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t(1) << 63);
    } else {
        // Flipping the sign bit maps signed order onto unsigned order: -1 becomes
        // 0x7FFFFFFFFFFFFFFF and 0 becomes 0x8000000000000000.
        key.qwValue = std::uint64_t(ColumnValue(user, dataId)) ^ (std::uint64_t(1) << 63);
    }
    return key;
}

int CompareUserSortKeyTexts(const tagUserSortKey& p, const tagUserSortKey& q)
{
    return CompareFields(FieldText(p.szText), FieldText(q.szText));
}

int CompareUserRows(const tagRoomUserRecord& p, const tagRoomUserRecord& q, bool ascending, WORD dataId,
                    const tagUserListContext& context)
{
    // Both keys are rebuilt on every call, so the rank part is compared before the direction is
    // applied and never flips with ascending.
    return CompareUserSortKeys(MakeUserSortKey(p, dataId, context), MakeUserSortKey(q, dataId, context), ascending);
}

tagRowColours UserRowColours(const tagRoomUserRecord& user, bool selected, const tagUserListContext& context,
                             const tagListDisplay* displays, DWORD listBack, DWORD listText)
{
    // The first rule that fits wins. displays is indexed by enRowDisplay up to ROW_DETEST, so it
    // needs at least six entries.
    const DWORD red = Rgb(255, 0, 0);
    bool redName = user.cbSpecialRank > 0 || HasUserRightBit27(user.dwUserRight) || HasUserRightBit26(user.dwUserRight);
    auto display = [&](int which) { return tagRowColours{displays[which].crBackColor, displays[which].crTextColor, false}; };
    // A selected row gets a fixed background and the frame, with a red name for a special rank or
    // right bit 27 or 26, else black.
    if (selected) return {Rgb(255, 233, 147), redName ? red : Rgb(0, 0, 0), true};
    if (context.IsLocalUser(user)) return {Rgb(147, 169, 255), listText, false};
    if (user.cbRelation == RELATION_FRIEND) return display(ROW_FRIEND);
    if (user.cbRelation == RELATION_DETEST) return display(ROW_DETEST);
    if (context.IsClubMember(user)) return display(ROW_LEAGUE);
    if (user.cbSpecialRank > 0) return display(ROW_GUEST);
    // Bit 30 only counts when none of the rules above fit.
    if (HasUserRightBit30(user.dwUserRight)) return {Rgb(155, 228, 252), listText, false};
    if (user.wSignID != 0) {
        bool bit2726 = HasUserRightBit27(user.dwUserRight) || HasUserRightBit26(user.dwUserRight);
        return {displays[ROW_FLAG].crBackColor, bit2726 ? red : displays[ROW_FLAG].crTextColor, false};
    }
    return {listBack, listText, false};
}

bool IsTypeAheadChar(unsigned int ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

int FindTypeAheadRow(int rowCount, int selected, unsigned int ch, const std::function<std::string_view(int row)>& text)
{
    // Other characters, and an empty list, give -1.
    if (!IsTypeAheadChar(ch) || rowCount <= 0) return -1;
    auto lower = [](unsigned int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    // The search starts after the start row and never tests it. With 5 rows and row 3 selected,
    // rows 4, 0, 1 and 2 are tried. A list of one row never finds anything.
    int from = selected >= 0 && selected < rowCount ? selected : 0;
    for (int step = 1; step < rowCount; ++step) {
        int row = (from + step) % rowCount;
        std::string_view cell = text(row);
        // Only the first byte is compared, with ASCII case folding; a lead byte of 0x80 or above
        // never matches.
        if (!cell.empty() && lower(static_cast<unsigned char>(cell[0])) == lower(ch)) return row;
    }
    return -1;
}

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

constexpr DWORD Rgb(int r, int g, int b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }

// A 32-bit value as "%ld" prints it where long has 32 bits.
long Signed32(DWORD value) { return long(std::int32_t(value)); }

std::size_t CopyField(std::string_view field, char* text, std::size_t size)
{
    CopyGbkText(text, size, field);
    return std::strlen(text);
}

std::size_t Empty(char* text, std::size_t size)
{
    if (size > 0) text[0] = '\0';
    return 0;
}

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

int CompareFields(std::string_view a, std::string_view b)
{
    int order = std::memcmp(a.data(), b.data(), a.size() < b.size() ? a.size() : b.size());
    if (order != 0) return order < 0 ? -1 : 1;
    return Order(a.size(), b.size());
}

double WinRatio(const tagRoomUserRecord& user)
{
    std::int64_t games = std::int64_t(user.lWinCount) + user.lLostCount;
    return games == 0 ? 0.0 : double(user.lWinCount) / double(games);
}

double FleeRatio(const tagRoomUserRecord& user)
{
    std::int32_t games = PlayCountOf(user);
    return games <= 0 ? 0.0 : double(user.lFleeCount) / double(games);
}

// A value that sorts 0 last in either direction, then by value.
int CompareZeroLast(unsigned a, unsigned b, bool ascending)
{
    if ((a == 0) != (b == 0)) return a == 0 ? 1 : -1;
    int order = Order(a, b);
    return ascending ? order : -order;
}

// The column's own order, ascending.
int CompareByColumn(const tagRoomUserRecord& p, const tagRoomUserRecord& q, WORD dataId)
{
    switch (dataId) {
    case DTP_USER_ID: return Order(p.dwUserID, q.dwUserID);
    case DTP_USER_NAME: return CompareFields(FieldText(p.szName), FieldText(q.szName));
    case DTP_NICKNAME: return CompareFields(FieldText(p.szNickname), FieldText(q.szNickname));
    case DTP_TABLE: return Order(p.wTableID, q.wTableID);
    case DTP_WIN: return Order(p.lWinCount, q.lWinCount);
    case DTP_LOST: return Order(p.lLostCount, q.lLostCount);
    case DTP_DRAW: return Order(p.lDrawCount, q.lDrawCount);
    case DTP_FLEE: return Order(p.lFleeCount, q.lFleeCount);
    case DTP_WIN_RATE: return Order(WinRatio(p), WinRatio(q));
    case DTP_FLEE_RATE: return Order(FleeRatio(p), FleeRatio(q));
    case DTP_SCORE:
    case DTP_LEVEL: return Order(p.lScore, q.lScore);
    case DTP_EXTRA1: return Order(p.dwExtraValue1, q.dwExtraValue1);
    case DTP_PLAY_COUNT: return Order(PlayCountOf(p), PlayCountOf(q));
    case DTP_EXTRA3: return Order(p.dwExtraValue3, q.dwExtraValue3);
    case DTP_TEXT400: return CompareFields(FieldText(p.szText400), FieldText(q.szText400));
    case DTP_USER_STATUS: return Order(p.cbUserStatus, q.cbUserStatus);
    case DTP_USER_FACE: return Order(p.wFaceID, q.wFaceID);
    default: return 0;
    }
}

}  // namespace

std::size_t FormatRate(std::int32_t count, std::int32_t playCount, char* text, std::size_t size)
{
    const double rate = GameRate(count, playCount);
    if (rate <= 0.0) return FormatGbk(text, size, "0.00%%");
    if (rate < 0.01) return Empty(text, size);
    return FormatGbk(text, size, "%5.2f%%", rate);
}

std::size_t FormatUserCell(const tagRoomUserRecord& user, WORD dataId, const tagUserListContext& context, char* text,
                           std::size_t size)
{
    switch (dataId) {
    case DTP_USER_ID: return FormatGbk(text, size, "%ld", Signed32(user.dwUserID));
    case DTP_USER_NAME: return CopyField(FieldText(user.szName), text, size);
    case DTP_NICKNAME: return CopyField(FieldText(user.szNickname), text, size);
    case DTP_TABLE:
        if (user.wTableID == kInvalidTableID) return Empty(text, size);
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
    default: return Empty(text, size);
    }
}

std::size_t FormatMatchCell(const tagRoomUserRecord& user, WORD dataId, char* text, std::size_t size)
{
    if (size > kMatchCellTextSize) size = kMatchCellTextSize;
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
    case DTP_USER_SIGN: return user.wSignID == 0 ? -1 : int(user.wSignID) - 1;
    case DTP_MEMBER_LEVEL: return user.cbMemberLevel == 0 ? -1 : int(user.cbMemberLevel) - 1;
    case DTP_USER_STATUS: {
        int status = LowStatus(user.cbUserStatus);
        return status == 0 ? 0 : status - 1;
    }
    case DTP_USER_FACE: {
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
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "";
}

std::size_t FormatUserTip(const tagRoomUserRecord& user, int row, char* text, std::size_t size)
{
    char tip[kTipTextSize];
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

int CompareUserRows(const tagRoomUserRecord& p, const tagRoomUserRecord& q, bool ascending, WORD dataId,
                    const tagUserListContext& context)
{
    bool pLocal = context.IsLocalUser(p), qLocal = context.IsLocalUser(q);
    if (pLocal != qLocal) return pLocal ? -1 : 1;
    if (p.cbRelation != q.cbRelation) {
        if (p.cbRelation == RELATION_FRIEND) return -1;
        if (q.cbRelation == RELATION_FRIEND) return 1;
        if (p.cbRelation == RELATION_DETEST) return 1;
        if (q.cbRelation == RELATION_DETEST) return -1;
    }
    if (context.dwLocalClubID != 0 && p.dwClubID != q.dwClubID) {
        if (p.dwClubID == context.dwLocalClubID) return -1;
        if (q.dwClubID == context.dwLocalClubID) return 1;
    }
    if (p.cbSpecialRank != q.cbSpecialRank) return p.cbSpecialRank > q.cbSpecialRank ? -1 : 1;
    bool pBit27 = HasUserRightBit27(p.dwUserRight), qBit27 = HasUserRightBit27(q.dwUserRight);
    if (pBit27 != qBit27) return pBit27 ? -1 : 1;
    if (p.wSignID != q.wSignID && (p.wSignID == 0 || q.wSignID == 0)) return p.wSignID == 0 ? 1 : -1;
    if (dataId == DTP_USER_SIGN) return CompareZeroLast(p.wSignID, q.wSignID, ascending);
    if (dataId == DTP_MEMBER_LEVEL) return CompareZeroLast(p.cbMemberLevel, q.cbMemberLevel, ascending);
    int order = CompareByColumn(p, q, dataId);
    return ascending ? order : -order;
}

tagRowColours UserRowColours(const tagRoomUserRecord& user, bool selected, const tagUserListContext& context,
                             const tagListDisplay* displays, DWORD listBack, DWORD listText)
{
    const DWORD red = Rgb(255, 0, 0);
    bool redName = user.cbSpecialRank > 0 || HasUserRightBit27(user.dwUserRight) || HasUserRightBit26(user.dwUserRight);
    auto display = [&](int which) { return tagRowColours{displays[which].crBackColor, displays[which].crTextColor, false}; };
    if (selected) return {Rgb(255, 233, 147), redName ? red : Rgb(0, 0, 0), true};
    if (context.IsLocalUser(user)) return {Rgb(147, 169, 255), listText, false};
    if (user.cbRelation == RELATION_FRIEND) return display(ROW_FRIEND);
    if (user.cbRelation == RELATION_DETEST) return display(ROW_DETEST);
    if (context.IsClubMember(user)) return display(ROW_LEAGUE);
    if (user.cbSpecialRank > 0) return display(ROW_GUEST);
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
    if (!IsTypeAheadChar(ch) || rowCount <= 0) return -1;
    auto lower = [](unsigned int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    int from = selected >= 0 && selected < rowCount ? selected : 0;
    for (int step = 1; step < rowCount; ++step) {
        int row = (from + step) % rowCount;
        std::string_view cell = text(row);
        if (!cell.empty() && lower(static_cast<unsigned char>(cell[0])) == lower(ch)) return row;
    }
    return -1;
}

#pragma once
// What the user list shows of a user, without a window: the columns the
// room server chooses and their cell texts, the icons, the tip, the row
// colours, the order of a column sort and the type-ahead search.

#include "RoomProtocol.h"
#include "RoomUserRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

struct IRankTierManager;
struct tagListDisplay;

// One column as the room information delivers it (20 bytes).
#pragma pack(push, 1)
struct tagColumnItem {
    WORD wColumnWidth;
    WORD wDataDescribe;  // the data id
    char szColumnName[16];
};
#pragma pack(pop)
static_assert(sizeof(tagColumnItem) == 20);

// Data ids of the icon columns, in front of the server's columns.
constexpr WORD DTP_USER_SIGN = 2000;
constexpr WORD DTP_MEMBER_LEVEL = 2001;
constexpr WORD DTP_USER_STATUS = 2002;
constexpr WORD DTP_USER_FACE = 2003;
// Data ids of the server's columns that the list reads specially.
constexpr WORD DTP_USER_ID = 1, DTP_USER_NAME = 2, DTP_NICKNAME = 3, DTP_TABLE = 100;
constexpr WORD DTP_WIN = 300, DTP_LOST = 301, DTP_DRAW = 302, DTP_FLEE = 303;
constexpr WORD DTP_WIN_RATE = 304, DTP_LOST_RATE = 305, DTP_DRAW_RATE = 306, DTP_FLEE_RATE = 307;
constexpr WORD DTP_SCORE = 308, DTP_EXTRA1 = 309, DTP_PLAY_COUNT = 310, DTP_EXTRA3 = 311, DTP_LEVEL = 312;
constexpr WORD DTP_TEXT400 = 400, DTP_TEXT401 = 401;

constexpr int kMaxServerColumns = 31;
constexpr int kNormalIconColumns = 4;
constexpr int kMatchIconColumns = 2;
// One data id per column shown: the icon columns and every server column.
constexpr int kMaxListColumns = kNormalIconColumns + kMaxServerColumns;
constexpr int kIconColumnWidth = 22;
// Server-type bit value that makes the list a match list.
// The column type-ahead reads: the first server column of a normal list.
constexpr int kTypeAheadColumn = 4;

constexpr std::size_t kCellTextSize = 512;
constexpr std::size_t kMatchCellTextSize = 32;
constexpr std::size_t kTipTextSize = 512;

// Who looks at the list, and the room's type word and level component.
struct tagUserListContext {
    DWORD dwLocalUserID = 0;
    DWORD dwLocalClubID = 0;  // 0: no club of his own
    WORD wServerType = 0;
    IRankTierManager* pRankTier = nullptr;

    bool IsMatchList() const { return (wServerType & kServerTypeMatchRoom) != 0; }
    bool IsLocalUser(const tagRoomUserRecord& user) const { return user.dwUserID == dwLocalUserID; }
    bool IsClubMember(const tagRoomUserRecord& user) const
    {
        return dwLocalClubID != 0 && user.dwClubID == dwLocalClubID;
    }
};

// The text of a normal list's cell for a data id; empty for ids it does not
// know. Returns the length.
std::size_t FormatUserCell(const tagRoomUserRecord& user, WORD dataId, const tagUserListContext& context, char* text,
                           std::size_t size);
// The text of a match list's cell (at most 31 characters).
std::size_t FormatMatchCell(const tagRoomUserRecord& user, WORD dataId, char* text, std::size_t size);
// A rate column: "0.00%" for a count below 1 or a play count of 0 or less;
// "%5.2f%%" of count x 100 / play count when that is at least 0.01, else
// empty.
std::size_t FormatRate(std::int32_t count, std::int32_t playCount, char* text, std::size_t size);

// The icon of an icon column, or -1 for none. faceImages: the number of
// face pictures.
int UserIconIndex(const tagRoomUserRecord& user, WORD dataId, int faceImages);

// The name of a status value (its low four bits).
const char* UserStatusName(BYTE status);
// The row's tip, at most 511 characters and cut to size.
std::size_t FormatUserTip(const tagRoomUserRecord& user, int row, char* text, std::size_t size);

// What a column sort compares of a user, copied out of his record: the
// rules before the column as one number (lower first in either direction),
// then the column's number or ratio, encoded so that unsigned order is its
// order, or its text (in the column's direction).
struct tagUserSortKey {
    std::uint32_t dwRank = 0;
    std::uint64_t qwValue = 0;
    char szText[32] = {};
};
tagUserSortKey MakeUserSortKey(const tagRoomUserRecord& user, WORD dataId, const tagUserListContext& context);
int CompareUserSortKeyTexts(const tagUserSortKey& p, const tagUserSortKey& q);
// Orders two keys of one column: < 0 when p comes first.
inline int CompareUserSortKeys(const tagUserSortKey& p, const tagUserSortKey& q, bool ascending)
{
    if (p.dwRank != q.dwRank) return p.dwRank < q.dwRank ? -1 : 1;
    int order = p.qwValue != q.qwValue ? (p.qwValue < q.qwValue ? -1 : 1) : 0;
    if (order == 0 && (p.szText[0] != '\0' || q.szText[0] != '\0')) order = CompareUserSortKeyTexts(p, q);
    return ascending ? order : -order;
}
// Orders two rows for a column sort: < 0 when p comes first.
int CompareUserRows(const tagRoomUserRecord& p, const tagRoomUserRecord& q, bool ascending, WORD dataId,
                    const tagUserListContext& context);

// The display records of the per-account profile that paint rows, in its
// order: friends, guests, league, flag, unfinished match, detested.
enum enRowDisplay { ROW_FRIEND = 0, ROW_GUEST = 1, ROW_LEAGUE = 2, ROW_FLAG = 3, ROW_DETEST = 5 };

struct tagRowColours {
    DWORD crBack;
    DWORD crText;
    bool bFrame;  // the selected row's frame
};
// A row's colours: the first painting rule that fits. listBack, listText:
// the list's own colours.
tagRowColours UserRowColours(const tagRoomUserRecord& user, bool selected, const tagUserListContext& context,
                             const tagListDisplay* displays, DWORD listBack, DWORD listText);

// Type-ahead: a letter, digit or '_' looks for the next row (after the
// selected one, wrapping; row 0 counts as selected when none is) whose text
// starts with it regardless of case. -1 when none or for other characters.
bool IsTypeAheadChar(unsigned int ch);
int FindTypeAheadRow(int rowCount, int selected, unsigned int ch, const std::function<std::string_view(int row)>& text);

#pragma once
// Where a new row of the user list goes. The logged-on user takes row 0;
// every other user belongs to a group (friends, members of the logged-on
// user's club, others, disliked users, in list order) and inside it to a
// bucket (special rank, two kinds each of right bits 27 and 26, one bucket
// per sign number in ascending order, then the plain users). A new user
// goes after the rows of the groups before his and of his group's buckets up
// to his own, with the list's exceptions: the start of his sign bucket, a
// first bit-26 user ahead of the other bit-27 users, a plain user at the end
// of his group, a disliked user at the end of the list. When the new user is
// a club member, the club's rows are those with the club's id whatever their
// group, friends and disliked users among them.
//
// The list counts its rows by group and bucket as it inserts, updates and
// deletes them, so a position costs the same at five thousand rows as at
// fifty; the counts follow each row's record as the list last saw it.

#include "UserListCells.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

class CUserListOrder {
public:
    enum enGroup { GROUP_FRIEND, GROUP_CLUB, GROUP_OTHER, GROUP_DETEST, GROUP_COUNT };
    enum enBucket {
        BUCKET_SPECIAL,
        BUCKET_FIRST_BIT27,
        BUCKET_OTHER_BIT27,
        BUCKET_FIRST_BIT26,
        BUCKET_OTHER_BIT26,
        BUCKET_SIGN,
        BUCKET_PLAIN,
    };

    struct tagRowClass {
        bool bLocal;      // the logged-on user: row 0, in no group
        bool bClubMember; // has the logged-on user's club id
        BYTE cbGroup;
        BYTE cbBucket;
        WORD wSignID;
    };

    static tagRowClass Classify(const tagRoomUserRecord& user, const tagUserListContext& context);

    // The row a new user takes among rowCount rows (it may be past the end
    // when club rows are counted twice; the list then appends).
    int InsertPosition(const tagRoomUserRecord& user, const tagUserListContext& context, int rowCount) const;

    // The list's rows, each keyed by its item: counted, recounted after an
    // update, uncounted.
    void CountRow(const void* key, const tagRoomUserRecord& user, const tagUserListContext& context);
    void UncountRow(const void* key);
    bool HasRow(const void* key) const { return m_Rows.count(key) != 0; }
    // Every row's key, in no particular order.
    template <class F>
    void ForEachRow(F&& take) const
    {
        for (const auto& row : m_Rows) take(row.first);
    }
    int GetRowCount() const { return int(m_Rows.size()); }
    void Clear();

private:
    // The rows of one group (or of the club by its id) by bucket; the sign
    // buckets as a Fenwick tree over the 65,536 sign numbers, made at the
    // first sign row: the rows below a number are summed in 16 steps,
    // whatever the signs present.
    struct tagBucketCounts {
        int nFixed[BUCKET_SIGN] = {};
        int nPlain = 0;
        int nTotal = 0;
        std::vector<int> SignRows;

        void Add(const tagRowClass& row, int delta);
        int SignsBelow(WORD sign) const;
    };

    void Apply(const tagRowClass& row, int delta);

    tagBucketCounts m_Groups[GROUP_COUNT];
    tagBucketCounts m_ClubById;
    std::unordered_map<const void*, tagRowClass> m_Rows;
};

// A column sort of the list, worked out once over small keys: every row's
// place in the order of CompareUserRows, equal rows sharing one, so that
// the list's own sort compares two numbers found by the rows' keys instead
// of two whole records.
class CUserSortRanks {
public:
    using Row = std::pair<const void*, const tagRoomUserRecord*>;  // the row's key, its user

    // Ranks the rows for the column in that direction.
    void Build(const std::vector<Row>& rows, bool ascending, WORD dataId, const tagUserListContext& context);
    void Clear();
    // < 0 when first comes before second, 0 for rows of equal rank (and for
    // rows that were not ranked).
    int Compare(const void* first, const void* second) const;

private:
    // The rank of a row, -1 when it was not ranked.
    int RankOf(const void* key) const;
    std::size_t SlotOf(const void* key) const;

    // Open addressing over a power of two of slots, at most half of them
    // taken; an empty slot has no key.
    std::vector<std::pair<const void*, int>> m_Slots;
};

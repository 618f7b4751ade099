/*
 * Computes where a new user's row goes from running per-group and per-bucket counts, and ranks
 * rows for a column sort. CountRow and UncountRow keep m_Rows and the counts in step. Each key's
 * last classification is stored, so its old counts can be taken out before new ones are put in.
 * CUserSortRanks sorts small keys once and stores each row's rank in a probed hash table, which
 * Compare reads.
 */
#include "UserListOrder.h"

#include "IUserManager.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

constexpr std::size_t kSignNumbers = 0x10000;

}  // namespace

CUserListOrder::tagRowClass CUserListOrder::Classify(const tagRoomUserRecord& user, const tagUserListContext& context)
{
    tagRowClass row{};
    row.bLocal = context.IsLocalUser(user);
    row.bClubMember = context.IsClubMember(user);
    row.wSignID = user.wSignID;
    // Friendship wins over club membership, and membership over dislike. A friend in the club sits
    // in GROUP_FRIEND, yet Apply also counts him in m_ClubById.
    if (user.cbRelation == RELATION_FRIEND) row.cbGroup = GROUP_FRIEND;
    else if (row.bClubMember) row.cbGroup = GROUP_CLUB;
    else if (user.cbRelation == RELATION_DETEST) row.cbGroup = GROUP_DETEST;
    else row.cbGroup = GROUP_OTHER;

    bool bit27 = HasUserRightBit27(user.dwUserRight), bit26 = HasUserRightBit26(user.dwUserRight);
    // The first test that matches picks the bucket, so a special rank beats any right bit, and bit
    // 27 beats bit 26.
    if (user.cbSpecialRank > 0) row.cbBucket = BUCKET_SPECIAL;
    else if (bit27 && (user.wSignID == 3 || user.wSignID == 101)) row.cbBucket = BUCKET_FIRST_BIT27;
    else if (bit27) row.cbBucket = BUCKET_OTHER_BIT27;
    else if (bit26 && user.wSignID == 96) row.cbBucket = BUCKET_FIRST_BIT26;
    else if (bit26) row.cbBucket = BUCKET_OTHER_BIT26;
    else if (user.wSignID != 0) row.cbBucket = BUCKET_SIGN;
    else row.cbBucket = BUCKET_PLAIN;
    return row;
}

int CUserListOrder::InsertPosition(const tagRoomUserRecord& user, const tagUserListContext& context, int rowCount) const
{
    tagRowClass row = Classify(user, context);
    // The local user takes row 0 whatever his class, and Apply keeps him out of every count.
    if (row.bLocal) return 0;
    if (row.cbGroup == GROUP_DETEST) return rowCount;
    // A plain user outside every group goes last, just above the disliked rows.
    if (row.cbBucket == BUCKET_PLAIN && row.cbGroup == GROUP_OTHER) return rowCount - m_Groups[GROUP_DETEST].nTotal;

    // Row 0 is held for the local user, so counting starts at 1.
    int position = 1;
    for (int group = 0; group < row.cbGroup; ++group) position += m_Groups[group].nTotal;
    // A club member is placed among all rows bearing the club id, counted across groups. This is
    // why the result can pass rowCount.
    const tagBucketCounts& own = row.cbGroup == GROUP_CLUB ? m_ClubById : m_Groups[row.cbGroup];
    switch (row.cbBucket) {
    case BUCKET_PLAIN: return position + own.nTotal;
    case BUCKET_SIGN:
        // Signs run in ascending order: the row goes after the fixed buckets and after every sign
        // row with a smaller number, ahead of rows with its own number.
        for (int bucket = 0; bucket < BUCKET_SIGN; ++bucket) position += own.nFixed[bucket];
        return position + own.SignsBelow(row.wSignID);
    case BUCKET_FIRST_BIT26:
        // The row goes after the special, first bit-27 and first bit-26 rows, but ahead of the
        // other bit-27 rows.
        return position + own.nFixed[BUCKET_SPECIAL] + own.nFixed[BUCKET_FIRST_BIT27] + own.nFixed[BUCKET_FIRST_BIT26];
    default:
        // Any other fixed bucket goes after its own bucket and every bucket before it. For
        // example, BUCKET_OTHER_BIT27 adds the special, first bit-27 and other bit-27 counts.
        for (int bucket = 0; bucket <= row.cbBucket; ++bucket) position += own.nFixed[bucket];
        return position;
    }
}

void CUserListOrder::CountRow(const void* key, const tagRoomUserRecord& user, const tagUserListContext& context)
{
    const tagRowClass row = Classify(user, context);
    auto [at, added] = m_Rows.emplace(key, row);
    // A key already counted is an update: its stored class leaves the counts before the new one
    // enters, so repeated calls never count a row twice.
    if (!added) {
        Apply(at->second, -1);
        at->second = row;
    }
    Apply(row, 1);
}

void CUserListOrder::UncountRow(const void* key)
{
    auto found = m_Rows.find(key);
    // An unknown key is ignored.
    if (found == m_Rows.end()) return;
    Apply(found->second, -1);
    m_Rows.erase(found);
}

void CUserListOrder::Clear()
{
    for (tagBucketCounts& group : m_Groups) group = tagBucketCounts();
    m_ClubById = tagBucketCounts();
    m_Rows.clear();
}

void CUserListOrder::Apply(const tagRowClass& row, int delta)
{
    if (row.bLocal) return;
    m_Groups[row.cbGroup].Add(row, delta);
    // A club member counts in its relation group and again in m_ClubById, which is what
    // InsertPosition reads for GROUP_CLUB.
    if (row.bClubMember) m_ClubById.Add(row, delta);
}

void CUserListOrder::tagBucketCounts::Add(const tagRowClass& row, int delta)
{
    nTotal += delta;
    if (row.cbBucket == BUCKET_PLAIN) {
        nPlain += delta;
    } else if (row.cbBucket == BUCKET_SIGN) {
        // Slot n + 1 stands for sign number n.
        if (SignRows.empty()) SignRows.assign(std::size_t(kSignNumbers) + 1, 0);
        // Fenwick update: adding the lowest set bit climbs to each slot that covers this one. Sign
        // 5 touches slots 6, 8, 16 and so on up to 65536.
        for (std::size_t slot = std::size_t(row.wSignID) + 1; slot <= kSignNumbers; slot += slot & (0 - slot))
            SignRows[slot] += delta;
    } else {
        nFixed[row.cbBucket] += delta;
    }
}

int CUserListOrder::tagBucketCounts::SignsBelow(WORD sign) const
{
    int rows = 0;
    if (SignRows.empty()) return rows;
    // Fenwick prefix sum over slots 1..sign, which are the sign numbers below sign. For sign 5 it
    // reads slot 5 (sign 4), then slot 4 (signs 0 to 3).
    for (std::size_t slot = sign; slot > 0; slot -= slot & (0 - slot)) rows += SignRows[slot];
    return rows;
}

void CUserSortRanks::Build(const std::vector<Row>& rows, bool ascending, WORD dataId,
                           const tagUserListContext& context)
{
    std::vector<tagUserSortKey> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) keys.push_back(MakeUserSortKey(*row.second, dataId, context));
    // Sorting indexes instead of keys means each key is built only once.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto before = [&](std::size_t a, std::size_t b) {
        return CompareUserSortKeys(keys[a], keys[b], ascending) < 0;
    };
    std::sort(order.begin(), order.end(), before);

    // The table holds a power of two at least twice the row count, never below 16; 20 rows give 64
    // slots. The masks need the power of two, and the spare slots make every probe end.
    std::size_t slots = 16;
    while (slots < rows.size() * 2) slots *= 2;
    m_Slots.assign(slots, {nullptr, 0});
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The rank rises only when the previous row sorts strictly before this one, so equal keys
        // share a rank: keys 3, 3, 5 get ranks 0, 0, 1.
        if (i > 0 && before(order[i - 1], order[i])) ++rank;
        const void* key = rows[order[i]].first;
        std::size_t slot = SlotOf(key);
        while (m_Slots[slot].first != nullptr && m_Slots[slot].first != key) slot = (slot + 1) & (slots - 1);
        m_Slots[slot] = {key, rank};
    }
}

void CUserSortRanks::Clear()
{
    m_Slots.clear();
}

int CUserSortRanks::Compare(const void* first, const void* second) const
{
    const int a = RankOf(first), b = RankOf(second);
    // Rows that are absent from the table, or any row compared before Build, compare as equal.
    if (a < 0 || b < 0) return 0;
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::size_t CUserSortRanks::SlotOf(const void* key) const
{
    // Items lie at least 16 bytes apart: the low bits carry nothing.
    const auto bits = std::uint32_t(reinterpret_cast<std::uintptr_t>(key) >> 4);
    return std::size_t((bits * 0x9E3779B1u) >> 8) & (m_Slots.size() - 1);
}

int CUserSortRanks::RankOf(const void* key) const
{
    if (m_Slots.empty() || key == nullptr) return -1;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (m_Slots.size() - 1)) {
        if (m_Slots[slot].first == key) return m_Slots[slot].second;
        // An empty slot ends the search, because Build never leaves an empty slot inside a key's
        // probe run. With at least half the slots empty, the loop always ends.
        if (m_Slots[slot].first == nullptr) return -1;
    }
}

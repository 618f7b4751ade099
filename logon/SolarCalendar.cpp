/*
 * Parses the decoded date skin calendar and answers which skin flags apply on a given date. Parse
 * checks the whole file before it keeps anything, so a refused calendar leaves the previous
 * entries, count and default flags as they were. FindEntry relies on the entries being in
 * ascending date order.
 */
#include "SolarCalendar.h"

#include "ByteReader.h"

#include <cstring>

bool CSolarCalendar::Parse(const std::vector<BYTE>& decoded)
{
    CByteReader file(decoded.data(), decoded.size());
    WORD count = 0;
    BYTE defaultFlags = 0;
    if (!file.ReadU16(count) || !file.ReadU8(defaultFlags) || count == 0) return false;
    // At most 32 entries are kept; with a count of 40, for example, 32 are read and the last 8 are
    // only skipped.
    const WORD held = count < kMaxEntries ? count : WORD(kMaxEntries);
    tagSolarEntry entries[kMaxEntries];
    for (WORD i = 0; i < held; ++i) {
        // Packed entries: the date is read into a local, never bound to its field.
        BYTE flags = 0;
        WORD date = 0;
        if (!file.ReadU8(flags) || !file.ReadU16(date)) return false;
        entries[i] = tagSolarEntry{flags, date};
    }
    // The file must hold every entry it counts, also those not kept.
    if (!file.Skip(size_t(count - held) * sizeof(tagSolarEntry))) return false;
    for (WORD i = 0; i < held; ++i)
        if (entries[i].wDate == 0) return false;
    m_wCount = held;
    m_cbDefaultFlags = defaultFlags;
    std::memcpy(m_Entries, entries, held * sizeof(tagSolarEntry));
    return true;
}

void CSolarCalendar::FindEntry(WORD today, BYTE out[3]) const
{
    out[0] = m_cbDefaultFlags;
    out[1] = out[2] = 0;
    if (m_wCount == 0) return;
    int found = -1;
    // The first and last entries are tested before the binary search.
    if (m_Entries[0].wDate == today) {
        found = 0;
    } else if (m_Entries[m_wCount - 1].wDate == today) {
        found = m_wCount - 1;
    } else {
        int low = 0, high = m_wCount - 1;
        while (low <= high) {
            int middle = low + (high - low) / 2;
            if (today < m_Entries[middle].wDate) high = middle - 1;
            else if (today > m_Entries[middle].wDate) low = middle + 1;
            else { found = middle; break; }
        }
    }
    if (found < 0) return;
    out[0] = m_Entries[found].cbFlags;
    // The WORD is copied as it lies in memory; on little-endian Windows the low byte (the day)
    // comes first. So 10 * 256 + 1 gives out[1] = 1, out[2] = 10.
    std::memcpy(out + 1, &m_Entries[found].wDate, sizeof(WORD));
}

#include "SolarCalendar.h"

#include <cstring>

bool CSolarCalendar::Parse(const std::vector<BYTE>& decoded)
{
    if (decoded.size() < 3) return false;
    WORD count;
    std::memcpy(&count, decoded.data(), sizeof(count));
    BYTE defaultFlags = decoded[2];
    if (count == 0 || decoded.size() < 3 + size_t(count) * sizeof(tagSolarEntry)) return false;
    if (count > kMaxEntries) count = kMaxEntries;
    tagSolarEntry entries[kMaxEntries];
    for (WORD i = 0; i < count; ++i) {
        std::memcpy(&entries[i], decoded.data() + 3 + i * sizeof(tagSolarEntry), sizeof(tagSolarEntry));
        if (entries[i].wDate == 0) return false;
    }
    m_wCount = count;
    m_cbDefaultFlags = defaultFlags;
    std::memcpy(m_Entries, entries, count * sizeof(tagSolarEntry));
    return true;
}

void CSolarCalendar::FindEntry(WORD today, BYTE out[3]) const
{
    out[0] = m_cbDefaultFlags;
    out[1] = out[2] = 0;
    if (m_wCount == 0) return;
    int found = -1;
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
    std::memcpy(out + 1, &m_Entries[found].wDate, sizeof(WORD));
}

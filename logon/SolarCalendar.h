#pragma once
// The date skin calendar of solarEx.dat: a default skin-flags byte and up to
// 32 dated entries in ascending order, each with the skin flags of its day.

#include "PlatformTypes.h"

#include <vector>

#pragma pack(push, 1)
struct tagSolarEntry {
    BYTE cbFlags;
    WORD wDate;  // month * 256 + day
};
#pragma pack(pop)
static_assert(sizeof(tagSolarEntry) == 3);

class CSolarCalendar {
public:
    static constexpr int kMaxEntries = 32;

    // Reads the calendar's decoded bytes: u16 count, u8 default flags, then
    // the entries. Entries beyond the 32 the reader holds are not read; a
    // count of 0, a file shorter than its entries or a zero date refuses the
    // whole calendar.
    bool Parse(const std::vector<BYTE>& decoded);

    // out = {flags, day, month} of today's entry, or {default flags, 0, 0}.
    void FindEntry(WORD today, BYTE out[3]) const;

    // Reads the coded calendar at path and looks up today's local date, or
    // the given date. out = {default flags held so far, 0, 0} first; false
    // when the file is missing, damaged or empty.
    bool GetTodayEntry(BYTE out[3], const char* path);
    bool GetEntry(WORD today, BYTE out[3], const char* path);

    static WORD MakeDate(int month, int day) { return WORD(month * 256 + day); }

private:
    WORD m_wCount = 0;
    BYTE m_cbDefaultFlags = 0;
    tagSolarEntry m_Entries[kMaxEntries] = {};
};

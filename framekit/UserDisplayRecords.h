#pragma once
// The six categories of the user display dialog, in the order of the
// profile's records, with their controls and default colours; and how the
// dialog reads, writes and resets the records it is given.

#include "FramekitInterface.h"

#include <array>

struct tagDisplayCategory {
    const char* pszCheckText;
    int nCheck, nTextButton, nBackButton, nSample;
    DWORD crText, crBack;
};

constexpr int kDisplayCategoryCount = 6;
extern const std::array<tagDisplayCategory, kDisplayCategoryCount> kDisplayCategories;

// What a row of the dialog shows of its record.
struct tagDisplayRow {
    bool bTicked;
    bool bEnabled;
    DWORD crBack;
    DWORD crText;
};

// The dialog works on exactly six records: a shorter list or a null record
// is refused, since the six rows would reach past what the caller gave.
bool AreDisplayRecordsUsable(tagListDisplay* const* records, int count);
tagDisplayRow ReadDisplayRow(const tagListDisplay& record);
// OK: the tick (a disabled row's unchanged one too) and the two colours.
void WriteDisplayRow(const tagDisplayRow& row, tagListDisplay& record);
// "默认": ranking on and the category's colours; the enable flag stays.
void ResetDisplayRecord(int category, tagListDisplay& record);

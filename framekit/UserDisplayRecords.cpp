/*
 * Holds the table of the six categories and moves values between a profile record and a dialog
 * row. Reading turns the two flags into booleans, writing stores the tick and the colours, and
 * resetting restores the table's colours.
 */
#include "UserDisplayRecords.h"

#include "ColourGrid.h"
#include "FramekitIds.h"

// Entries follow the records' order. Each gives the tick's text, then the ids of the tick, the
// text-colour button, the back-colour button and the sample, then the text colour and the back
// colour.
const std::array<tagDisplayCategory, kDisplayCategoryCount> kDisplayCategories{{
    {"优选显示朋友", IDC_DISPLAY_FRIEND, IDC_TEXT_FRIEND, IDC_BACK_FRIEND, IDC_SAMPLE_FRIEND, ColourRgb(0, 40, 80),
     ColourRgb(147, 169, 255)},
    {"优选显示嘉宾,网管", IDC_DISPLAY_GUEST, IDC_TEXT_GUEST, IDC_BACK_GUEST, IDC_SAMPLE_GUEST, ColourRgb(255, 0, 0),
     ColourRgb(191, 255, 255)},
    {"优选显示门派成员", IDC_DISPLAY_LEAGUE, IDC_TEXT_LEAGUE, IDC_BACK_LEAGUE, IDC_SAMPLE_LEAGUE,
     ColourRgb(0, 128, 204), ColourRgb(191, 255, 255)},
    {"优先显示标志用户", IDC_DISPLAY_FLAG, IDC_TEXT_FLAG, IDC_BACK_FLAG, IDC_SAMPLE_FLAG, ColourRgb(0, 30, 30),
     ColourRgb(191, 225, 255)},
    {"优选显示未完成比赛的选手", IDC_DISPLAY_UNFINISHED, IDC_TEXT_UNFINISHED, IDC_BACK_UNFINISHED,
     IDC_SAMPLE_UNFINISHED, ColourRgb(69, 69, 77), ColourRgb(191, 255, 255)},
    {"滞后显示不欢迎的人", IDC_DISPLAY_DETEST, IDC_TEXT_DETEST, IDC_BACK_DETEST, IDC_SAMPLE_DETEST,
     ColourRgb(176, 176, 176), ColourRgb(232, 232, 232)},
}};

bool AreDisplayRecordsUsable(tagListDisplay* const* records, int count)
{
    // A longer list is accepted; only its first six entries are checked.
    if (records == nullptr || count < kDisplayCategoryCount) return false;
    for (int i = 0; i < kDisplayCategoryCount; ++i)
        if (records[i] == nullptr) return false;
    return true;
}

tagDisplayRow ReadDisplayRow(const tagListDisplay& record)
{
    return {record.dwShowFlag != 0, record.dwEnableFlag != 0, record.crBackColor, record.crTextColor};
}

void WriteDisplayRow(const tagDisplayRow& row, tagListDisplay& record)
{
    // The enable flag is never written back.
    record.dwShowFlag = row.bTicked ? 1 : 0;
    record.crBackColor = row.crBack;
    record.crTextColor = row.crText;
}

void ResetDisplayRecord(int category, tagListDisplay& record)
{
    // An index outside 0 to 5 leaves the record as it is.
    if (category < 0 || category >= kDisplayCategoryCount) return;
    record.dwShowFlag = 1;
    record.crBackColor = kDisplayCategories[size_t(category)].crBack;
    record.crTextColor = kDisplayCategories[size_t(category)].crText;
}

#pragma once
// The match rooms' dialog templates and their controls' ids (shared by
// gamehub.rc and the rooms' code; defines only, for the resource compiler).

#define IDD_CARD_CHANGE 195
#define IDD_CITY_CHOICE 196
#define IDD_PERFECT 197

// The card exchange's count.
#define IDC_CARD_COUNT 1244
// The profile form's edits.
#define IDC_PERFECT_FORUM 1258
#define IDC_PERFECT_NAME 1259
#define IDC_PERFECT_IDENTITY 1260
#define IDC_PERFECT_TELEPHONE 1261

// The room's command that opens the card exchange (no button of its own).
#define IDM_MATCH_CARD_EXCHANGE 1039

#pragma once
// The table rule dialog's reading and checks without its window: the boss
// key's letter, the rates and the minimum score typed into their edits, the
// same-address and table-display choices, and the checks its OK makes
// before anything is written back.

#include "PlatformTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

// Ctrl+Alt in the high byte of a hot-key code, the letter in the low byte.
constexpr WORD kBossKeyModifiers = 0x0600;
// The boss-key edit keeps only the last character typed, in upper case.
std::string BossKeyTyped(std::string_view editText);
// The letter shown for the current key: its low byte when 'A' to 'Z', else
// nothing.
std::string BossKeyShown(WORD hotKey);

// The edits of a rate (2 characters) as a byte: the leading digits, 0 for
// none.
BYTE ReadRateEdit(std::string_view text);
// The minimum score's edit (11 characters, signed): an optional sign and
// the digits that follow, clamped to the 32-bit range; 0 without digits.
std::int32_t ReadLessScoreEdit(std::string_view text);

// The address parts compared: 3 or 4 by the combo's selection when the
// check is set, else 255 (whatever the combo shows).
constexpr BYTE kFrontSameIPOff = 255;
BYTE ReadFrontSameIP(bool checked, int selection);
// The combo's selection for a stored value: "4" for 4, else "3".
int FrontSameIPSelection(BYTE frontSameIP);
// The table display: the combo's index 0 to 5 while the check is set, else 0.
constexpr int kTableDisplayCount = 6;
BYTE ReadTableDisplay(bool checked, int selection);
extern const char* const kTableDisplayNames[kTableDisplayCount];

// The password kept for the tables: at most 32 bytes, cut between two
// characters.
constexpr std::size_t kTablePasswordMax = 32;
std::string ReadTablePassword(std::string_view text);

// What OK says before anything is written back, in its order; the dialog
// stays open with the focus on uFocusID unless it is accepted. An accepted
// letter comes with its hot-key code, marked new when it differs from the
// current key (the main frame is told only then); an empty text keeps the
// current key. Two characters are too long, a double-byte one is no letter.
struct tagTableRuleCheck {
    bool bAccepted = true;
    const char* pszMessage = nullptr;
    UINT uFocusID = 0;
    bool bNewBossKey = false;
    WORD wBossKey = 0;
};
constexpr UINT IDC_TABLE_PASSWORD = 1005, IDC_BOSS_KEY = 1188;
tagTableRuleCheck CheckTableRule(bool passwordChecked, std::string_view password, std::string_view bossKeyText,
                                 WORD currentBossKey);

/*
 * Turns what the table rule dialog's edits and combos hold into the values it stores, and checks
 * them before OK writes anything back. Text is walked with GbkCharLength and cut with
 * GbkCutLength, so a double-byte character is never split. The numeric edits read only their
 * leading digits and stop at the first non-digit. CheckTableRule checks the password first and
 * then the boss key, returning at the first refusal with its message and the control to focus.
 */
#include "TableRuleValues.h"

#include "GbkChar.h"

#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

std::string BossKeyTyped(std::string_view editText)
{
    // Empty text gives an empty key text.
    if (editText.empty()) return {};
    // The last character, whole: a double-byte one stays two bytes.
    std::size_t at = 0, last = 0;
    // Steps one character at a time so that last ends on the start of the final character; a
    // length of 0 is taken as one byte so the loop always moves on. Example: "ab" leaves last at
    // 1, typed "b", returned "B".
    while (at < editText.size()) {
        last = at;
        std::size_t step = GbkCharLength(editText, at);
        at += step == 0 ? 1 : step;
    }
    std::string typed(editText.substr(last));
    // Only a single-byte character is upper-cased; a double-byte one is returned as its two bytes,
    // unchanged.
    if (typed.size() == 1) typed[0] = Upper(typed[0]);
    return typed;
}

std::string BossKeyShown(WORD hotKey)
{
    // Only the low byte counts; the modifier byte is ignored. Example: 0x0651 shows "Q".
    const char letter = char(hotKey & 0xFF);
    return letter >= 'A' && letter <= 'Z' ? std::string(1, letter) : std::string();
}

BYTE ReadRateEdit(std::string_view text)
{
    unsigned value = 0;
    // At most two digits are read, so the value stays within 0 to 99. Examples: "7x" gives 7,
    // "123" gives 12, "" gives 0.
    for (std::size_t i = 0; i < text.size() && i < 2 && IsDigit(text[i]); ++i) value = value * 10 + unsigned(text[i] - '0');
    return BYTE(value);
}

std::int32_t ReadLessScoreEdit(std::string_view text)
{
    std::size_t at = 0;
    bool negative = false;
    // Only one sign is taken; a '+' leaves the value positive.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // Past the 32-bit range the value stays at its bound, however many
    // digits follow.
    const std::int64_t bound = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    std::int64_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        // Checked after every digit, so the int64 never overflows. Examples: "99999999999" gives
        // 2147483647, and "-2147483649" clamps to 2147483648, which is negated to INT32_MIN.
        if (value >= bound) {
            value = bound;
            break;
        }
    }
    return std::int32_t(negative ? -value : value);
}

BYTE ReadFrontSameIP(bool checked, int selection)
{
    // When unchecked, the combo's selection is ignored.
    if (!checked) return kFrontSameIPOff;
    // Selection 1 gives 4; any other selection, including -1 for none, gives 3.
    return selection == 1 ? 4 : 3;
}

int FrontSameIPSelection(BYTE frontSameIP)
{
    // Only 4 maps back to index 1; 3, 255 and any other value select index 0.
    return frontSameIP == 4 ? 1 : 0;
}

const char* const kTableDisplayNames[kTableDisplayCount] = {"用户名", "昵称", "等级", "积分", "门派", "职位"};

BYTE ReadTableDisplay(bool checked, int selection)
{
    // Unchecked and out-of-range selections both give 0, the same value as the first entry.
    if (!checked || selection < 0 || selection >= kTableDisplayCount) return 0;
    return BYTE(selection);
}

std::string ReadTablePassword(std::string_view text)
{
    // Keeps at most kTablePasswordMax bytes, ending on a character boundary.
    return std::string(text.substr(0, GbkCutLength(text, kTablePasswordMax)));
}

tagTableRuleCheck CheckTableRule(bool passwordChecked, std::string_view password, std::string_view bossKeyText,
                                 WORD currentBossKey)
{
    tagTableRuleCheck check;
    // Marks the check refused with its message and focus, and returns a copy of it.
    auto refuse = [&check](const char* message, UINT focus) {
        check.bAccepted = false;
        check.pszMessage = message;
        check.uFocusID = focus;
        return check;
    };
    // The password is checked first, so its refusal wins over a bad boss key.
    if (passwordChecked && password.empty()) {
        return refuse("桌子携带密码没有设置，请输入设置桌子携带密码！", IDC_TABLE_PASSWORD);
    }
    // An empty key text is accepted with wBossKey 0 and bNewBossKey false, which keeps the current
    // key.
    if (bossKeyText.empty()) return check;
    const std::size_t first = GbkCharLength(bossKeyText, 0);
    // A first character shorter than the whole text means more than one character was typed.
    if (first != 0 && first < bossKeyText.size()) return refuse("老板键码设置过长！", IDC_BOSS_KEY);
    const char letter = Upper(bossKeyText[0]);
    // A lone double-byte character gets this far, but its lead byte is not 'A' to 'Z', so it is
    // refused here.
    if (letter < 'A' || letter > 'Z') return refuse("老板键码范围 a~z或者A~Z，请重新设置！", IDC_BOSS_KEY);
    // Example: 'q' upper-cases to 'Q' (0x51), giving 0x0651.
    check.wBossKey = WORD(kBossKeyModifiers | BYTE(letter));
    check.bNewBossKey = check.wBossKey != currentBossKey;
    return check;
}

// The table rule dialog's reading of its edits and combos and the checks of
// its OK.
#include "TableRuleValues.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(TableRuleValues, OkChecksInTheirOrder)
{
    // The current boss key, the one the letter B gives; a key's low byte is the upper-case
    // letter's code, as 'k' gives 0x064B and 'Z' 0x065A.
    constexpr WORD keyB = 0x0642;
    struct {
        const char* name;
        bool passwordChecked;
        const char* password;
        const char* bossKey;
        bool accepted;
        UINT focus;
        bool newKey;
        WORD key;
    } const cases[] = {
        {"lower-case letter", false, "", "k", true, 0, true, 0x064B},
        {"upper-case letter", false, "", "Z", true, 0, true, 0x065A},
        {"the current letter", false, "", "B", true, 0, false, keyB},
        {"empty keeps the key", false, "", "", true, 0, false, 0},
        {"two letters", false, "", "kk", false, IDC_BOSS_KEY, false, 0},
        {"a digit", false, "", "7", false, IDC_BOSS_KEY, false, 0},
        {"a double-byte character", false, "", "键", false, IDC_BOSS_KEY, false, 0},
        {"a character and a letter", false, "", "键k", false, IDC_BOSS_KEY, false, 0},
        {"password ticked but empty", true, "", "k", false, IDC_TABLE_PASSWORD, false, 0},
        {"password ticked and set", true, "abc", "k", true, 0, true, 0x064B},
        {"password off and empty", false, "", "", true, 0, false, 0},
        // The password is checked first.
        {"both wrong", true, "", "kk", false, IDC_TABLE_PASSWORD, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tagTableRuleCheck check = CheckTableRule(c.passwordChecked, c.password, c.bossKey, keyB);
        EXPECT_EQ(check.bAccepted, c.accepted);
        EXPECT_EQ(check.uFocusID, c.focus);
        // Typing the current key's letter, as B with keyB, passes but is not a new key.
        EXPECT_EQ(check.bNewBossKey, c.newKey);
        // wBossKey is checked only for an accepted non-empty entry, since an empty edit keeps the
        // current key and a refused check carries no key; pszMessage is null exactly when the
        // check passes.
        if (c.accepted && *c.bossKey != '\0') EXPECT_EQ(check.wBossKey, c.key);
        EXPECT_EQ(check.pszMessage == nullptr, c.accepted);
    }
    EXPECT_STREQ(CheckTableRule(false, "", "kk", 0).pszMessage, "老板键码设置过长！");
    EXPECT_STREQ(CheckTableRule(false, "", "1", 0).pszMessage, "老板键码范围 a~z或者A~Z，请重新设置！");
    EXPECT_STREQ(CheckTableRule(true, "", "", 0).pszMessage, "桌子携带密码没有设置，请输入设置桌子携带密码！");
}

TEST(TableRuleValues, BossKeyEditKeepsTheLastCharacterInUpperCase)
{
    // Only the last character typed stays, upper-cased, and a double-byte character is kept whole.
    EXPECT_EQ(BossKeyTyped("k"), "K");
    EXPECT_EQ(BossKeyTyped("Kq"), "Q");
    EXPECT_EQ(BossKeyTyped("a键"), "键");
    EXPECT_EQ(BossKeyTyped(""), "");
    EXPECT_EQ(BossKeyShown(0x064B), "K");
    // A key whose low byte is no letter, as 0x0631, or a key of 0 shows an empty edit.
    EXPECT_EQ(BossKeyShown(0x0631), "");
    EXPECT_EQ(BossKeyShown(0), "");
}

TEST(TableRuleValues, LessScoreIsABoundedSignedNumber)
{
    struct {
        const char* text;
        std::int32_t value;
    } const cases[] = {
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"1500", 1500},
        {"-1500", -1500},
        {"+7", 7},
        {"12ab", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-9999999999", INT_MIN},
        {"00000000000000000000000000005", 5},
    };
    // The text is read as an optional sign and then digits up to the first other character. A
    // value past the 32-bit range is held at INT_MAX or INT_MIN, and leading zeros do not count
    // towards it.
    for (const auto& c : cases) EXPECT_EQ(ReadLessScoreEdit(c.text), c.value) << c.text;
}

TEST(TableRuleValues, RatesCombosAndPassword)
{
    EXPECT_EQ(ReadRateEdit("35"), 35);
    EXPECT_EQ(ReadRateEdit("7"), 7);
    EXPECT_EQ(ReadRateEdit(""), 0);
    EXPECT_EQ(ReadRateEdit("x1"), 0);
    // Digits only: three digits read as 99, and text that starts with a non-digit is 0.
    EXPECT_EQ(ReadRateEdit("999"), 99);

    // Unticked gives kFrontSameIPOff whatever is selected. Ticked maps selection 0 to 3 and 1 to
    // 4, with no selection (-1) taken as 0; FrontSameIPSelection goes back the other way and shows
    // off as 0.
    EXPECT_EQ(ReadFrontSameIP(false, 1), kFrontSameIPOff);
    EXPECT_EQ(ReadFrontSameIP(true, 0), 3);
    EXPECT_EQ(ReadFrontSameIP(true, 1), 4);
    EXPECT_EQ(ReadFrontSameIP(true, -1), 3);
    EXPECT_EQ(FrontSameIPSelection(4), 1);
    EXPECT_EQ(FrontSameIPSelection(3), 0);
    EXPECT_EQ(FrontSameIPSelection(kFrontSameIPOff), 0);

    for (int index = 0; index < kTableDisplayCount; ++index) {
        EXPECT_EQ(ReadTableDisplay(true, index), index);
        EXPECT_EQ(ReadTableDisplay(false, index), 0);
    }
    // Indexes outside the names, 6 and -1, fall back to 0, as an unticked box does.
    EXPECT_EQ(ReadTableDisplay(true, 6), 0);
    EXPECT_EQ(ReadTableDisplay(true, -1), 0);
    EXPECT_STREQ(kTableDisplayNames[5], "职位");

    // The password is cut at 32 bytes, and a double-byte character that would cross that limit is
    // dropped whole, leaving 31.
    EXPECT_EQ(ReadTablePassword(std::string(40, 'p')), std::string(32, 'p'));
    EXPECT_EQ(ReadTablePassword(std::string(31, 'p') + "密"), std::string(31, 'p'));
    EXPECT_EQ(ReadTablePassword("密码"), "密码");
}

}  // namespace

// The match panel's rules: the state over the day and around midnight, the
// event's folder, pictures and positions, the match number's digits, the
// enrol results' texts and the bounded addresses the panel opens.
#include "MatchPanelRules.h"

#include "MatchEnrolText.h"
#include "OpenUrlFormat.h"
#include "PortalAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Milliseconds since midnight for a time of day, e.g. Clock(14) - 1 is 50,399,999, the last
// millisecond of a four-hour match that starts at 10:00.
constexpr DWORD Clock(int hours, int minutes = 0) { return DWORD(hours * 3600000 + minutes * 60000); }

// Each case gives a time of day, a daily start and a length in hours. A window that passes
// midnight stays open after it: a 22:00 start with 4 hours is open at 01:00 and ends at 02:00. So
// at 03:00 the panel waits for the next night's match.
TEST(MatchPanelRules, StateOverTheDayAndAroundMidnight)
{
    // Lengths of 24 hours or more cover every time of day, so both 1194-hour cases expect open,
    // even at 09:00 before a 10:00 start. Zero hours is closed even at the start.
    struct {
        const char* name;
        DWORD now, start;
        WORD hours;
        WORD state;
    } const cases[] = {
        {"morning before a day match", Clock(9), Clock(10), 4, MatchStateBefore},
        {"at the start", Clock(10), Clock(10), 4, MatchStateOpen},
        {"a millisecond before the end", Clock(14) - 1, Clock(10), 4, MatchStateOpen},
        {"at the end", Clock(14), Clock(10), 4, MatchStateClosed},
        {"evening before a late match", Clock(21), Clock(22), 4, MatchStateBefore},
        {"after midnight in a late match", Clock(1), Clock(22), 4, MatchStateOpen},
        {"after a late match ended", Clock(3), Clock(22), 4, MatchStateBefore},
        {"late match, after the start", Clock(23), Clock(22), 4, MatchStateOpen},
        {"ending exactly at midnight, just after", Clock(0, 1), Clock(20), 4, MatchStateBefore},
        {"weeks long, after its start", Clock(12), Clock(10), 1194, MatchStateOpen},
        {"weeks long, before its start", Clock(9), Clock(10), 1194, MatchStateOpen},
        {"no hours at all", Clock(10), Clock(10), 0, MatchStateClosed},
        {"the longest hours", Clock(23), Clock(0), 0xFFFF, MatchStateOpen},
    };
    // The three fields move together. Enrolling is enabled only while the match is open, and the
    // panel flag is set only before the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tagMatchTimeState state = MatchStateAt(c.now, c.start, c.hours);
        EXPECT_EQ(state.wState, c.state);
        EXPECT_EQ(state.bEnrolEnabled, c.state == MatchStateOpen);
        EXPECT_EQ(state.bSetPanelFlag, c.state == MatchStateBefore);
    }
    // The end time is 64-bit. 1194 hours are 4,298,400,000 ms, past the 4,294,967,295 a DWORD
    // holds, so the check after this one passes only if the sum is not cut to 32 bits.
    EXPECT_EQ(MatchEndTime(Clock(10), 1194), std::uint64_t(Clock(10)) + 1194ull * 3600000ull);
    EXPECT_GT(MatchEndTime(Clock(10), 1194), 0xFFFFFFFFull);
}

// The folder follows the table. 1031 keeps its own folder except for sub type 6 (1036). The 1071
// family maps sub types 128 to 517 onto 1072 to 1079, with 512 and 513 sharing 1074. 1090 takes
// 1079 for sub type 517 and 1071 for sub type 6. 1101 keeps 1101, even for 517.
TEST(MatchPanelRules, FoldersByTypeAndSubType)
{
    struct {
        WORD type, sub, folder;
    } const cases[] = {
        {1031, 0, 1031}, {1031, 3, 1031}, {1031, 6, 1036}, {1101, 2, 1101}, {1101, 517, 1101},
        {1071, 0, 1071}, {1071, 128, 1072}, {1071, 256, 1073}, {1071, 512, 1074}, {1071, 513, 1074},
        {1071, 257, 1075}, {1071, 514, 1076}, {1071, 515, 1077}, {1071, 516, 1078}, {1071, 517, 1079},
        {1090, 517, 1079}, {1090, 6, 1071},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchImageFolder(c.type, c.sub), c.folder) << c.type << "/" << c.sub;
    // The path is the resource root, "official", the folder number and the file name, joined with
    // backslashes.
    EXPECT_EQ(MatchImagePath("C:\\g\\res", 1079, "GetMoney.png"), "C:\\g\\res\\official\\1079\\GetMoney.png");
}

// Only some pairs swap pictures. 1031/3 takes the second design, 1101/2 takes both second
// pictures, and 1071/513 takes the money design. The extra button picture comes with 1071/517 but
// not with 1031/517.
TEST(MatchPanelRules, PicturesByTypeAndSubType)
{
    struct {
        WORD type, sub;
        std::string design, ground;
        const char* extra;
    } const cases[] = {
        {1031, 0, "design.png", "ground.png", nullptr},  {1031, 3, "design_2.png", "ground.png", nullptr},
        {1101, 0, "design.png", "ground.png", nullptr},  {1101, 2, "design_2.png", "ground_2.png", nullptr},
        {1071, 0, "design.png", "ground.png", nullptr},  {1071, 513, "money.png", "ground.png", nullptr},
        {1071, 517, "design.png", "ground.png", "GetMoney.png"}, {1031, 517, "design.png", "ground.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.sub);
        tagMatchImages images = MatchImages(c.type, c.sub);
        EXPECT_EQ(images.pszDesign, c.design);
        EXPECT_EQ(images.pszGround, c.ground);
        // The effect and number pictures and the enrol and quit button pictures are the same for
        // every pair.
        EXPECT_STREQ(images.pszEffect, "effect.png");
        EXPECT_STREQ(images.pszNumber, "number.png");
        EXPECT_STREQ(images.pszButtons[2], "enroll.png");
        EXPECT_STREQ(images.pszButtons[3], "secede.png");
        if (c.extra == nullptr) {
            EXPECT_EQ(images.pszExtraButton, nullptr);
        } else {
            EXPECT_STREQ(images.pszExtraButton, c.extra);
        }
    }
}

// The rule and result links share one x. The 1071/0 row alone moves both links up by ten, and only
// 1071/517 places the extra button.
TEST(MatchPanelRules, ButtonPositions)
{
    struct {
        WORD type, sub;
        int enrolX, enrolY, linkX, ruleY, resultY, extraX, extraY;
    } const cases[] = {
        {1031, 6, 540, 403, 565, 18, 90, 0, 0},   {1031, 0, 510, 403, 535, 18, 90, 0, 0},
        {1071, 128, 482, 408, 563, 18, 90, 0, 0}, {1071, 515, 482, 408, 563, 18, 90, 0, 0},
        {1071, 516, 498, 408, 523, 18, 90, 0, 0}, {1071, 517, 528, 408, 565, 18, 90, 570, 600},
        {1071, 0, 475, 403, 555, 8, 80, 0, 0},    {1101, 2, 482, 408, 563, 18, 90, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.sub);
        tagMatchButtonLayout layout = MatchButtonLayout(c.type, c.sub);
        EXPECT_EQ(layout.Enrol.x, c.enrolX);
        EXPECT_EQ(layout.Enrol.y, c.enrolY);
        EXPECT_EQ(layout.Rule.x, c.linkX);
        EXPECT_EQ(layout.Result.x, c.linkX);
        EXPECT_EQ(layout.Rule.y, c.ruleY);
        EXPECT_EQ(layout.Result.y, c.resultY);
        EXPECT_EQ(layout.Extra.x, c.extraX);
        EXPECT_EQ(layout.Extra.y, c.extraY);
    }
    // The origin is where the designed content starts inside a client of the given size.
    tagPanelPoint origin = MatchContentOrigin(1000, 700);
    EXPECT_EQ(origin.x, 135);
    EXPECT_EQ(origin.y, 58);
    origin = MatchContentOrigin(600, 500);  // smaller than the design: left of and above the client
    // Shrinking the client by 400 by 200 moves the origin by 200 and 99, about half of each
    // change, so the content stays centred.
    EXPECT_EQ(origin.x, -65);
    EXPECT_EQ(origin.y, -41);
}

// Digits come out most significant first, four at most. So 10000 and above give a count of zero
// and leave nothing to draw.
TEST(MatchPanelRules, NumberDigitsAndTheirPositions)
{
    struct {
        DWORD number;
        int count;
        int digits[4];
    } const numbers[] = {{0, 1, {0}}, {7, 1, {7}}, {10, 2, {1, 0}}, {305, 3, {3, 0, 5}}, {9999, 4, {9, 9, 9, 9}},
                         {10000, 0, {}}, {0xFFFFFFFF, 0, {}}};
    for (const auto& n : numbers) {
        // The buffer starts filled with -1, so any digit the call failed to write shows up as a
        // mismatch.
        int digits[4] = {-1, -1, -1, -1};
        ASSERT_EQ(MatchNumberDigits(n.number, digits), n.count) << n.number;
        for (int i = 0; i < n.count; ++i) EXPECT_EQ(digits[i], n.digits[i]) << n.number;
    }
    struct {
        WORD type, sub;
        int y;
        int x[4];
    } const places[] = {
        {1031, 0, 352, {594, 582, 575, 553}}, {1101, 0, 360, {604, 592, 581, 563}},
        {1071, 256, 352, {580, 570, 561, 543}}, {1071, 257, 352, {580, 570, 561, 543}},
        {1071, 516, 360, {551, 541, 531, 511}}, {1071, 0, 360, {604, 592, 581, 563}},
        {1071, 517, 360, {604, 592, 581, 563}},
    };
    // Each layout gives one x per digit count, moving left as the number grows, and one y shared
    // by all counts.
    for (const auto& p : places) {
        for (int count = 1; count <= 4; ++count) {
            tagPanelPoint at;
            ASSERT_TRUE(MatchNumberPosition(p.type, p.sub, count, at)) << p.type << "/" << p.sub;
            EXPECT_EQ(at.x, p.x[count - 1]) << p.type << "/" << p.sub << " " << count;
            EXPECT_EQ(at.y, p.y);
        }
    }
    tagPanelPoint at;
    // 1031/6 has no place for the number, and counts outside 1 to 4 are refused.
    EXPECT_FALSE(MatchNumberPosition(1031, 6, 2, at));
    EXPECT_FALSE(MatchNumberPosition(1071, 0, 0, at));
    EXPECT_FALSE(MatchNumberPosition(1071, 0, 5, at));
}

// City indexes 0 to 13 are accepted and become the frame shown at 540, 352. Index 14 and the
// all-ones value are refused.
TEST(MatchPanelRules, CityFrameOnlyForAChosenCity)
{
    int frame = -1;
    tagPanelPoint at;
    ASSERT_TRUE(MatchCityFrame(13, frame, at));
    EXPECT_EQ(frame, 13);
    EXPECT_EQ(at.x, 540);
    EXPECT_EQ(at.y, 352);
    ASSERT_TRUE(MatchCityFrame(0, frame, at));
    EXPECT_EQ(frame, 0);
    EXPECT_FALSE(MatchCityFrame(14, frame, at));
    EXPECT_FALSE(MatchCityFrame(0xFFFFFFFF, frame, at));
}

// Codes without a text return an empty string. The retry flag is false only for codes 3, 4, 6, 9,
// 19 and 20, and code 19 shares its text with code 2.
TEST(MatchPanelRules, EnrolTextsOfEveryCode)
{
    const std::string portal = kPortalAddress;
    struct {
        WORD code;
        std::string text;
        bool retry;
    } const cases[] = {
        {0, "", true},
        {1, "恭喜您，报名成功，请等待系统分配座位！(本次比赛消耗您 -2147483648 个澄岚豆)", true},
        {2, "此次报名失败,请联系客服！", true},
        {3, "您已完成全部比赛，请等待组委会公布结果！", false},
        {4, "因为逃跑率过高您已被取消比赛资格！", false},
        {5, "未到开赛时间,暂时无法参赛！", true},
        {6, "您不是这次比赛的选手,无权参赛！", false},
        {7, "您的金币不足,请登录" + portal + "充值！", true},
        {8, "报名失败、团体赛玩家无法参加个人赛！", true},
        {9, "因违反公平竞技原则，您账号已被禁赛！", false},
        {10, "", true},
        {16, "您已经报名本次比赛，等待系统安排！", true},
        {17, "", true},
        {18, "有相同IP玩家正等待分配，请稍候再报名！", true},
        {19, "此次报名失败,请联系客服！", false},
        {20, "抱歉您的“参赛卡”数量不够，报名失败，参加每日赢卡场可获得“参赛卡”", false},
        {21, "您不是这次比赛的选手,无权参赛！请联系客服", true},
        {22, "", true},
        {0xFFFF, "", true},
    };
    for (const auto& c : cases) {
        // INT32_MIN is passed as the cost so that code 1's text prints the widest number it can
        // hold.
        EXPECT_EQ(GetEnrolResultText(c.code, INT32_MIN), c.text) << c.code;
        // Every text must fit, with its terminator, in a buffer of kEnrolTextSize bytes.
        EXPECT_LT(GetEnrolResultText(c.code, INT32_MIN).size(), kEnrolTextSize) << c.code;
        EXPECT_EQ(IsEnrolRetryAllowed(c.code), c.retry) << c.code;
    }
    // A cost of -1 leaves out the bracketed cost and the closing mark, while a cost of 0 still
    // prints it.
    EXPECT_EQ(GetEnrolResultText(1, -1), "恭喜您，报名成功，请等待系统分配座位");
    EXPECT_EQ(GetEnrolResultText(1, 0), "恭喜您，报名成功，请等待系统分配座位！(本次比赛消耗您 0 个澄岚豆)");
}

TEST(MatchPanelRules, OpenedAddressesAreCutOnACharacterBoundary)
{
    // An address that fits is formatted like printf, with the portal address and the rule number
    // in place.
    EXPECT_EQ(FormatOpenUrl("%s/game/rule/%d.htm", kPortalAddress, 17), std::string(kPortalAddress) + "/game/rule/17.htm");
    // 510 single bytes and a double-byte character: the character would end
    // past byte 511 and goes whole.
    const std::string head(510, 'a');
    EXPECT_EQ(FormatOpenUrl("%s%s", head.c_str(), "赛"), head);
    const std::string shorter(509, 'a');
    // 509 bytes plus the two-byte character end at byte 511, which still fits, so the character
    // stays.
    EXPECT_EQ(FormatOpenUrl("%s%s", shorter.c_str(), "赛"), shorter + "赛");
    // Longer input is cut to one byte short of the buffer, leaving room for the terminator.
    EXPECT_EQ(FormatOpenUrl("%s", std::string(2000, 'x').c_str()).size(), kOpenUrlSize - 1);
}

}  // namespace

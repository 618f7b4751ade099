/*
 * Computes what the match panel shows without touching a window: the button states for each room
 * event, the match state at a time of day, the event's pages, folder and picture names, and where
 * buttons, number digits and the city frame go. Positions are relative to the origin that
 * MatchContentOrigin centres in the panel. The type-based choices test 1031 and 1101 first, and
 * every other type falls into the family branch.
 */
#include "MatchPanelRules.h"

#include "PortalAddress.h"

namespace {

tagPanelPoint Point(int x, int y) { return {x, y}; }

}  // namespace

tagMatchEnrolState MatchEnrolledState()
{
    return {tagMatchEnrolState::enFlag::Clear, false, true, true, true};
}

tagMatchEnrolState MatchEnrolOfferedState(bool enabled)
{
    return {tagMatchEnrolState::enFlag::Set, true, enabled, false, false};
}

tagMatchEnrolState MatchUnavailableState()
{
    return {tagMatchEnrolState::enFlag::Clear, true, false, false, false};
}

tagMatchEnrolState MatchInGameState()
{
    return {tagMatchEnrolState::enFlag::Clear, false, true, false, true};
}

tagMatchEnrolState MatchClientSeatedState()
{
    return {tagMatchEnrolState::enFlag::Keep, true, false, false, true};
}

std::uint64_t MatchEndTime(DWORD start, WORD hours)
{
    return std::uint64_t(start) + std::uint64_t(hours) * kHourMilliseconds;
}

tagMatchTimeState MatchStateAt(DWORD now, DWORD start, WORD hours)
{
    const std::uint64_t end = MatchEndTime(start, hours);
    std::uint64_t time = now;
    // Example: a start of 79,200,000 for 4 hours ends at 93,600,000. A now of 3,600,000 plus a day
    // is 90,000,000, before the end, so the match is open. A now of 75,600,000 plus a day is
    // 162,000,000, past the end, so the match stays before.
    if (time < start && end > kDayMilliseconds && time + kDayMilliseconds < end) time += kDayMilliseconds;
    tagMatchTimeState state;
    if (time < start) {
        state.wState = MatchStateBefore;
        state.bSetPanelFlag = true;
    } else if (time < end) {
        state.wState = MatchStateOpen;
        state.bEnrolEnabled = true;
    } else {
        state.wState = MatchStateClosed;
    }
    return state;
}

std::string MatchEventPage(WORD matchType, WORD subType, bool resultPage)
{
    WORD event = 0;
    switch (matchType) {
    case kMatchTypeClassic: event = subType == 3 || subType == 6 ? subType : 0; break;
    case kMatchTypeBeans: event = subType == 3 ? 3 : 0; break;
    case kMatchTypeFamily:
        switch (subType) {
        // Sub type 257 shares the pages of 256, the other listed sub types keep their own number,
        // and the rest use event 0.
        case 257: event = 256; break;
        case 128:
        case 256:
        case 512:
        case 513:
        case 514:
        case 515:
        case 516:
        case 517: event = subType; break;
        default: event = 0; break;
        }
        break;
    default: return {};
    }
    // Example: type 1071, sub type 257, result page gives the portal address followed by
    // /match/1071_256/result.htm.
    return std::string(kPortalAddress) + "/match/" + std::to_string(matchType) + "_" + std::to_string(event) +
           (resultPage ? "/result.htm" : "/rule.htm");
}

WORD MatchImageFolder(WORD matchType, WORD subType)
{
    if (matchType == kMatchTypeClassic) return subType == 6 ? 1036 : 1031;
    if (matchType == kMatchTypeBeans) return 1101;
    // Reached by every type other than 1031 and 1101. Sub types 512 and 513 share a folder, and
    // unknown sub types fall back to 1071.
    switch (subType) {
    case 128: return 1072;
    case 256: return 1073;
    case 512:
    case 513: return 1074;
    case 257: return 1075;
    case 514: return 1076;
    case 515: return 1077;
    case 516: return 1078;
    case 517: return 1079;
    default: return 1071;
    }
}

tagMatchImages MatchImages(WORD matchType, WORD subType)
{
    tagMatchImages images;
    images.pszButtons[0] = "behave.png";
    images.pszButtons[1] = "integr.png";
    images.pszButtons[2] = "enroll.png";
    images.pszButtons[3] = "secede.png";
    images.pszEffect = "effect.png";
    images.pszSymbol = "symbol.png";
    images.pszPrompt = "prompt.png";
    images.pszNumber = "number.png";
    images.pszGround = "ground.png";
    images.pszDesign = "design.png";
    // Every file starts at its default name, and only the design, ground and extra button change
    // per event. The extra button stays null except for sub type 517 outside the classic and beans
    // types.
    if (matchType == kMatchTypeClassic) {
        if (subType == 3) images.pszDesign = "design_2.png";
    } else if (matchType == kMatchTypeBeans) {
        if (subType == 2) {
            images.pszGround = "ground_2.png";
            images.pszDesign = "design_2.png";
        }
    } else {
        if (subType == 513) images.pszDesign = "money.png";
        if (subType == kMatchSubTypeMoney) images.pszExtraButton = "GetMoney.png";
    }
    return images;
}

std::string MatchImagePath(std::string_view resourceFolder, WORD folder, std::string_view file)
{
    std::string path(resourceFolder);
    path += "\\official\\";
    path += std::to_string(folder);
    path += '\\';
    path += file;
    return path;
}

tagPanelPoint MatchContentOrigin(int clientWidth, int clientHeight)
{
    // Each coordinate is an integer half: an 800 x 600 client gives (35, 8), and a client smaller
    // than the design gives negative coordinates.
    return {(clientWidth - kMatchDesignWidth) / 2, (clientHeight - kMatchDesignHeight) / 2};
}

tagMatchButtonLayout MatchButtonLayout(WORD matchType, WORD subType)
{
    auto layout = [](tagPanelPoint enrol, int linkX, int ruleY) {
        tagMatchButtonLayout result;
        result.Enrol = enrol;
        result.Rule = Point(linkX, ruleY);
        // The result link always sits 72 pixels below the rule link, at the same x.
        result.Result = Point(linkX, ruleY + 72);
        return result;
    };
    if (matchType == kMatchTypeClassic) {
        return subType == 6 ? layout(Point(540, 403), 565, 18) : layout(Point(510, 403), 535, 18);
    }
    if (matchType == kMatchTypeBeans) return layout(Point(482, 408), 563, 18);
    switch (subType) {
    case 128:
    case 256:
    case 257:
    case 512:
    case 513:
    case 514:
    case 515: return layout(Point(482, 408), 563, 18);
    case kMatchSubTypeCity: return layout(Point(498, 408), 523, 18);
    case kMatchSubTypeMoney: {
        tagMatchButtonLayout result = layout(Point(528, 408), 565, 18);
        result.Extra = Point(570, 600);
        return result;
    }
    // Sub types not listed get a layout with the rule link 10 pixels higher.
    default: return layout(Point(475, 403), 555, 8);
    }
}

int MatchNumberDigits(DWORD number, int digits[4])
{
    if (number > 9999) return 0;
    // Digits are written from the last slot backwards: 372 gives count 3 and digits 3, 7, 2, while
    // 0 gives one digit, 0.
    int count = number >= 1000 ? 4 : number >= 100 ? 3 : number >= 10 ? 2 : 1;
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = int(number % 10);
        number /= 10;
    }
    return count;
}

bool MatchNumberPosition(WORD matchType, WORD subType, int digitCount, tagPanelPoint& at)
{
    if (digitCount < 1 || digitCount > 4) return false;
    static const int kClassic[4] = {594, 582, 575, 553};
    static const int kPair[4] = {580, 570, 561, 543};
    static const int kOther[4] = {604, 592, 581, 563};
    // Each table is indexed by digit count minus one and starts further left as digits are added.
    // For example, two digits for sub type 516 start at (541, 360).
    static const int kCity[4] = {551, 541, 531, 511};
    const int index = digitCount - 1;
    if (matchType == kMatchTypeClassic) {
        if (subType == 6) return false;
        at = Point(kClassic[index], 352);
        return true;
    }
    if (matchType == kMatchTypeBeans) {
        at = Point(kOther[index], 360);
        return true;
    }
    if (subType == kMatchSubTypeCity) {
        at = Point(kCity[index], 360);
        return true;
    }
    // Sub types 256 and 257 use their own table and sit 8 pixels higher, while every other sub
    // type here shares the beans table.
    const bool pair = subType == 256 || subType == 257;
    at = Point(pair ? kPair[index] : kOther[index], pair ? 352 : 360);
    return true;
}

bool MatchCityFrame(DWORD cityIndex, int& frame, tagPanelPoint& at)
{
    // The frame number is the city index itself, drawn at the same spot for every city.
    if (cityIndex >= 14) return false;
    frame = int(cityIndex % 14);
    at = Point(540, 352);
    return true;
}

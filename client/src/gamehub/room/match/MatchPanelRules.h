#pragma once
// The match panel's rules without its window: the match state at a time of
// day, the folder and pictures of an event, where its buttons and its
// match number go, and the digits of that number.

#include "PlatformTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr WORD kMatchTypeClassic = 1031, kMatchTypeFamily = 1071, kMatchTypeBeans = 1101;
constexpr WORD kMatchSubTypeCity = 516, kMatchSubTypeMoney = 517;

enum enMatchState : WORD { MatchStateNone = 0, MatchStateBefore = 1, MatchStateOpen = 2, MatchStateClosed = 3 };

// What the panel shows at a time: its state, whether the panel flag is set
// (the flag is never cleared here) and the enrol button's state; the quit
// button is hidden in every state.
struct tagMatchTimeState {
    WORD wState = MatchStateNone;
    bool bSetPanelFlag = false;
    bool bEnrolEnabled = false;
};

// The enrol and quit buttons and the panel flag as an event of the room
// leaves them: each button shown or hidden, enabled or not, and the flag
// set, cleared or left as it was. The room writes them only through the
// states below.
struct tagMatchEnrolState {
    enum class enFlag : BYTE { Keep, Set, Clear };
    enFlag Flag = enFlag::Keep;
    bool bEnrolShown = false, bEnrolEnabled = false;
    bool bQuitShown = false, bQuitEnabled = false;
};
// Enrolled: quitting is offered.
tagMatchEnrolState MatchEnrolledState();
// Enrolling is offered again (after a quit, a refused enrolment, the game
// client's end), the enrol button enabled or not.
tagMatchEnrolState MatchEnrolOfferedState(bool enabled);
// No match can be had for now: the enrol button shows, disabled.
tagMatchEnrolState MatchUnavailableState();
// The local user came into the room at a table: neither button shows.
tagMatchEnrolState MatchInGameState();
// The game client got its table: the enrol button shows, disabled; the flag
// stays.
tagMatchEnrolState MatchClientSeatedState();

constexpr std::uint32_t kDayMilliseconds = 86400000;
constexpr std::uint32_t kHourMilliseconds = 3600000;

// now and start in milliseconds since midnight. A match that runs past
// midnight is open in the small hours of the next day too: now moves a day
// on when it is before the start and that later time is still before the
// end (so the evening before a late match stays "before").
tagMatchTimeState MatchStateAt(DWORD now, DWORD start, WORD hours);
// start + hours, in 64 bits (a u16 of hours passes 32 bits of milliseconds).
std::uint64_t MatchEndTime(DWORD start, WORD hours);

// The portal's rule page (or result page) of the event; empty for a type
// without pages. Sub types that share an event share its pages.
std::string MatchEventPage(WORD matchType, WORD subType, bool resultPage);

// The event's folder under "official".
WORD MatchImageFolder(WORD matchType, WORD subType);

struct tagMatchImages {
    const char* pszDesign = nullptr;
    const char* pszGround = nullptr;
    const char* pszEffect = nullptr;
    const char* pszSymbol = nullptr;
    const char* pszPrompt = nullptr;
    const char* pszNumber = nullptr;
    const char* pszButtons[4] = {};  // 1000 rule, 1001 result, 1002 enrol, 1003 quit
    const char* pszExtraButton = nullptr;  // 1004, shown only when it has a picture
};
tagMatchImages MatchImages(WORD matchType, WORD subType);
// "<res>\official\<folder>\<file>"
std::string MatchImagePath(std::string_view resourceFolder, WORD folder, std::string_view file);

struct tagPanelPoint {
    int x = 0, y = 0;
};
struct tagMatchButtonLayout {
    tagPanelPoint Enrol;   // enrol and quit share it
    tagPanelPoint Rule;
    tagPanelPoint Result;
    tagPanelPoint Extra;   // 1004, sub type 517 only
};
// The design's size, centred in the panel: the origin of every position.
constexpr int kMatchDesignWidth = 730, kMatchDesignHeight = 583;
tagPanelPoint MatchContentOrigin(int clientWidth, int clientHeight);
// Button positions relative to the origin.
tagMatchButtonLayout MatchButtonLayout(WORD matchType, WORD subType);

// The match number as drawn: 1 to 4 digits, most significant first; 0
// digits for a number above 9999 (not drawn).
int MatchNumberDigits(DWORD number, int digits[4]);
constexpr int kDigitWidth = 16, kDigitHeight = 23, kDigitStep = 18;
// Where a number of that many digits starts, relative to the origin; false
// where the event draws no number (1031 with sub type 6).
bool MatchNumberPosition(WORD matchType, WORD subType, int digitCount, tagPanelPoint& at);
// The city frame (70 x 32) of sub type 516 at (540, 352): false for a city
// index of 14 and above.
constexpr int kCityFrameWidth = 70, kCityFrameHeight = 32;
bool MatchCityFrame(DWORD cityIndex, int& frame, tagPanelPoint& at);

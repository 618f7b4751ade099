#pragma once
// The chat's send button's limit on fast talkers: a send within 1500 ms of
// the one before counts; at the fifth a pause of 60 seconds begins, during
// which nothing is sent; the count starts again only when a pause ends.
// Times are tick counts given by the caller; their differences are taken
// unsigned, so the limit keeps working when the tick count wraps (after
// 49.7 days).

#include "PlatformTypes.h"

#include <string>

enum class enChatGate : BYTE {
    Send,          // send the line
    Paused,        // still resting: nothing is sent
    PauseStarted,  // this send started the pause: nothing is sent
};

struct tagChatGate {
    enChatGate Gate = enChatGate::Send;
    int nSecondsLeft = 0;  // Paused, PauseStarted: the whole seconds of rest left
};

class CChatRateLimiter {
public:
    static constexpr DWORD kFastGap = 1500;
    static constexpr WORD kFastSends = 5;
    static constexpr DWORD kPause = 60000;

    // now: the tick count when the room was made, the last send's time.
    explicit CChatRateLimiter(DWORD now) : m_dwLastChatTime(now) {}

    tagChatGate OnSend(DWORD now);
    WORD GetFastCount() const { return m_wFastChatCount; }

    // The line both chat views show while the pause lasts.
    static std::string PauseText(int secondsLeft);

private:
    DWORD m_dwLastChatTime;
    DWORD m_dwChatPauseTime = 0;  // when the pause began
    bool m_bPaused = false;
    WORD m_wFastChatCount = 0;
};
